#pragma once
// Shared values that the path/file dialog and the person picker read and write, kept here
// until the parts that own them hold them: the report output's file name (report output), the
// relationship kind, style and codes that the main window sets, and the selection flags of the
// record selection.

#include <cstdint>
#include <string>
#include <vector>

namespace jqv {

struct DataEntryState {
    // The report output's file name in the report path, 14 characters blank-padded.
    std::string ReportOutputName = std::string(14, ' ');
    // 1 ancestors, 2 descendants, 3 relatives: the relationship work file in use.
    std::int16_t RelationshipKind = 0;

    // 1 Common, 2 Civil, 3 Latin, 4 None: how relationships are named.
    std::int16_t RelationshipStyle = 1;
    // -1 while RelationshipWorkCodes hold the codes of the relative work file.
    std::int16_t RelationCodesValid = 0;
    // One code per person id (0 none): the descendant depth, plus 256 times the generation of
    // the common ancestor, plus 128 for a link that is not natural or a line not by blood.
    std::vector<std::int16_t> RelationshipWorkCodes;
    // -1 when the name list must be filled again (style or codes changed).
    std::int16_t NameListStale = 0;
    // One value per person id: 0 not selected, 1 primary, 2 secondary; entry 0 the lowest
    // selected id.
    std::vector<std::int16_t> SelectionFlags;
};

}  // namespace jqv
