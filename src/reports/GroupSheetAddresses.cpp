// The last parts of a family group sheet: the addresses of the person and the marriages, newest
// first, and the medical, education, occupation and military records with their comments and
// their own addresses.

#include <algorithm>
#include <string>
#include <vector>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/AddressOrder.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/GroupSheetOptions.h"
#include "reports/GroupSheetParts.h"
#include "reports/GroupSheetState.h"
#include "reports/RecordParagraph.h"
#include "reports/TextReportState.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kAddressesHeading = 31;
constexpr int kFromDate = 32;
constexpr int kToDate = 33;
constexpr int kTelephone = 34;
constexpr int kAddressLine = 35;
constexpr int kCity = 36;
constexpr int kShortState = 37;
constexpr int kShortZip = 38;
constexpr int kLongState = 39;
constexpr int kLongPostal = 40;
constexpr int kCountry = 41;

constexpr std::size_t kAddressTextLength = 157;
constexpr std::size_t kRecordTextLength = 52;
constexpr std::size_t kComposeLength = 400;

// Columns from (1-based) of a fixed-column text.
std::string_view Cols(std::string_view text, std::size_t from, std::size_t n) {
    return from - 1 < text.size() ? text.substr(from - 1, n) : std::string_view();
}

void PutField(std::string& text, std::size_t from, std::string_view value, std::size_t width) {
    if (IsBlank(value)) return;
    text.replace(from - 1, width, Fit(value, width));
}

std::string DateText(std::int16_t mmdd, std::int16_t year) {
    if (year == 0 && mmdd == 0) return std::string();
    return FormatDateWithMonthName(mmdd, year, SheetFreeForm() ? 0 : 1);
}

bool NoTelephone(const std::string& phone) {
    if (phone.empty() || phone[0] == '\0' || IsBlank(phone)) return true;
    for (std::string_view zero : {"000-000-0000", "(000)000-0000", "(000) 000-0000"})
        if (phone.compare(0, zero.size(), zero) == 0) return true;
    return false;
}

// The address text of the address in the buffers.
std::string AddressText() {
    const GroupSheetState& g = GroupSheets();
    std::string t(kAddressTextLength, g.SheetFillChar);
    const AddressRecordPrefix& a = Store().CurrentAddressPrefix;
    PutField(t, 1, DateText(a.FromMonthDay, a.FromYear), 11);
    PutField(t, 12, DateText(a.ToMonthDay, a.ToYear), 11);
    if (g.LongAddressFormat != 0) {
        const LongAddressBody& b = Store().CurrentLongAddress;
        if (!NoTelephone(b.Telephone)) PutField(t, 23, b.Telephone, 14);
        PutField(t, 37, b.AddressLine1, 30);
        PutField(t, 67, b.AddressLine2, 30);
        PutField(t, 97, b.City, 20);
        PutField(t, 117, b.State, 12);
        PutField(t, 129, b.PostalCode, 12);
        PutField(t, 141, b.Country, 16);
    } else {
        const ShortAddressBody& b = Store().CurrentShortAddress;
        if (b.PhoneAreaCode != 0 || b.PhoneExchange != 0 || b.PhoneLine != 0) {
            PutField(t, 23,
                     "(" + FormatUnsignedZeroPadded(b.PhoneAreaCode, 3) + ")" +
                         FormatUnsignedZeroPadded(b.PhoneExchange, 3) + "-" +
                         FormatUnsignedZeroPadded(b.PhoneLine, 4) + " ",
                     14);
        }
        PutField(t, 37, b.AddressLine1, 30);
        PutField(t, 67, b.AddressLine2, 30);
        PutField(t, 97, b.City, 15);
        PutField(t, 117, b.State, 4);
        PutField(t, 129, b.Zip, 5);
    }
    if (g.UnderscoreMode != 0) FillBlanksWithUnderscores(t);
    return t;
}

// Label and value of a free-form or fixed piece: slot at p, the value one after its label.
void PutLabelled(std::string& w, std::int64_t& p, int slot, std::string_view value) {
    PutText(w, p, SheetLabel(slot));
    p += SheetLabelWidth(slot);
    PutText(w, p + 1, value);
}

// A fixed-form address block being composed: its address text (the columns of AddressText)
// and the line being composed with the position in it.
struct AddressBlock {
    bool LongFormat = false;
    std::string Text;
    std::string Compose = std::string(kComposeLength, ' ');
    std::int64_t At = 2;
    // The lines written, when the block's lines are kept.
    std::vector<std::string>* Written = nullptr;

    // A labelled field at At, its value one column after the label, and At on by step.
    void PutField(int slot, std::string_view value, std::int64_t step) {
        PutLabelled(Compose, At, slot, value);
        At += step;
    }
    // A labelled field of the city line at At, and At past it by step.
    void PutCityField(int slot, std::string_view value, std::int64_t step) {
        PutText(Compose, At, SheetLabel(slot));
        At += SheetLabelWidth(slot) + 1;
        PutText(Compose, At, value);
        At += step;
    }
};

// The city line's fields of an address text.
struct CityFields {
    std::string_view City;
    std::string_view Region;
    std::string_view Postal;
    std::string_view Country;
};

CityFields CityFieldsOf(std::string_view text, bool longFormat) {
    return {Cols(text, 97, longFormat ? 20 : 15), Cols(text, 117, longFormat ? 12 : 4),
            Cols(text, 129, longFormat ? 12 : 5), Cols(text, 141, 16)};
}

bool EuropeanOrder() {
    return GroupSheets().EuropeanOrder != 0;
}

void WriteComposedLine(const AddressBlock& block) {
    const std::string_view composed = RTrimView(block.Compose);
    if (block.Written != nullptr) block.Written->emplace_back(composed);
    PutText(ReportRun().LineBuffer, 1, composed);
    WriteReportLine();
}

// The fixed form's empty address block from its lines as composed before; false after Esc.
bool WriteFillerAddressLines() {
    for (const std::string& composed : GroupSheets().FillerAddressLines) {
        PutText(ReportRun().LineBuffer, 1, composed);
        WriteReportLine();
        if (AnsweredEsc()) return false;
    }
    return true;
}

// Writes the composed line and starts the next at column 4. False after Esc.
bool StartNextLine(AddressBlock& block) {
    WriteComposedLine(block);
    if (AnsweredEsc()) return false;
    block.Compose.assign(kComposeLength, ' ');
    block.At = 4;
    return true;
}

// The blank line before every block but the first. False after Esc.
bool SeparateAddressBlock() {
    GroupSheetState& g = GroupSheets();
    if (g.FirstAddressBlock == 0) {
        OutputReportLine();
        if (AnsweredEsc()) return false;
    }
    g.FirstAddressBlock = 0;
    return true;
}

// The fixed forms' dates and telephone, on a line of their own. False after Esc.
bool PutDatesAndTelephone(AddressBlock& block) {
    block.PutField(kFromDate, Cols(block.Text, 1, 11), 13);
    block.PutField(kToDate, Cols(block.Text, 12, 11), 14);
    PutLabelled(block.Compose, block.At, kTelephone, LTrimView(Cols(block.Text, 23, 14)));
    return StartNextLine(block);
}

// Address line 1 with its label and line 2 after a comma; gives where line 1's value goes.
std::int64_t PutStreet(AddressBlock& block) {
    const std::string_view line1 = Cols(block.Text, 37, 30), line2 = Cols(block.Text, 67, 30);
    PutLabelled(block.Compose, block.At, kAddressLine, LTrimView(line1));
    const std::int64_t streetAt = block.At;
    block.At = NextBlankRun(block.Compose, block.At + 1, 2);
    if (!IsBlank(line2)) {
        if (streetAt < block.At) {
            PutText(block.Compose, block.At, ",");
            block.At += 2;
        }
        PutText(block.Compose, block.At, LTrimView(line2));
    }
    return streetAt;
}

// The free form's address as one paragraph of the fields that hold data: the dates, the
// telephone and the street, then the city line, each piece after a comma (the postal code
// first in European order, else two blanks after the region).
void WriteFreeFormAddress(std::string_view text, bool longFormat) {
    FlowingText& w = SheetParagraph();
    const std::string_view from = Cols(text, 1, 11), to = Cols(text, 12, 11);
    const std::string_view telephone = Cols(text, 23, 14);
    const std::string_view line1 = Cols(text, 37, 30), line2 = Cols(text, 67, 30);
    if (!IsBlank(from)) w.PutLabelled(SheetLabel(kFromDate), from);
    if (!IsBlank(to)) w.PutLabelled(SheetLabel(kToDate), to);
    if (!IsBlank(telephone)) w.PutLabelled(SheetLabel(kTelephone), telephone);
    if (!IsBlank(line1)) w.PutLabelled(SheetLabel(kAddressLine), line1);
    if (!IsBlank(line2)) {
        if (!IsBlank(line1)) w.Put(",");
        w.PutAfterBlank(line2);
    }
    w.Write();
    const CityFields fields = CityFieldsOf(text, longFormat);
    bool postalWritten = false;
    if (EuropeanOrder() && !IsBlank(fields.Postal)) {
        w.Put(",");
        w.PutAfterBlank(fields.Postal);
        postalWritten = true;
    }
    if (!IsBlank(fields.City)) {
        if (!postalWritten) w.Put(",");
        w.PutAfterBlank(fields.City);
    }
    if (!IsBlank(fields.Region)) {
        w.Put(",");
        w.PutAfterBlank(fields.Region);
    }
    if (!EuropeanOrder() && !IsBlank(fields.Postal)) {
        w.Skip(1);
        w.PutAfterBlank(fields.Postal);
    }
    if (longFormat && !IsBlank(fields.Country)) {
        w.Put(",");
        w.PutAfterBlank(fields.Country);
    }
    w.Write();
}

// The long form's street line, then its city line with the country. False after Esc.
bool WriteLongFormLines(AddressBlock& block, const CityFields& fields) {
    if (!StartNextLine(block)) return false;
    if (EuropeanOrder()) block.PutCityField(kLongPostal, fields.Postal, 14);
    block.PutCityField(kCity, fields.City, 22);
    block.PutCityField(kLongState, fields.Region, 14);
    if (!EuropeanOrder()) block.PutCityField(kLongPostal, fields.Postal, 14);
    block.PutCityField(kCountry, fields.Country, 16);
    WriteComposedLine(block);
    return true;
}

// The short form's city fields go on the street line, at a fixed distance from line 1's value.
void WriteShortFormLine(AddressBlock& block, std::int64_t streetAt, const CityFields& fields) {
    block.At = streetAt + 64;
    if (EuropeanOrder()) block.PutCityField(kShortZip, fields.Postal, 7);
    block.PutCityField(kCity, fields.City, 17);
    block.PutCityField(kShortState, fields.Region, 6);
    if (!EuropeanOrder()) block.PutCityField(kShortZip, fields.Postal, 7);
    WriteComposedLine(block);
}

// The comments, when the sheet prints the records' comments, and the blank line after the block.
// False after Esc.
bool EndAddressBlock() {
    if (SectionFlag(sheet::kRecordComments) == '1') {
        GroupSheets().BlankNoteLines =
            static_cast<std::int16_t>(SectionCount(sheet::kRecordComments));
        PrintSheetNotes();
        WriteLineAfterLine();
    } else {
        WriteReportLine();
    }
    return !AnsweredEsc();
}

// One address block: the address id (or, in filler mode, an empty one). False after Esc. The
// fixed form's empty block is composed once in the run.
bool PrintAddressBlock(RecordNumber id) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    if (!SeparateAddressBlock()) return false;
    TextReports().NotesChainHead = 0;
    const bool filler = SheetFillerMode();
    if (filler) {
        s.ReportPage.CurrentColumn = 2;
        s.ReportPage.IndentColumn = 4;
    }
    const bool fixedFiller = filler && !SheetFreeForm();
    if (fixedFiller && g.HasFillerAddressLines) {
        if (!WriteFillerAddressLines()) return false;
        return EndAddressBlock();
    }
    AddressBlock block;
    block.LongFormat = g.LongAddressFormat != 0;
    block.Text.assign(kAddressTextLength, g.SheetFillChar);
    if (!filler) {
        if (!ReadAddressRecord(id)) return true;
        TextReports().NotesChainHead = Store().CurrentAddressPrefix.NotesHead;
        block.Text = AddressText();
    }
    s.ReportPage.CurrentColumn = 2;
    s.ReportPage.IndentColumn = 4;
    if (fixedFiller) {
        g.FillerAddressLines.clear();
        block.Written = &g.FillerAddressLines;
    }
    if (SheetFreeForm()) {
        WriteFreeFormAddress(block.Text, block.LongFormat);
    } else {
        if (!PutDatesAndTelephone(block)) return false;
        const std::int64_t streetAt = PutStreet(block);
        const CityFields fields = CityFieldsOf(block.Text, block.LongFormat);
        if (block.LongFormat) {
            if (!WriteLongFormLines(block, fields)) return false;
        } else {
            WriteShortFormLine(block, streetAt, fields);
        }
    }
    if (AnsweredEsc()) return false;
    if (fixedFiller) g.HasFillerAddressLines = true;
    return EndAddressBlock();
}

bool PrintFillerAddressBlocks(std::int32_t count) {
    GroupSheetState& g = GroupSheets();
    const std::int16_t filler = g.FillerLineMode;
    bool ok = true;
    for (; count > 0 && ok; --count) {
        g.FillerLineMode = -1;
        ok = PrintAddressBlock(0);
        g.FillerLineMode = filler;
    }
    return ok;
}

void SectionHeading(int slot) {
    if (GroupSheets().BlankLinesAround != 0) OutputReportLine();
    std::string& line = ReportRun().LineBuffer;
    PutText(line, 1, GroupSheets().Separator[2]);
    WriteReportLine();
    if (AnsweredEsc()) return;
    PutText(line, 1, SheetLabel(slot));
    WriteReportLine();
}

// The record text of the misc item in the buffers.
std::string RecordText(std::uint8_t type) {
    std::string t(kRecordTextLength, GroupSheets().SheetFillChar);
    const MiscItemHeader& h = Store().CurrentMiscItem;
    PutField(t, 1, DateText(h.Date1MonthDay, h.Date1Year), 11);
    PutField(t, 12, DateText(h.Date2MonthDay, h.Date2Year), 11);
    switch (type) {
        case kMedicalType:
            PutField(t, 23, Store().CurrentMedical.Diagnosis, 22);
            PutField(t, 45, Store().CurrentMedical.Status, 8);
            break;
        case kEducationType:
            PutField(t, 23, Store().CurrentEducation.Level, 8);
            PutField(t, 31, Store().CurrentEducation.Degree, 4);
            PutField(t, 35, Store().CurrentEducation.Major1, 9);
            PutField(t, 44, Store().CurrentEducation.Major2, 9);
            break;
        case kOccupationType:
            PutField(t, 23, Store().CurrentOccupation.Title, 30);
            break;
        default:
            PutField(t, 23, Store().CurrentMilitary.Service, 22);
            PutField(t, 45, Store().CurrentMilitary.Status, 8);
            break;
    }
    return t;
}

// The fixed form's line of one record from its record text: every label and field in its
// columns.
std::string ComposeFixedRecord(std::uint8_t type, const std::string& t) {
    std::string w(kComposeLength, ' ');
    std::int64_t p = 2;
    const std::string_view date1 = Cols(t, 1, 11), date2 = Cols(t, 12, 11);
    if (type == kMedicalType) {
        PutLabelled(w, p, recordslot::kMedicalFirstDate, date1);
        p += 13;
        PutLabelled(w, p, recordslot::kDiagnosis, LTrimView(Cols(t, 23, 22)));
        p += 24;
        PutLabelled(w, p, recordslot::kMedicalStatus, Cols(t, 45, 8));
        p += 10;
        PutLabelled(w, p, recordslot::kMedicalSecondDate, date2);
        return RTrim(w);
    }
    PutText(w, 2, SheetLabel(recordslot::kRecordFirstDate));
    p = SheetLabelWidth(recordslot::kRecordFirstDate) + 3;
    PutText(w, p, date1);
    p += 13;
    PutText(w, p, SheetLabel(recordslot::kRecordSecondDate));
    p += SheetLabelWidth(recordslot::kRecordSecondDate) + 1;
    PutText(w, p, date2);
    p += 13;
    if (type == kEducationType) {
        PutLabelled(w, p, recordslot::kEducationLevel, Cols(t, 23, 8));
        p += 10;
        PutLabelled(w, p, recordslot::kDegree, Cols(t, 31, 4));
        p += 6;
        PutLabelled(w, p, recordslot::kFirstMajor, Cols(t, 35, 9));
        p += 11;
        PutLabelled(w, p, recordslot::kSecondMajor, Cols(t, 44, 9));
    } else if (type == kOccupationType) {
        PutLabelled(w, p, recordslot::kTitle, Cols(t, 23, 30));
    } else {
        PutLabelled(w, p, recordslot::kService, Cols(t, 23, 22));
        p += 24;
        PutLabelled(w, p, recordslot::kMilitaryStatus, Cols(t, 45, 8));
    }
    return RTrim(w);
}

// The free form's paragraph of one record from its record text.
void WriteFreeRecord(std::uint8_t type, const std::string& t) {
    RecordTexts r;
    r.Type = type;
    r.FirstDate = Cols(t, 1, 11);
    r.SecondDate = Cols(t, 12, 11);
    if (type == kMedicalType) {
        r.Diagnosis = Cols(t, 23, 22);
        r.MedicalStatus = Cols(t, 45, 8);
    } else if (type == kEducationType) {
        r.Level = Cols(t, 23, 8);
        r.Degree = Cols(t, 31, 4);
        r.FirstMajor = Cols(t, 35, 9);
        r.SecondMajor = Cols(t, 44, 9);
    } else if (type == kOccupationType) {
        r.Title = Cols(t, 23, 30);
    } else {
        r.Service = Cols(t, 23, 22);
        r.MilitaryStatus = Cols(t, 45, 8);
    }
    FlowingText& w = SheetParagraph();
    PutRecordParagraph(w, r, true);
    w.Write();
}

struct RecordSection {
    int Chain;  // MiscChainHeads index
    int Section;
    int Heading;
    std::uint8_t Type;
};

constexpr RecordSection kRecordSections[] = {{1, sheet::kMedical, 54, kMedicalType},
                                             {2, sheet::kEducation, 49, kEducationType},
                                             {3, sheet::kOccupation, 62, kOccupationType},
                                             {4, sheet::kMilitary, 59, kMilitaryType}};

// The addresses of a record in their chain order, then its filler blocks.
bool PrintRecordAddresses(RecordNumber head) {
    const std::int32_t count = SectionCount(sheet::kRecordAddresses);
    if (SectionFlag(sheet::kRecordAddresses) != '1' || (head == 0 && count < 1)) return true;
    std::int32_t printed = 0;
    ChainWalk addresses(ChainDataset::Addresses);
    for (RecordNumber id = head; !SheetFillerMode() && addresses.Visit(id);) {
        if (!ReadAddressRecord(id)) break;
        const RecordNumber next = Store().CurrentAddressPrefix.Next;
        if (!PrintAddressBlock(id)) return false;
        ++printed;
        id = next;
    }
    const std::int32_t fillers =
        SectionCountAdds(sheet::kRecordAddresses) ? count : count - printed;
    return PrintFillerAddressBlocks(fillers);
}

bool PrintRecordSection(const RecordSection& r) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    std::string& line = ReportRun().LineBuffer;
    PageState& page = s.ReportPage;
    RecordNumber chain = SheetFillerMode() ? RecordNumber{0} : g.MiscChainHeads[r.Chain];
    const std::int32_t count = SectionCount(r.Section);
    if (SectionFlag(r.Section) != '1' || (chain == 0 && count == 0)) return true;
    SectionHeading(r.Heading);
    if (AnsweredEsc()) return false;
    ChainWalk records(ChainDataset::Misc);
    for (std::int32_t n = 0;; ++n) {
        if (chain != 0 && !records.Visit(chain)) chain = 0;
        if (chain == 0 && n >= count) break;
        if (n > 0) {
            PutText(line, 1, g.Separator[3]);
            OutputReportLine();
        }
        TextReports().NotesChainHead = 0;
        RecordNumber addresses = 0;
        std::string t(kRecordTextLength, g.SheetFillChar);
        bool read = false;
        if (chain != 0) {
            if (!ReadMiscRecord(chain) || Store().CurrentMiscPrefix.RecordType != r.Type) {
                // The chain is broken here: its further records cannot be reached.
                chain = 0;
                if (n >= count) break;
            } else {
                read = true;
                const MiscItemHeader h = Store().CurrentMiscItem;
                TextReports().NotesChainHead = h.NotesHead;
                addresses = h.AddressHead;
                t = RecordText(r.Type);
                chain = h.Next;
            }
        }
        if (read && g.UnderscoreMode != 0) FillBlanksWithUnderscores(t);
        page.CurrentColumn = 2;
        page.IndentColumn = 4;
        if (SheetFreeForm()) {
            WriteFreeRecord(r.Type, t);
        } else {
            PutText(line, 1, ComposeFixedRecord(r.Type, t));
            WriteReportLine();
        }
        if (AnsweredEsc()) return false;
        if (SectionFlag(sheet::kRecordComments) == '1') {
            g.BlankNoteLines = static_cast<std::int16_t>(SectionCount(sheet::kRecordComments));
            PrintSheetNotes();
            if (AnsweredEsc()) return false;
            WriteLineAfterLine();
        } else {
            WriteReportLine();
        }
        if (!PrintRecordAddresses(addresses)) return false;
    }
    return true;
}

}  // namespace

bool PrintAddressSection() {
    GroupSheetState& g = GroupSheets();
    g.FirstAddressBlock = -1;
    std::int32_t count = SectionCount(sheet::kAddresses);
    const bool queued = !SheetFillerMode() && !g.AddressQueue.empty();
    const bool prints = g.BlankFormRun != 0
                            ? SectionFlag(sheet::kAddresses) == '1' && count != 0
                            : SectionFlag(sheet::kAddresses) != '2' && (queued || count != 0);
    if (!prints) return true;
    SectionHeading(kAddressesHeading);
    if (AnsweredEsc()) return false;
    std::int32_t printed = 0;
    if (!SheetFillerMode()) {
        for (const RecordNumber id : OrderAddressChains(g.AddressQueue)) {
            if (!PrintAddressBlock(id)) return false;
            ++printed;
        }
    }
    if (!SectionCountAdds(sheet::kAddresses)) count -= printed;
    return PrintFillerAddressBlocks(count);
}

bool PrintRecordSections() {
    for (const RecordSection& r : kRecordSections)
        if (!PrintRecordSection(r)) return false;
    return true;
}

}  // namespace jqv
