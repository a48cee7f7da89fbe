// The register report program's entry and the small services of its body and entries: the
// print flags and label slots, Roman numerals, the order of a person's families and the notes
// printer.

#include "reports/RegisterProgram.h"

#include <algorithm>
#include <array>

#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/GroupSheetOptions.h"
#include "reports/RegisterEntry.h"
#include "reports/RegisterState.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::array<std::string_view, 10> kLowerUnits{"",  "i",  "ii",  "iii",  "iv",
                                                       "v", "vi", "vii", "viii", "iX"};
constexpr std::array<std::string_view, 10> kUpperUnits{"",  "I",  "II",  "III",  "IV",
                                                       "V", "VI", "VII", "VIII", "IX"};
constexpr std::array<std::string_view, 10> kTens{"",  "X",  "XX",  "XXX", "XL",
                                                 "L", "LX", "LXX", "XXC", "XC"};
constexpr std::size_t kRomanWidth = 7;

// Slot 19 carries the H variant of its key but keeps width 0.
constexpr std::size_t kWidthlessSlot = 19;

void PrintPhase() {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    r = RegisterState{};
    TextReportState& text = TextReports();
    text.FamilyStack.assign(regr::kFamilyStackCapacity + 1, 0);
    text.FamilyStackTop = 0;
    TextReports().ReportBaseRecordId = 0;
    std::int16_t kind = s.MainWindow.RelationshipKind;
    OpenRelationshipWorkFile(Quietly(WorkFileMode::Read), kind);
    const bool opened = s.LastStatus == -1;
    CloseFamilyFileAndAll();
    // The selection is replaced only once the work file is known to open: a run that cannot
    // start leaves the main window's selection whole.
    if (opened) {
        r.RegisterList.assign(2, 0);
        r.GenerationCodes.assign(2, 0);
        r.WorkPositions.assign(2, 0);
        s.Selection.SelectionFlags.assign(2, 0);
        PrintRegisterReport();
    } else {
        ShowMessage("REGRM002");
    }
    CloseMessageWindow();
}

}  // namespace

void RunRegisterReportProgram(ProgramPhase phase) {
    if (phase == ProgramPhase::Print) {
        PrintPhase();
        return;
    }
    StartProgramContext("JQVREGR");
    // A chart's base-person prompt offers the id it last took; a report program started since
    // leaves it blank.
    TextReports().ReportBaseRecordId = 0;
    LoadReportDefinitions(kRegisterReportProgramCode);
    ShowReportDialog({std::string(kRegisterReportProgramCode)});
}

void LoadRegisterOptions() {
    SharedState& s = state();
    CurrentRegister().PrintFlags = LoadSectionPrintFlags();
    LoadSheetLabelSlots();
    ReportRunState& run = ReportRun();
    if (run.ReportLabelWidth.size() > kWidthlessSlot) run.ReportLabelWidth[kWidthlessSlot] = 0;
    PageState& page = s.ReportPage;
    if (page.PrintWidth == 0)
        page.PrintWidth = Clamp16(std::int32_t{s.ReportOutput.PageWidth} - page.InsideMarginChars -
                                  page.OutsideMarginChars);
    s.LastStatus = -1;
}

namespace {

// The numeral of n (at least 0) in its field, as FormatRomanNumeral gives it.
std::string RomanNumeralField(std::int32_t n, bool upperUnits) {
    const auto& units = upperUnits ? kUpperUnits : kLowerUnits;
    // At most "C", four tens and four units: right-aligned, a longer numeral keeps its end.
    std::array<char, 12> numeral{};
    std::size_t size = 0;
    const auto append = [&](std::string_view part) {
        std::copy(part.begin(), part.end(), numeral.begin() + static_cast<std::ptrdiff_t>(size));
        size += part.size();
    };
    if (n >= 100) append("C");
    append(kTens[static_cast<std::size_t>((n % 100) / 10)]);
    append(units[static_cast<std::size_t>(n % 10)]);
    std::string field(kRomanWidth, ' ');
    const std::size_t shown = std::min(size, kRomanWidth);
    std::copy_n(numeral.begin() + static_cast<std::ptrdiff_t>(size - shown), shown,
                field.end() - static_cast<std::ptrdiff_t>(shown));
    return field;
}

}  // namespace

std::string FormatRomanNumeral(std::int32_t number) {
    const std::int32_t n = std::max<std::int32_t>(number, 0);
    RegisterState& r = CurrentRegister();
    const bool upper = r.UpperRomanUnits;
    // Every child of a list and every step of a lineage shows one: the small ones are made once
    // for each kind of units.
    if (n >= regr::kKeptRomanNumerals) return RomanNumeralField(n, upper);
    std::vector<std::string>& kept = r.RomanNumerals[upper ? 1 : 0];
    if (kept.empty()) {
        kept.reserve(regr::kKeptRomanNumerals);
        for (std::int32_t k = 0; k < regr::kKeptRomanNumerals; ++k)
            kept.push_back(RomanNumeralField(k, upper));
    }
    return kept[static_cast<std::size_t>(n)];
}

void StackRegisterFamilies() {
    RegisterState& r = CurrentRegister();
    TextReportState& text = TextReports();
    text.NextFamilyId = Store().CurrentPerson.FirstFamily;
    text.SpouseOrderSwitch = r.ReverseFamilies ? -1 : 0;
    text.MainPersonId = Store().CurrentPerson.OwnId;
    StackSpouseFamilies();
    r.NextRegisterFamilyId = text.NextFamilyId;
}

void NextRegisterFamily() {
    RegisterState& r = CurrentRegister();
    TextReportState& text = TextReports();
    text.NextFamilyId = r.NextRegisterFamilyId;
    text.SpouseOrderSwitch = r.ReverseFamilies ? -1 : 0;
    text.MainPersonId = r.RegisterPerson;
    NextSpouseFamily();
    r.NextRegisterFamilyId = text.NextFamilyId;
}

void PrintRegisterNotes() {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    PageState& page = s.ReportPage;
    page.NotesIndent = 0;
    if (r.PendingNotesWidth != 0) {
        page.RightLimit = r.PendingNotesWidth;
        r.PendingNotesWidth = 0;
    } else {
        page.RightLimit = Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    }
    WritePendingNotes();
}

const std::string& RegisterLabel(int slot) {
    return SheetLabel(slot);
}

std::int32_t RegisterLabelWidth(int slot) {
    return SheetLabelWidth(slot);
}

}  // namespace jqv
