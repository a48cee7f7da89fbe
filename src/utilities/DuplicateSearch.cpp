/*
 * Runs the duplicate search from opening the index to closing the message window. Search reads the
 * key fields, asks for two selections and starts the report, then hands RunPass to
 * RunReportPasses. A pass walks the persons in index order and compares each selected person's key
 * with that of the open group, so only neighbours in that order can fall together. SearchRun
 * carries the selections, the open group and the totals between the steps, and a LastStatus other
 * than -1 after a step ends the search early.
 */
#include "utilities/DuplicateSearch.h"

#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "utilities/DuplicateColumns.h"
#include "utilities/DuplicateKeys.h"
#include "utilities/FamilyFileSizes.h"
#include "utilities/PointerRun.h"
#include "utilities/RecordSelection.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

constexpr std::string_view kPanel = "DUPVLDT";
constexpr std::int16_t kFirstSelectionRow = 10;
constexpr std::int16_t kSecondSelectionRow = 11;
constexpr std::int16_t kMinimumRow = 12;
constexpr std::int16_t kMatchesRow = 13;
constexpr std::int16_t kGroupsRow = 14;
constexpr std::int16_t kAllPersons = 1;
constexpr std::int32_t kDefaultMinimum = 2;
constexpr std::size_t kSetupNameWidth = 8;
constexpr std::int16_t kMatchedFirst = 1;
constexpr std::int16_t kMatchedSecondOnly = 2;

// The panel row that a key field's box is in: sex 3, the dates and places 4 to 8.
std::int16_t KeyRow(int type) {
    // Row 3 belongs to the sex code, so the types after the given name move down by one: type 2
    // stays in row 2, type 3 goes to row 4 and type 7 to row 8.
    if (type == kSexCodeField) return 3;
    return static_cast<std::int16_t>(type <= kGivenNameField ? type : type + 1);
}

// Puts the configuration's date format digit back however the search ends.
class DateFormatDigitKept {
public:
    DateFormatDigitKept() : saved_(state().Configuration.DateFormatDigit) {}
    ~DateFormatDigitKept() { state().Configuration.DateFormatDigit = saved_; }
    DateFormatDigitKept(const DateFormatDigitKept&) = delete;
    DateFormatDigitKept& operator=(const DateFormatDigitKept&) = delete;

private:
    std::string saved_;
};

// A and B do not overlap, so A + B is the size of the group. C overlaps A: a person in both
// selections adds to A and C but not to B, and C serves only to tell whether selection 2 is
// represented.
struct Group {
    bool Open = false;
    std::vector<std::string> Key;
    std::int32_t A = 0;  // members in selection 1
    std::int32_t B = 0;  // members only in selection 2
    std::int32_t C = 0;  // members in selection 2
    // Members met before the group was known to qualify. They are marked in EndGroup, or dropped
    // with the group.
    std::vector<std::int32_t> FirstPending, SecondPending;
};

struct SearchRun {
    std::int32_t P = 0;
    std::int32_t M = 0;
    std::vector<DuplicateKeyField> Fields;
    // Indexed directly by person number. Element 0 is no person; it holds the figure that the
    // panel shows for the selection.
    std::vector<std::int16_t> First, Second;  // the selections, 0..P
    bool WholeFile = false;
    std::int32_t Minimum = kDefaultMinimum;
    DuplicateLayout Layout;
    // The totals of a pass: matched persons of selection 1 and only of selection 2, groups.
    std::int32_t MatchedFirst = 0, MatchedSecond = 0, Groups = 0;
    Group Current;
};

// A number outside the flags counts as not selected. Number 0 would read the selection's figure,
// so callers must pass 1 or more.
bool In(const std::vector<std::int16_t>& flags, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < flags.size() &&
           flags[static_cast<std::size_t>(id)] != 0;
}

void Mark(std::int32_t id, std::int16_t mark) {
    std::vector<std::int16_t>& marks = Validation().ErrorCountById;
    if (id >= 0 && static_cast<std::size_t>(id) < marks.size())
        marks[static_cast<std::size_t>(id)] = mark;
}

// For 5 and 2 matches the text is "7" when a selection takes in the whole file, otherwise "5,2".
std::string MatchesText(const SearchRun& run) {
    if (run.WholeFile) return Decimal(run.MatchedFirst + run.MatchedSecond);
    return Decimal(run.MatchedFirst) + "," + Decimal(run.MatchedSecond);
}

void ShowTotals(const SearchRun& run) {
    ShowUtilityStats(kPanel, kMatchesRow, MatchesText(run));
    ShowUtilityStats(kPanel, kGroupsRow, Decimal(run.Groups));
}

// The key is compared with that of the group's first member, which Join never replaces, so
// agreement is not passed along from member to member. With no group open the answer is false,
// which makes the first person start one.
bool Agrees(const SearchRun& run, const std::vector<std::string>& key) {
    if (!run.Current.Open) return false;
    for (std::size_t k = 0; k < run.Fields.size(); ++k)
        if (!KeyValuesAgree(key[k], run.Current.Key[k], run.Fields[k].ComparedLength)) return false;
    return true;
}

// Marks a member at once when the group already qualifies, otherwise keeps it pending. The counts
// only grow, so a group that qualifies here still does in EndGroup. With a minimum of 2, one
// person only in selection 1 and then two only in selection 2 leave the first two pending and mark
// the third directly.
void Join(SearchRun& run, std::int32_t id) {
    Group& g = run.Current;
    const bool first = In(run.First, id);
    const bool second = In(run.Second, id);
    if (first) ++g.A;
    if (second) ++g.C;
    if (first) {
        if (g.A + g.B < run.Minimum || g.C == 0)
            g.FirstPending.push_back(id);
        else
            Mark(id, kMatchedFirst);
    } else {
        if (g.A + g.B < run.Minimum || g.A == 0)
            g.SecondPending.push_back(id);
        else
            Mark(id, kMatchedSecondOnly);
        // Counted after the test, unlike A, so the test above sees only the earlier members. A
        // member that completes the minimum is therefore left pending and marked at the end of the
        // group.
        ++g.B;
    }
}

// The end of a group: a group large enough with members of both selections is marked, counted
// and listed.
void EndGroup(SearchRun& run) {
    Group& g = run.Current;
    if (!g.Open) return;
    // Closed before the size test, so a rejected group cannot be ended a second time.
    g.Open = false;
    if (g.A + g.B < run.Minimum || g.A <= 0 || g.C <= 0) return;
    for (std::int32_t id : g.FirstPending)
        Mark(id, kMatchedFirst);
    for (std::int32_t id : g.SecondPending)
        Mark(id, kMatchedSecondOnly);
    // C is left out of the totals because its members in both selections are already in A.
    run.MatchedFirst += g.A;
    run.MatchedSecond += g.B;
    ++run.Groups;
    FillDuplicateLine(run.Layout, g.Key, g.A, g.B, run.WholeFile);
    WriteReportLine();
    ShowTotals(run);
}

void StartGroup(SearchRun& run, std::int32_t id, std::vector<std::string> key) {
    Group& g = run.Current;
    g = Group{};
    g.Open = true;
    g.Key = std::move(key);
    if (In(run.First, id)) {
        g.A = 1;
        g.FirstPending.push_back(id);
    } else {
        g.B = 1;
        g.SecondPending.push_back(id);
    }
    g.C = In(run.Second, id) ? 1 : 0;
}

void WalkIndexOrder(SearchRun& run) {
    const std::vector<std::int16_t>& order = Index().PersonList;
    // Entry 0 of the list is not used. The signed 64-bit arithmetic turns an empty list into -1,
    // and the loop does not run.
    const auto last = std::min<std::int64_t>(run.P, static_cast<std::int64_t>(order.size()) - 1);
    for (std::int64_t l = 1; l <= last; ++l) {
        const std::int32_t id = order[static_cast<std::size_t>(l)];
        // Persons in neither selection are passed over without ending the group, so two selected
        // persons on either side of them can still agree.
        if (id < 1 || id > run.P || (!In(run.First, id) && !In(run.Second, id))) continue;
        if (!ReadPersonRecord(static_cast<RecordNumber>(id))) continue;
        // Takes its values from the person just read, so no other read may come between the two
        // calls.
        std::vector<std::string> key = DuplicateKeyValues(run.Fields, run.M);
        if (Agrees(run, key)) {
            Join(run, id);
            continue;
        }
        // Esc is tested only between groups: the finished group is already listed and counted, and
        // no group is left open.
        EndGroup(run);
        if (AnsweredEsc()) return;
        StartGroup(run, id, std::move(key));
    }
    // The last group has no following person to end it.
    EndGroup(run);
}

// One pass over the index order (steps 6 to 11 less the report's end).
void RunPass(SearchRun& run) {
    SharedState& s = state();
    run.MatchedFirst = run.MatchedSecond = run.Groups = 0;
    ShowTotals(run);
    // One element for each person number, with element 0 left for the total set after the walk.
    Validation().ErrorCountById.assign(static_cast<std::size_t>(run.P) + 1, 0);
    // A pass broken off by an error can leave its group open, which must not run on into this
    // pass.
    run.Current = Group{};
    s.ReportOutput.HeadingSelector.assign(1, '1');
    try {
        WalkIndexOrder(run);
    } catch (const RunTimeError& e) {
        // The error ends only the walk. The totals reached so far are still reported below.
        ShowErrorMessage("VLDTM027", e.Number(), e.Line());
    }
    const std::int32_t total = run.MatchedFirst + run.MatchedSecond;
    Validation().ErrorCountById[0] = Clamp16(run.MatchedFirst);
    // For 3 and 2 matches this gives "(3,2)=5", or just "5" for the whole file.
    s.MessageVars.MVAR = run.WholeFile ? Decimal(total)
                                       : "(" + Decimal(run.MatchedFirst) + "," +
                                             Decimal(run.MatchedSecond) + ")=" + Decimal(total);
    SetNvar(1, run.Groups);
    ShowMessage("VLDTM026");
    s.ReportOutput.HeadingSelector.assign(1, '2');
    std::string& line = ReportRun().LineBuffer;
    std::fill(line.begin(), line.end(), ' ');
    OutputReportLine();
    PrintTitleBlock();
}

// Steps 2 and 3: the panel and the two selections; false after Esc.
bool AskSelections(SearchRun& run) {
    SharedState& s = state();
    ShowUtilityStats(kPanel, -1, "");
    for (const DuplicateKeyField& field : run.Fields)
        ShowUtilityStats(kPanel, KeyRow(field.Type), "X");
    std::int16_t firstChoice = 0;
    std::int16_t secondChoice = 0;
    run.First.assign(static_cast<std::size_t>(run.P) + 1, 0);
    AskRecordSelection(1, run.First, firstChoice);
    if (s.LastStatus != -1) return false;
    run.Second.assign(static_cast<std::size_t>(run.P) + 1, 0);
    AskRecordSelection(2, run.Second, secondChoice);
    if (s.LastStatus != -1) return false;
    ShowUtilityStats(kPanel, kFirstSelectionRow, Decimal(run.First[0]));
    ShowUtilityStats(kPanel, kSecondSelectionRow, Decimal(run.Second[0]));
    // Affects only how the counts are shown; membership still follows the two sets of flags.
    run.WholeFile = firstChoice == kAllPersons || secondChoice == kAllPersons;
    return true;
}

// Step 5: the report, the family file, the output and the columns; false when one failed.
bool StartListing(SearchRun& run) {
    SharedState& s = state();
    s.MessageVars.SUBJECT = Fit(s.Setups.CurrentSetup.Name, kSetupNameWidth);
    BeginReport("MDAT");
    if (s.LastStatus != -1) return false;
    GetReportOption("SURH");
    const std::int16_t minimum = GetReportOption("MNMC");
    // An option of 0 means the default of 2; other values are taken as they are.
    run.Minimum = minimum == 0 ? kDefaultMinimum : minimum;
    ShowUtilityStats(kPanel, kMinimumRow, Decimal(run.Minimum));
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    run.M = TakeFamilyFileSizes().M;
    OpenReportOutput();
    if (s.LastStatus != -1) return false;
    // A declined wider listing leaves the output to the closing of the family file.
    LayoutDuplicateColumns(run.Fields, run.Layout);
    if (s.LastStatus != -1) return false;
    AddDuplicateHeadingLine(run.Layout);
    return true;
}

// How the search ended: before its panel, at a selection, or after the listing began.
enum class SearchEnd { AtOnce, AtSelection, Listed };

SearchEnd Search(SearchRun& run) {
    SharedState& s = state();
    OpenIndexFile(IndexFileMode::Read);
    if (s.LastStatus != -1) return SearchEnd::AtOnce;
    run.Fields = DuplicateKeyFields();
    // Without fields Agrees would be true for any two persons, and the selected persons would form
    // a single group.
    if (run.Fields.empty()) {
        ShowMessage("VLDTM024");
        return SearchEnd::AtOnce;
    }
    // P sizes the flag and mark arrays and bounds the walk, so a stored count outside the range is
    // brought into it first.
    run.P = std::clamp<std::int32_t>(Store().NameHeader.PersonCount, 0, kMaxPersonCount);
    if (!AskSelections(run)) return SearchEnd::AtSelection;
    s.Configuration.DateFormatDigit =
        std::string(1, DateStyleOf(DateOptionOf(Index().IndexOptionsWord)).FormatDigit);
    try {
        // A failed start also counts as Listed, so that the caller closes the family file and the
        // window.
        if (!StartListing(run)) return SearchEnd::Listed;
    } catch (const RunTimeError& e) {
        ShowErrorMessage("VLDTM027", e.Number(), e.Line());
        return SearchEnd::Listed;
    }
    RunReportPasses([&run] { RunPass(run); });
    return SearchEnd::Listed;
}

}  // namespace

void FindDuplicatePersons() {
    SearchRun run;
    SearchEnd end = SearchEnd::AtOnce;
    {
        // The inner block ends the guard's life here, so the date format digit is back before the
        // files are closed.
        const DateFormatDigitKept kept;
        end = Search(run);
    }
    if (end == SearchEnd::AtOnce) return;
    CloseFamilyFile();
    // Esc at a selection leaves the panel as it was.
    if (end == SearchEnd::AtSelection) return;
    // EndGroup accepts no group without a member of selection 1, so this is true exactly when the
    // last pass listed a group.
    const bool result = run.MatchedFirst > 0;
    ShowUtilityStats(kPanel, 99, result ? "Matches" : "");
    CloseMessageWindow();
}

}  // namespace jqv
