#pragma once
// The report and utility program dialogs and the path/file dialog of a headless run: what the
// programs show of them is kept (the setup list, the counters panel) and a file asked for is the
// run's FILE, stored as the path/file dialog stores a choice.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reportkit/UtilityCounters.h"

namespace jqv::run {

class HeadlessDialogs {
public:
    // Installs the three dialogs; the destructor puts the empty ones back.
    explicit HeadlessDialogs(std::string file);
    ~HeadlessDialogs();
    HeadlessDialogs(const HeadlessDialogs&) = delete;
    HeadlessDialogs& operator=(const HeadlessDialogs&) = delete;

    // The setup codes of the dialog the program's "INIT" showed; none when it showed none.
    const std::optional<std::vector<std::string>>& OfferedSetups() const { return offered_; }
    // The counters panel of the setup as the run left it, one "label: value" a line; nothing when
    // the setup has no panel or the run never showed it.
    std::vector<std::string> CounterLines(const std::string& setupCode) const;

private:
    void Locate(std::string_view kind, std::string_view mode);
    void ShowStats(std::string_view kind, std::int16_t row, std::string_view text);

    std::string file_;
    std::optional<std::vector<std::string>> offered_;
    std::map<CountersPanel, std::map<int, std::string>> panels_;
};

}  // namespace jqv::run
