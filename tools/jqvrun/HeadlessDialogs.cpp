/*
 * Takes the place of the program's dialogs in a run without windows. The constructor installs
 * callbacks that record the dialog offered, answer file requests with the one given file and keep
 * counter values in memory. A counter call goes from its kind to a panel and from its row to a box
 * slot; CounterLines later turns the slots into labelled text. The callbacks hold this object's
 * address, so it must stay in place until the destructor removes them.
 */
#include "jqvrun/HeadlessDialogs.h"

#include <algorithm>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/forms/PathFileKinds.h"
#include "jqvrun/RunnerInterface.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/UtilityDialog.h"

namespace jqv::run {

namespace {

constexpr int kStatsEnd = 99;

// The FILE in DOS form: backslashes, and a folder without a drive taken from the current one.
PathFileChoice ChoiceOf(const std::string& file) {
    std::string path = file;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    const std::size_t cut = path.find_last_of('\\');
    std::string folder = path.substr(0, cut);
    const std::string current = DosCurrentDirectory();
    if (folder.empty()) {
        folder = current.substr(0, 3);  // the root of the current drive
    } else if (folder.size() < 2 || folder[1] != ':') {
        // With C:\JQV current, "\data\a.fil" takes only the drive and gives folder C:\data, while
        // "data\a.fil" gives C:\JQV\data.
        folder = folder[0] == '\\' ? current.substr(0, 2) + folder : current + "\\" + folder;
    }
    return {UpperAscii(folder[0]), folder, path.substr(cut + 1)};
}

std::string LabelOf(std::string_view label) {
    std::string text(label);
    // CounterLines adds its own ": ", so a colon kept here would appear twice.
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

// The box of its panel's array that a ShowStats row fills; -1 when it fills none.
int BoxIndexOf(CountersPanel panel, int row) {
    const StatsTarget target = StatsTargetOf(panel, row);
    return target.What == StatsTarget::Box ? target.Index : -1;
}

}  // namespace

HeadlessDialogs::HeadlessDialogs(std::string file) : file_(std::move(file)) {
    InstallUtilityDialog(
        {.Show =
             [this](const std::vector<std::string>& codes) {
                 offered_ = OfferedDialog{ProgramDialog::Utility, codes};
             },
         .ShowStats = [this](std::string_view kind, std::int16_t row,
                             std::string_view text) { ShowStats(kind, row, text); },
         .ShowCount = [this](std::string_view kind, std::int16_t row,
                             std::int64_t value) { ShowCount(kind, row, value); }});
    InstallReportDialog([this](const std::vector<std::string>& codes) {
        offered_ = OfferedDialog{ProgramDialog::Report, codes};
    });
    InstallReportDialogWithSetupText([this](const std::string& code) {
        offered_ = OfferedDialog{ProgramDialog::Report, {code}};
    });
    InstallLocateDialog(
        [this](std::string_view kind, std::string_view mode) { Locate(kind, mode); });
}

HeadlessDialogs::~HeadlessDialogs() {
    InstallUtilityDialog({});
    InstallReportDialog(nullptr);
    InstallReportDialogWithSetupText(nullptr);
    InstallLocateDialog(nullptr);
}

void HeadlessDialogs::Locate(std::string_view kindWord, std::string_view modeWord) {
    SharedState& s = state();
    if (file_.empty())
        throw RunStopped("the run asks for a file (" + std::string(kindWord) +
                         ") and none is given");
    // Each kind gets the file only once. Repeating the same answer to a caller that keeps asking
    // could go on without end, so a second request is answered with Esc and LastStatus 0.
    if (!located_.emplace(kindWord).second) {
        // Cancelled, as a person without another file would.
        cancelledLocate_ = std::string(kindWord);
        s.LastStatus = 0;
        s.AnswerKey = kEscKey;
        s.AnswerText = std::string(1, static_cast<char>(kEscKey));
        return;
    }
    const PathFileKind kind = LookUpPathFileKind(kindWord);
    const bool nameOnly = file_.find_first_of("\\/:") == std::string::npos;
    if (nameOnly) {
        // A plain name is chosen in the folder the dialog opens on, which stays as it is: only
        // the name is checked.
        const PathFileChoice choice{'C', "", file_};
        // The requested mode plays no part for a plain name; it is checked as a single file.
        if (!ChoiceFits(kind, LocateMode::File, choice))
            throw RunStopped("the file name " + file_ + " does not fit");
        StoreChosenName(kind, file_);
    } else {
        const LocateMode mode = LocateModeOf(modeWord);
        const PathFileChoice choice = ChoiceOf(file_);
        if (!ChoiceFits(kind, mode, choice))
            throw RunStopped("the file " + file_ + " does not fit where the dialog stores it");
        StorePathFileChoice(kind, mode, choice);
    }
    // Here -1 means a file was chosen, against 0 for the cancelled case. Clearing AnswerKey keeps
    // an earlier Esc from being taken as the answer.
    s.LastStatus = -1;
    s.AnswerKey = 0;
}

void HeadlessDialogs::Prepare(ShownPanel& shown, CountersPanel panel) {
    // One slot per box index of the panel, made once: a count shown per item is written over its
    // slot in place.
    int largest = -1;
    // Slots are addressed by box index, so the largest index sets their number: indexes 0, 2 and 5
    // need six slots. A panel without boxes stays at -1 and gets none.
    for (const CounterBox& box : PanelBoxes(panel))
        largest = std::max(largest, box.Index);
    shown.Boxes.assign(static_cast<std::size_t>(largest + 1), ShownBox());
    // Keeps the row lookup's answers, with -1 for a row without a box, so that ShowCount need not
    // repeat it.
    for (std::size_t row = 0; row < kRowsLookedUp; ++row)
        shown.BoxOfRow[row] = BoxIndexOf(panel, static_cast<int>(row));
    // ShowCount's quick path reads the slots and the row table only when this flag is set, so both
    // must be filled first.
    shown.Shown = true;
}

HeadlessDialogs::ShownPanel& HeadlessDialogs::Shown(CountersPanel panel) {
    ShownPanel& shown = panels_[static_cast<std::size_t>(panel)];
    if (!shown.Shown) [[unlikely]]
        Prepare(shown, panel);
    return shown;
}

HeadlessDialogs::ShownBox* HeadlessDialogs::BoxOf(ShownPanel& shown, CountersPanel panel,
                                                  std::int16_t row) {
    const auto looked = static_cast<std::size_t>(row);
    const int index = looked < kRowsLookedUp ? shown.BoxOfRow[looked] : BoxIndexOf(panel, row);
    const auto slot = static_cast<std::size_t>(index);
    // Null means the row fills no box, and the callers then drop the value.
    return index >= 0 && slot < shown.Boxes.size() ? &shown.Boxes[slot] : nullptr;
}

void HeadlessDialogs::ShowStats(std::string_view kind, std::int16_t row, std::string_view text) {
    const CountersPanel panel = PanelOfKind(kind);
    // The end row leaves the panel's values standing, so CounterLines can still read them
    // afterwards.
    if (panel == CountersPanel::None || row == kStatsEnd) return;
    ShownPanel& shown = Shown(panel);
    // A negative row clears the values but keeps the slots and the row table.
    if (row < 0) {
        for (ShownBox& box : shown.Boxes)
            box = ShownBox();
        return;
    }
    if (ShownBox* box = BoxOf(shown, panel, row)) {
        box->Text.assign(text);
        // Tells CounterLines whether Text or Count holds the latest value; the other may be stale.
        box->Counted = false;
    }
}

void HeadlessDialogs::ShowCount(std::string_view kind, std::int16_t row, std::int64_t value) {
    const CountersPanel panel = PanelOfKind(kind);
    if (panel == CountersPanel::None) return;
    // A count for one of the first rows of a panel already shown, as nearly every count is, goes
    // to its box at once.
    ShownPanel& shown = panels_[static_cast<std::size_t>(panel)];
    const auto looked = static_cast<std::size_t>(row);
    // Were the end row inside the quick range, ending a display would be handled as a count and
    // never reach ShowCountThrough.
    static_assert(kStatsEnd >= static_cast<int>(kRowsLookedUp));
    if (shown.Shown && row >= 0 && looked < kRowsLookedUp) [[likely]] {
        const int index = shown.BoxOfRow[looked];
        const auto slot = static_cast<std::size_t>(index);
        if (index >= 0 && slot < shown.Boxes.size()) {
            shown.Boxes[slot].Count = value;
            shown.Boxes[slot].Counted = true;
        }
        return;
    }
    ShowCountThrough(kind, panel, row, value);
}

// The slower way, for a panel's first count, the clearing and ending rows, and rows beyond the
// table. Shown prepares the panel here, so later counts can take the quick path.
void HeadlessDialogs::ShowCountThrough(std::string_view kind, CountersPanel panel, std::int16_t row,
                                       std::int64_t value) {
    // Clearing the panel and ending its display take no text.
    if (row < 0 || row == kStatsEnd) {
        ShowStats(kind, row, {});
        return;
    }
    if (ShownBox* box = BoxOf(Shown(panel), panel, row)) {
        box->Count = value;
        box->Counted = true;
    }
}

std::vector<std::string> HeadlessDialogs::CounterLines(const std::string& setupCode) const {
    const CountersPanel panel = PanelOfSetup(setupCode).Panel;
    const ShownPanel& shown = panels_[static_cast<std::size_t>(panel)];
    // A panel never shown gives no lines at all, whereas an unfilled box of a shown panel still
    // gives its label with empty text.
    if (!shown.Shown) return {};
    std::vector<std::string> lines;
    for (const CounterBox& box : PanelBoxes(panel)) {
        const auto slot = static_cast<std::size_t>(box.Index);
        std::string text;
        if (box.Index >= 0 && slot < shown.Boxes.size()) {
            const ShownBox& shownBox = shown.Boxes[slot];
            // A box labelled "Read:" with a count of 12 gives "Read: 12".
            text = shownBox.Counted ? Decimal(shownBox.Count) : Trim(shownBox.Text);
        }
        lines.push_back(LabelOf(box.Label) + ": " + text);
    }
    return lines;
}

}  // namespace jqv::run
