#pragma once
// The report and utility program dialogs and the path/file dialog of a headless run: what the
// programs show of them is kept (which dialog, its setup list, the counters panel) and a file
// asked for is the run's FILE, stored as the path/file dialog stores a choice. A program that
// shows the path/file dialog again for the same kind of file has refused the FILE (an empty
// file, say) and asks for another: the run has none, so that dialog is cancelled.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reportkit/UtilityCounters.h"

namespace jqv::run {

enum class ProgramDialog { Report, Utility };

// The program dialog that a program's "INIT" showed, with its setup codes in list order.
struct OfferedDialog {
    ProgramDialog Kind = ProgramDialog::Report;
    std::vector<std::string> Setups;
};

class HeadlessDialogs {
public:
    // Installs the three dialogs; the destructor puts the empty ones back.
    explicit HeadlessDialogs(std::string file);
    ~HeadlessDialogs();
    HeadlessDialogs(const HeadlessDialogs&) = delete;
    HeadlessDialogs& operator=(const HeadlessDialogs&) = delete;

    // The dialog the program's "INIT" showed; none when it showed none.
    const std::optional<OfferedDialog>& Offered() const { return offered_; }
    // The kind of file ("GEDCOM", "MAILMERG", ...) whose path/file dialog came again and was
    // cancelled; empty when none did.
    const std::string& CancelledLocate() const { return cancelledLocate_; }
    // The counters panel of the setup as the run left it, one "label: value" a line; nothing when
    // the setup has no panel or the run never showed it.
    std::vector<std::string> CounterLines(const std::string& setupCode) const;

private:
    void Locate(std::string_view kind, std::string_view mode);
    void ShowStats(std::string_view kind, std::int16_t row, std::string_view text);
    void ShowCount(std::string_view kind, std::int16_t row, std::int64_t value);
    // Every other count: a panel shown for the first time, a later row, clearing or ending.
    [[gnu::noinline]] void ShowCountThrough(std::string_view kind, CountersPanel panel,
                                            std::int16_t row, std::int64_t value);

    std::string file_;
    std::optional<OfferedDialog> offered_;
    std::set<std::string, std::less<>> located_;  // the kinds the FILE was chosen for
    std::string cancelledLocate_;
    // What a box shows: a text, or a count whose text is made when the panel is printed.
    struct ShownBox {
        std::string Text;
        std::int64_t Count = 0;
        bool Counted = false;
    };
    // A panel the run showed, with each box by its index and the box each of the first rows
    // names (-1: none), looked up once as counts come for every item.
    static constexpr std::size_t kRowsLookedUp = 16;
    struct ShownPanel {
        bool Shown = false;
        std::vector<ShownBox> Boxes;
        std::array<int, kRowsLookedUp> BoxOfRow{};
    };
    ShownPanel& Shown(CountersPanel panel);
    static void Prepare(ShownPanel& shown, CountersPanel panel);
    // The box of the shown panel that a row fills; none for a row that names no box.
    static ShownBox* BoxOf(ShownPanel& shown, CountersPanel panel, std::int16_t row);
    static constexpr std::size_t kPanelCount = static_cast<std::size_t>(CountersPanel::DDStats) + 1;
    std::array<ShownPanel, kPanelCount> panels_;
};

}  // namespace jqv::run
