#pragma once
// Two values the path/file dialog offers and stores whose owners keep them elsewhere once they
// exist: the report output's file name (report output) and the relationship kind the main
// window's relationship menus set.

#include <cstdint>
#include <string>

namespace jqv {

struct PathFileDialogState {
    // The report output's file name in the report path, 14 characters blank-padded.
    std::string ReportOutputName = std::string(14, ' ');
    // 1 ancestors, 2 descendants, 3 relatives: the relationship work file in use.
    std::int16_t RelationshipKind = 0;
};

}  // namespace jqv
