// The index listing: the selected persons in index order, one line each, the columns of the
// index's key fields first; where the first column repeats the line before, the repeated part
// is blanked.

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/DateTexts.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reports/ColumnModel.h"
#include "reports/ListSummaries.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The slots of the listing.
constexpr std::int16_t kIdSlot = 1;
constexpr std::int16_t kNameSlot = 2;
constexpr std::int16_t kSexSlot = 3;
constexpr std::int16_t kBirthDateSlot = 4;
constexpr std::int16_t kMarriageDateSlot = 5;
constexpr std::int16_t kDeathDateSlot = 6;
constexpr std::int16_t kBirthPlaceSlot = 7;
constexpr std::int16_t kDeathPlaceSlot = 8;
constexpr std::int16_t kSlotCount = 8;
constexpr const char* kSlotLabels[kSlotCount + 1] = {"",      "01010", "01020", "01015", "01030",
                                                     "02020", "01040", "01032", "01042"};
// The slot of each index key field type (1 surname ... 9 ID).
constexpr std::int16_t kKeySlots[10] = {0,
                                        kNameSlot,
                                        kNameSlot,
                                        kBirthDateSlot,
                                        kMarriageDateSlot,
                                        kDeathDateSlot,
                                        kBirthPlaceSlot,
                                        kDeathPlaceSlot,
                                        kSexSlot,
                                        kIdSlot};

constexpr std::int16_t kSoundexPrefix = 5;  // the code and a blank
constexpr std::int16_t kSurnameFirst = 1;
constexpr std::int16_t kSurnameUpper = 2;

std::int16_t KeyType(std::size_t i) {
    const std::int16_t type = static_cast<std::int16_t>(Index().IndexKeyWords[i] / 256);
    return type >= 1 && type <= 9 ? type : 0;
}

std::int16_t KeyCount() {
    const IndexState& index = Index();
    return std::clamp<std::int16_t>(index.IndexKeyCount, 0,
                                    static_cast<std::int16_t>(index.IndexKeyWords.size() - 1));
}

bool IsKey(std::int16_t type) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(KeyCount()); ++i)
        if (KeyType(i) == type) return true;
    return false;
}

int NameForm() {
    return TextOptionOf(Index().IndexOptionsWord);
}

int DateForm() {
    return DateOptionOf(Index().IndexOptionsWord);
}

bool SoundexForm() {
    return NameForm() == 2 || NameForm() == 3;
}

// The key-break state of a run.
struct KeyBreak {
    std::int16_t FirstKey = 0;
    std::size_t Length = 0;
    std::size_t Partial1 = 0;
    std::size_t Partial2 = 0;
    bool NamePart = false;  // the name part's length is the first partial length
    std::string Previous;
    // Rooms kept from line to line: the first column's text of this line, cut to Length, and
    // the text shown with its repeated part blanked.
    std::string Current;
    std::string Shown;
};

KeyBreak StartKeyBreak() {
    KeyBreak k;
    k.FirstKey = KeyType(1);
    const bool soundex = SoundexForm();
    switch (k.FirstKey) {
        case 1:
        case 2:
            k.Length = soundex ? 4 : 57;
            k.NamePart = NameForm() <= 1;
            break;
        case 3:
        case 4:
        case 5: {
            // By date form: YMD, MDY, DMY, YM, MD, Y, M, D.
            constexpr std::size_t kLengths[8] = {11, 11, 11, 7, 5, 4, 2, 2};
            constexpr std::size_t kFirst[8] = {7, 5, 5, 4, 2, 0, 0, 0};
            constexpr std::size_t kSecond[8] = {4, 2, 2, 0, 0, 0, 0, 0};
            const int form = DateForm();
            k.Length = kLengths[form];
            k.Partial1 = kFirst[form];
            k.Partial2 = kSecond[form];
            break;
        }
        case 6:
        case 7:
            k.Length = soundex ? 4 : 22;
            break;
        case 8:
            k.Length = 1;
            break;
        default:
            k.Length = 5;
            break;
    }
    k.Previous.assign(k.Length, ' ');
    return k;
}

// The configuration's date-format digit for the index's date form, so that dates print in the
// index's field order.
std::string DateDigitOfForm(int form) {
    switch (form) {
        case 1:
        case 4:
        case 6:
            return "0";
        case 2:
        case 7:
            return "1";
        default:
            return "2";
    }
}

void SetNameStyle() {
    ReportOptionFlags& f = state().ReportOptions;
    if (!IsKey(1) && !IsKey(2)) return;
    f.NameStyle = static_cast<std::int16_t>((KeyType(1) == 1 ? kSurnameFirst : 0) |
                                            (NameForm() == 1 ? kSurnameUpper : 0));
}

// How many leading characters of the first column's text repeat the line before.
std::size_t RepeatedLength(KeyBreak& k, const std::string& text, std::size_t namePart) {
    FitInto(k.Current, text, k.Length);
    const std::string& current = k.Current;
    std::size_t repeated = 0;
    if (current == k.Previous) {
        repeated = k.Length;
    } else {
        const std::size_t partials[] = {k.NamePart ? namePart : k.Partial1,
                                        k.NamePart ? 0 : k.Partial2};
        for (const std::size_t n : partials) {
            if (n == 0 || n > k.Length) continue;
            if (current.compare(0, n, k.Previous, 0, n) == 0) {
                repeated = n;
                break;
            }
        }
    }
    // This line's text is the one the next line is compared with.
    k.Previous.swap(k.Current);
    return repeated;
}

std::string WithSoundex(const std::string& text) {
    std::string code(4, ' ');
    ComputeSoundex(text, code);
    return code + " " + text;
}

// The texts of the listed person's columns, by slot; kept from person to person for their room.
using ColumnTexts = std::array<std::string, kSlotCount + 1>;
// The width of each slot's column (none below 0), taken once for the pass: the layout stays.
using ColumnWidths = std::array<std::size_t, kSlotCount + 1>;

ColumnWidths TakeColumnWidths() {
    ColumnWidths widths{};
    for (std::size_t slot = 1; slot < widths.size(); ++slot)
        widths[slot] = static_cast<std::size_t>(std::max(SlotColumnWidth(slot), 0));
    return widths;
}

// A date that is not recorded prints as blanks, not as a date of zeros.
void BlankUnrecordedDate(std::string& text, std::int16_t mmdd, std::int16_t year) {
    if (mmdd == 0 && year == 0) text.clear();
}

void DropTrailingBlanks(std::string& text) {
    text.resize(RTrimView(text).size());
}

// Fills the texts of the listed person's columns.
void TakePersonTexts(RecordNumber id, std::size_t& namePart, ColumnTexts& t,
                     const ColumnWidths& widths) {
    SharedState& s = state();
    std::string& birthDate = t[kBirthDateSlot];
    std::string& birthPlace = t[kBirthPlaceSlot];
    std::string& deathDate = t[kDeathDateSlot];
    std::string& deathPlace = t[kDeathPlaceSlot];
    birthDate.assign(11, ' ');
    birthPlace.assign(41, ' ');
    deathDate.assign(11, ' ');
    deathPlace.assign(41, ' ');
    std::string age;
    const PersonRecord& p = Store().CurrentPerson;
    const VitalDates stored{p.OwnId, p.BirthYear, p.BirthMonthDay, p.DeathYear, p.DeathMonthDay};
    FormatVitalEvents(birthDate, birthPlace, deathDate, deathPlace, age);
    const char sex = p.Sex;
    BlankUnrecordedDate(birthDate, p.BirthMonthDay, p.BirthYear);
    BlankUnrecordedDate(deathDate, p.DeathMonthDay, p.DeathYear);
    // The first key's name part is the surname or the given names, as the record holds them.
    const bool surnameKey = KeyType(1) == 1;
    const std::size_t givenNames = surnameKey ? 0 : RTrimView(p.GivenNames).size();
    std::string& marriage = t[kMarriageDateSlot];
    marriage.clear();
    if (p.FirstFamily != 0) {
        const FamilyRecord& f = Store().CurrentFamily;
        if (ReadMiscRecord(p.FirstFamily) && (f.MarriageMonthDay != 0 || f.MarriageYear != 0))
            marriage = FormatDateNumeric(f.MarriageMonthDay, f.MarriageYear);
        // Only the family was read since the person: the record stands as it was read.
        PutBackStoredDates(stored);
    }
    FormatPersonNameInto(t[kNameSlot], 0);
    DropTrailingBlanks(t[kNameSlot]);
    namePart = surnameKey ? RTrimView(s.PersonTexts.FormattedSurname).size() : givenNames;
    AssignUnsignedRightAligned(t[kIdSlot], id, static_cast<std::int16_t>(widths[kIdSlot]));
    t[kSexSlot].assign(1, sex);
    DropTrailingBlanks(birthPlace);
    DropTrailingBlanks(deathPlace);
    if (SoundexForm()) {
        if (IsKey(1) || IsKey(2)) t[kNameSlot] = WithSoundex(t[kNameSlot]);
        if (IsKey(6)) t[kBirthPlaceSlot] = WithSoundex(t[kBirthPlaceSlot]);
        if (IsKey(7)) t[kDeathPlaceSlot] = WithSoundex(t[kDeathPlaceSlot]);
    }
}

void PrintPerson(KeyBreak& k, RecordNumber id, ColumnTexts& texts, const ColumnWidths& widths) {
    SharedState& s = state();
    std::size_t namePart = 0;
    TakePersonTexts(id, namePart, texts, widths);
    const std::vector<std::int16_t>& starts = TextReports().ColumnStarts;
    const std::span<const std::int16_t> slots = PositionSlots();
    std::string& line = ReportRun().LineBuffer;
    for (std::size_t p = 1; p < slots.size(); ++p) {
        const std::int16_t slot = slots[p];
        if (slot < 1 || slot > kSlotCount || p >= starts.size()) continue;
        const std::string& text = texts[static_cast<std::size_t>(slot)];
        const std::size_t width = widths[static_cast<std::size_t>(slot)];
        if (p == 1) {
            const std::size_t repeated = RepeatedLength(k, text, namePart);
            // A page's first line shows its key in full.
            if (s.ReportPage.PageLineCount > 0 && repeated > 0) {
                std::string& shown = k.Shown;
                shown.assign(text);
                std::fill_n(shown.begin(), std::min(repeated, shown.size()), ' ');
                PutText(line, starts[p], std::string_view(shown).substr(0, width));
                continue;
            }
        }
        PutText(line, starts[p], std::string_view(text).substr(0, width));
    }
    WriteReportLine();
}

void PrintPass(KeyBreak& k) {
    SharedState& s = state();
    const std::vector<std::int16_t>& order = Index().PersonList;
    const std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    const std::int32_t count = std::clamp<std::int32_t>(
        Index().IndexHeader.PersonCount, 0, static_cast<std::int32_t>(order.size()) - 1);
    k.Previous.assign(k.Length, ' ');
    ColumnTexts texts;
    const ColumnWidths widths = TakeColumnWidths();
    s.AnswerKey = 0;
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::int32_t id = order[static_cast<std::size_t>(j)];
        // An entry of 0 (or a damaged one) ends the persons of the index.
        if (id < 1 || id > persons) break;
        if (static_cast<std::size_t>(id) >= flags.size() ||
            flags[static_cast<std::size_t>(id)] == 0)
            continue;
        if (!ReadPersonRecord(static_cast<RecordNumber>(id))) break;
        PrintPerson(k, static_cast<RecordNumber>(id), texts, widths);
        if (AnsweredEsc()) break;
    }
}

bool StartListing() {
    SharedState& s = state();
    BeginReport("INDX");
    if (s.LastStatus != -1) return false;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    OpenIndexFile(IndexFileMode::Read);
    if (s.LastStatus != -1) return false;
    LoadIndexKeyFields();
    // The columns are laid out before the output opens, so that a wider layout the user
    // accepts widens the output, and a declined one leaves no file behind.
    LayoutIndexListColumns();
    if (s.LastStatus != -1) return false;
    OpenReportOutput();
    return s.LastStatus == -1;
}

}  // namespace

void LayoutIndexListColumns() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    s.LastStatus = 0;
    const std::int16_t minimumGap = ReportOptionAtLeast("MNGP", 1, kDefaultMinimumGap);
    const std::int16_t maximumGap = ReportOptionAtLeast("MXGP", 1, kDefaultMaximumGap);
    const std::int16_t soundex = SoundexForm() ? kSoundexPrefix : 0;
    const std::int16_t nameWidth =
        std::min<std::int16_t>(ReportOptionAtLeast("MINM", 1, kDefaultNameWidth), kWidestName);
    const std::int16_t placeWidth = ReportOptionAtLeast(
        "PNML", 1, Store().LongPlaceNames == -1 ? kLongPlaceColumnWidth : kPlaceColumnWidth);
    std::int32_t width = page.PrintWidth;
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    if (width == 0) width = std::int32_t{s.ReportOutput.PageWidth} - margins;

    ResetLabelSlots(kSlotCount);
    page.ColumnSlotMark = 0;
    bool placed[kSlotCount + 1] = {};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(KeyCount()); ++i) {
        const std::int16_t slot = kKeySlots[KeyType(i)];
        if (slot == 0 || placed[slot]) continue;
        AppendPosition(slot);
        placed[slot] = true;
    }
    for (std::int16_t slot = 1; slot <= kDeathDateSlot; ++slot)
        if (!placed[slot]) AppendPosition(slot);
    SetSlotWidth(kNameSlot, nameWidth + soundex);
    SetSlotWidth(kBirthPlaceSlot, placeWidth + soundex);
    SetSlotWidth(kDeathPlaceSlot, placeWidth + soundex);
    for (std::int16_t slot = 1; slot <= kSlotCount; ++slot) {
        LoadLabelSlot(static_cast<std::size_t>(slot), kSlotLabels[slot], 'H');
        SetSlotGap(slot, minimumGap);
    }
    const std::int32_t total = ColumnLineTotal() + 1;
    if (total > width) {
        s.MessageVars.NVAR[1] = width + margins;
        s.MessageVars.NVAR[2] = total + margins;
        ShowMessage("XXXXM009");
        if (!AnsweredYes()) return;
        width = total;
        page.FullLineWidth = std::max(page.FullLineWidth, Clamp16(total + margins));
    }
    if (total < width)
        SpreadColumnGaps(width - total, 1, maximumGap - minimumGap,
                         [](std::int16_t) { return true; });
    PlaceColumnStarts();
    page.PrintWidth = Clamp16(width);
    ReportRun().LineBuffer.assign(static_cast<std::size_t>(width + margins), ' ');
    s.LastStatus = -1;
}

void BuildIndexListTitleLine() {
    BuildRelationshipColumnHeading(0, 0);
}

void PrintIndexListing() {
    SharedState& s = state();
    const std::string keptDigit = s.Configuration.DateFormatDigit;
    const std::int16_t keptStyle = s.ReportOptions.NameStyle;
    if (DecodeRecordNumber(Store().NameHeader.PersonCount) <= 0) {
        ShowMessage("INDXM001");
    } else if (s.Selection.SelectedCount == 0) {
        ShowMessage("LISTM005");
    } else {
        Index().PersonList.assign(
            static_cast<std::size_t>(DecodeRecordNumber(Store().NameHeader.PersonCount)) + 1, 0);
        if (StartListing()) {
            BuildIndexListTitleLine();
            SetNameStyle();
            s.Configuration.DateFormatDigit = DateDigitOfForm(DateForm());
            KeyBreak k = StartKeyBreak();
            RunReportPasses([&k] { PrintPass(k); });
        }
    }
    s.Configuration.DateFormatDigit = keptDigit;
    s.ReportOptions.NameStyle = keptStyle;
    Index().PersonList.clear();
    CloseFamilyFileAndAll();
    state().FamilyFileOpen = 0;
}

}  // namespace jqv
