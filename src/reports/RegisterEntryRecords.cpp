// The last parts of a full register entry: the addresses of the person and of the marriages
// visited, newest first, and the medical, education, occupation and military records with
// their comments and their own addresses.

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reports/AddressOrder.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/LineCells.h"
#include "reports/RecordParagraph.h"
#include "reports/RegisterEntry.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterState.h"
#include "reports/TextReportState.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace regrslot;

// The texts of the address in the buffers, each without trailing blanks.
struct AddressText {
    // An empty text means the value is not given. PrintAddressBlock tests for this to leave out a
    // label or a comma together with its value.
    std::string From, To, Telephone, Line1, Line2, City, Region, Postal, Country;
};

// Only the start of the text is compared, so anything after the zeros is ignored. Both ways of
// writing an all-zero number, with and without parentheses, count as no telephone.
bool ZeroTelephone(const std::string& phone) {
    return phone.compare(0, 13, "(000)000-0000") == 0 || phone.compare(0, 12, "000-000-0000") == 0;
}

// Takes the texts from the store's address buffers, so ReadAddressRecord must have succeeded just
// before. The result holds its own copies and stays valid when later reads refill the buffers.
AddressText ReadAddressText() {
    AddressText t;
    const AddressRecordPrefix& a = Store().CurrentAddressPrefix;
    t.From = MonthNameDate(a.FromMonthDay, a.FromYear);
    t.To = MonthNameDate(a.ToMonthDay, a.ToYear);
    // The body was read in the long layout whenever the store reads it so.
    if (Store().LongAddressFormat != 0) {
        const LongAddressBody& b = Store().CurrentLongAddress;
        if (NotBlank(b.Telephone) && !ZeroTelephone(b.Telephone))
            t.Telephone = FieldText(b.Telephone, 14);
        t.Line1 = FieldText(b.AddressLine1, 30);
        t.Line2 = FieldText(b.AddressLine2, 30);
        t.City = FieldText(b.City, 20);
        t.Region = FieldText(b.State, 12);
        t.Postal = FieldText(b.PostalCode, 12);
        t.Country = FieldText(b.Country, 16);
    } else {
        const ShortAddressBody& b = Store().CurrentShortAddress;
        // One part other than zero is enough to print the number, and the zero parts are padded:
        // 0, 555 and 42 give "000-555-0042".
        if (b.PhoneAreaCode != 0 || b.PhoneExchange != 0 || b.PhoneLine != 0)
            t.Telephone = FormatUnsignedZeroPadded(b.PhoneAreaCode, 3) + "-" +
                          FormatUnsignedZeroPadded(b.PhoneExchange, 3) + "-" +
                          FormatUnsignedZeroPadded(b.PhoneLine, 4);
        t.Line1 = FieldText(b.AddressLine1, 30);
        t.Line2 = FieldText(b.AddressLine2, 30);
        t.City = FieldText(b.City, 15);
        t.Region = FieldText(b.State, 4);
        // This layout sets no country, so Country stays empty and the block ends with the postal
        // code or the part before it.
        t.Postal = FieldText(b.Zip, 5);
    }
    // FieldText removed only trailing blanks; this removes the leading ones too. The dates are not
    // in the list because MonthNameDate has already trimmed them.
    for (std::string* field :
         {&t.Telephone, &t.Line1, &t.Line2, &t.City, &t.Region, &t.Postal, &t.Country})
        *field = Trim(*field);
    return t;
}

// One address block. False after Esc.
bool PrintAddressBlock(RecordNumber id) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    TextReportState& text = TextReports();
    const RegisterState& r = CurrentRegister();
    OutputReportLine();
    if (AnsweredEsc()) return false;
    text.NotesChainHead = 0;
    // An address that cannot be read is skipped, not treated as a stop: false is kept for Esc, so
    // the caller goes on with the next address.
    if (!ReadAddressRecord(id)) return true;
    // PrintRegisterNotes takes no argument; the chain of notes to print is handed over in this
    // shared field.
    text.NotesChainHead = Store().CurrentAddressPrefix.NotesHead;
    const AddressText t = ReadAddressText();
    // The sum is made in 64 bits and then clamped, so a large base column cannot overflow the
    // 16-bit column. The indent equals the start column, which lines up continuation lines with
    // the first.
    page.CurrentColumn = Clamp16(std::int64_t{text.EventBaseColumn} + 2);
    page.IndentColumn = page.CurrentColumn;
    FlowingText& w = EntryProse();
    w.Clear();
    if (!t.From.empty()) PutLabelled(w, kFromDate, t.From);
    if (!t.To.empty()) PutLabelled(w, kToDate, t.To);
    if (!t.Telephone.empty()) PutLabelled(w, kTelephone, t.Telephone);
    // This label is placed even when the first line is empty, unlike the labels above it. The
    // second line then follows without a comma.
    PutLabelled(w, kAddressLine, t.Line1);
    if (!t.Line2.empty()) {
        if (!t.Line1.empty()) w.Put(",");
        w.PutAfterBlank(t.Line2);
    }
    w.Write();
    // Remembers that the postal code already brought the comma, so the city follows it after a
    // blank only. With the code first, "Ringweg 5", "1010", "Wien" and "Austria" become "Ringweg
    // 5, 1010 Wien, Austria".
    bool postalWritten = false;
    if (r.PostalCodeFirst && !t.Postal.empty()) {
        w.Put(",");
        w.PutAfterBlank(t.Postal);
        postalWritten = true;
    }
    if (!t.City.empty()) {
        if (!postalWritten) w.Put(",");
        w.PutAfterBlank(t.City);
    }
    if (!t.Region.empty()) {
        w.Put(",");
        w.PutAfterBlank(t.Region);
    }
    if (!r.PostalCodeFirst && !t.Postal.empty()) {
        // A postal code placed last is set off from the region or city by extra space, not by a
        // comma.
        w.Skip(1);
        w.PutAfterBlank(t.Postal);
    }
    if (!t.Country.empty()) {
        w.Put(",");
        w.PutAfterBlank(t.Country);
    }
    w.Write();
    // The notes end with their last line written, as the block does without them.
    if (RegisterFlag(regr::kRecordComments) == '1') {
        PrintRegisterNotes();
    } else {
        WriteReportLine();
    }
    // Cleared so that a later print of notes does not take up this address's chain again.
    text.NotesChainHead = 0;
    return !AnsweredEsc();
}

// The addresses of a record's chain in chain order. False after Esc.
bool PrintRecordAddresses(RecordNumber head) {
    ChainWalk addresses(ChainDataset::Addresses);
    for (RecordNumber id = head; addresses.Visit(id);) {
        // A failed read ends this list but still returns true, so the rest of the entry prints.
        if (!ReadAddressRecord(id)) break;
        // The link is taken before the block prints, because printing reads the address again and
        // may print notes; the walk must not depend on what the buffers hold afterwards.
        const RecordNumber next = Store().CurrentAddressPrefix.Next;
        if (!PrintAddressBlock(id)) return false;
        id = next;
    }
    return true;
}

// A record text field: copied only when its first character is not blank.
std::string RecordField(const std::string& field) {
    // A leading blank drops the whole value: " Nurse" gives an empty text, while "Nurse  " gives
    // "Nurse".
    return field.empty() || field[0] == ' ' ? std::string() : RTrim(field);
}

// Ties together what PrintRecordKind needs for one kind: the option that switches it on, the label
// slot of its heading, the type its records must have and the place of its chain head in the entry
// state.
struct RecordKind {
    int Flag;
    int Heading;
    std::uint8_t Type;
    std::size_t Chain;  // RecordHeads index
};

// The order of the rows is the order in which the kinds are printed.
constexpr RecordKind kRecordKinds[] = {{regr::kMedical, kMedicalHeading, kMedicalType, 0},
                                       {regr::kEducation, kEducationHeading, kEducationType, 1},
                                       {regr::kOccupation, kOccupationHeading, kOccupationType, 2},
                                       {regr::kMilitary, kMilitaryHeading, kMilitaryType, 3}};

// The texts of the record in the buffers.
RecordTexts RecordInBuffers(std::uint8_t type) {
    const StoreState& store = Store();
    const MiscItemHeader& h = store.CurrentMiscItem;
    RecordTexts r;
    r.Type = type;
    r.FirstDate = MonthNameDate(h.Date1MonthDay, h.Date1Year);
    r.SecondDate = MonthNameDate(h.Date2MonthDay, h.Date2Year);
    if (type == kMedicalType) {
        r.Diagnosis = RecordField(store.CurrentMedical.Diagnosis);
        r.MedicalStatus = RecordField(store.CurrentMedical.Status);
    } else if (type == kEducationType) {
        r.Level = RecordField(store.CurrentEducation.Level);
        r.Degree = RecordField(store.CurrentEducation.Degree);
        r.FirstMajor = RecordField(store.CurrentEducation.Major1);
        r.SecondMajor = RecordField(store.CurrentEducation.Major2);
    } else if (type == kOccupationType) {
        r.Title = RecordField(store.CurrentOccupation.Title);
    } else {
        r.Service = RecordField(store.CurrentMilitary.Service);
        r.MilitaryStatus = RecordField(store.CurrentMilitary.Status);
    }
    return r;
}

// The records of one kind. False after Esc.
bool PrintRecordKind(const RecordKind& kind, RecordNumber chain) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    TextReportState& text = TextReports();
    // A kind without records prints nothing, not even its heading.
    if (RegisterFlag(kind.Flag) != '1' || chain == 0) return true;
    OutputReportLine();
    if (AnsweredEsc()) return false;
    // The heading stays in the line buffer until the line output at the start of the first record
    // writes it.
    PutText(ReportRun().LineBuffer, text.EventBaseColumn, Label(kind.Heading));
    for (ChainWalk records(ChainDataset::Misc); records.Visit(chain);) {
        OutputReportLine();
        if (AnsweredEsc()) return false;
        text.NotesChainHead = 0;
        // A record that cannot be read, or of another kind, breaks the chain there.
        if (!ReadMiscRecord(chain) || Store().CurrentMiscPrefix.RecordType != kind.Type) break;
        // The header is copied because its address head is still needed after the notes have been
        // printed, when the store's buffers may hold something else.
        const MiscItemHeader h = Store().CurrentMiscItem;
        text.NotesChainHead = h.NotesHead;
        // The walk moves on here, before anything prints, so the loop's next visit does not rely
        // on the buffers.
        chain = h.Next;
        page.CurrentColumn = Clamp16(std::int64_t{text.EventBaseColumn} + 2);
        page.IndentColumn = page.CurrentColumn;
        FlowingText& w = EntryProse();
        w.Clear();
        PutRecordParagraph(w, RecordInBuffers(kind.Type), false);
        w.Write();
        if (RegisterFlag(regr::kRecordComments) == '1') {
            PrintRegisterNotes();
            if (AnsweredEsc()) return false;
        }
        text.NotesChainHead = 0;
        // The record's addresses come after its notes because PrintAddressBlock overwrites and
        // clears NotesChainHead. Reversed, the record's own notes would be lost.
        if (RegisterFlag(regr::kRecordAddresses) == '1' && h.AddressHead != 0 &&
            !PrintRecordAddresses(h.AddressHead))
            return false;
    }
    return true;
}

}  // namespace

bool PrintRegisterAddresses() {
    RegisterEntryState& e = CurrentRegisterEntry();
    // Here only '2' switches the part off, whereas the record kinds print only with '1'.
    if (RegisterFlag(regr::kAddresses) == '2' || e.AddressList.empty()) return true;
    OutputReportLine();
    if (AnsweredEsc()) return false;
    // The heading waits in the line buffer; the first address's line output writes it.
    PutText(ReportRun().LineBuffer, TextReports().EventBaseColumn, Label(kAddressesHeading));
    // The list holds chain heads; the ordering call turns them into the addresses to print, in
    // print order. Esc in a block ends the whole part.
    for (const RecordNumber id : OrderAddressChains(e.AddressList))
        if (!PrintAddressBlock(id)) return false;
    return true;
}

// Goes through the table of kinds and gives each its own chain head from the entry state. Esc in
// one kind keeps the later ones from printing.
bool PrintRegisterRecords() {
    const RegisterEntryState& e = CurrentRegisterEntry();
    for (const RecordKind& kind : kRecordKinds)
        if (!PrintRecordKind(kind, e.RecordHeads[kind.Chain])) return false;
    return true;
}

}  // namespace jqv
