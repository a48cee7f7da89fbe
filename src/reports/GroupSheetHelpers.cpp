// The spouse order, the notes and events printers and the person filter of the family group
// sheets.

#include "reports/GroupSheetHelpers.h"

#include <algorithm>
#include <optional>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/EventTexts.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetOptions.h"
#include "reports/GroupSheetState.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Slots of the sheet's label table, passed to SheetLabel and SheetLabelWidth. The fixed form
// derives its columns from the widths of these labels, so a wrong slot moves the fields after it
// as well as changing the text.
constexpr int kCommentsLabel = 1;
constexpr int kEventsHeading = 42;
constexpr int kEventLabel = 43;
constexpr int kEventDateLabel = 44;
constexpr int kEventPlaceLabel = 45;
constexpr int kEventImportanceLabel = 46;

// The other spouse of CurrentFamily, the person's family, and whether the person has a further
// family after it: a link back to the same family is a damaged chain's end, not another family.
RecordNumber OtherSpouse(RecordNumber person, RecordNumber family, bool& further) {
    // Works on the shared CurrentFamily, so the caller must have read this family into it just
    // before. The person argument only decides which side of the record is its own; whoever is not
    // the first spouse is taken as the second.
    const FamilyRecord& f = Store().CurrentFamily;
    const bool first = SameRecord(f.FirstSpouse, person);
    // The family itself is visited first so that the second Visit can recognise a link back to it.
    // With family 12 linking to 12, further stays false; linking to 15, it becomes true.
    ChainWalk families(ChainDataset::Misc);
    further = families.Visit(family) &&
              families.Visit(first ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily);
    return first ? f.SecondSpouse : f.FirstSpouse;
}

// A person of the filter, unless the link is none.
std::optional<PersonRecordView> ReadPersonQuietly(PersonReadsInPlace& reads, RecordNumber id) {
    // A zero link and a failed read both reach the caller as an empty result, so a caller that
    // must tell them apart tests the link first, as ChildShownWithParent does with partner.
    if (id == 0) return std::nullopt;
    return reads.Read(id);
}

// Only the first character of the third gender code is compared. When the table is shorter or that
// code is empty, nobody counts as a woman and rule C applies to no one.
bool IsWoman(const PersonRecordView& p) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return codes.size() > 2 && !codes[2].empty() && p.Sex() == codes[2][0];
}

// The print flag of section 1 to 12 in a flag string (a blank outside it).
char Flag(std::string_view flags, int section) {
    if (section < 1 || static_cast<std::size_t>(section) > flags.size()) return ' ';
    return flags[static_cast<std::size_t>(section - 1)];
}

// Rule B: a childless child of a chosen parent, with nothing of its own but perhaps one bare
// marriage.
bool ChildShownWithParent(const PersonRecordView& p, PersonReadsInPlace& reads,
                          const std::function<bool(RecordNumber)>& chosen, std::string_view flags) {
    // Zero links are sorted out first, so chosen is never asked about record 0. One chosen parent
    // is enough.
    const bool parentChosen =
        (p.Father() != 0 && chosen(p.Father())) || (p.Mother() != 0 && chosen(p.Mother()));
    if (Flag(flags, sheet::kChildren) == '2' || !parentChosen || p.FirstChild() != 0) return false;
    if (Flag(flags, sheet::kAddresses) == '1' && p.AddressHead() != 0) return false;
    // Notes stand in the way only when three things meet: the comments flag is not '2', the child
    // has notes, and the child comments flag is '2'.
    if (!(Flag(flags, sheet::kComments) == '2' || p.NotesHead() == 0 ||
          Flag(flags, sheet::kChildComments) != '2'))
        return false;
    // With spouses not printed, or no marriage at all, there is nothing more to check and the
    // child passes.
    if (Flag(flags, sheet::kSpouses) != '1' || p.FirstFamily() == 0) return true;
    // This read replaces CurrentFamily, which both f and OtherSpouse look at, so it has to come
    // first. A family that cannot be read keeps the person's own sheet.
    if (!ReadFamilyRecord(p.FirstFamily())) return false;
    const FamilyRecord& f = Store().CurrentFamily;
    bool further = false;
    const RecordNumber partner = OtherSpouse(p.OwnId(), p.FirstFamily(), further);
    if (f.PlaceRecord != 0 || further) return false;
    if (Flag(flags, sheet::kAddresses) == '1' && f.AddressHead != 0) return false;
    if (Flag(flags, sheet::kComments) != '2' && f.NotesHead != 0) return false;
    // A marriage without a recorded partner still counts as bare.
    if (partner == 0) return true;
    const std::optional<PersonRecordView> q = ReadPersonQuietly(reads, partner);
    if (!q) return false;
    // The partner must bring nothing of its own either: no parents, place, birth or death data. A
    // death year of 9999 passes just as 0 does, and the partner's notes matter only under comments
    // flag '4'.
    return (Flag(flags, sheet::kComments) != '4' || q->NotesHead() == 0) && q->Father() == 0 &&
           q->Mother() == 0 && q->PlaceRecord() == 0 && q->BirthYear() == 0 &&
           q->BirthMonthDay() == 0 && (q->DeathYear() == 0 || q->DeathYear() == 9999) &&
           q->DeathMonthDay() == 0;
}

// Rule C: a wife with one marriage to a chosen husband, all of whose children are his.
bool WifeShownWithHusband(const PersonRecordView& p, PersonReadsInPlace& reads,
                          const std::function<bool(RecordNumber)>& chosen, std::string_view flags) {
    if (Flag(flags, sheet::kSpouses) != '1' || !IsWoman(p) || p.FirstFamily() == 0) return false;
    // Unlike rule B, the wife's own notes count here only under comments flag '1'.
    if (Flag(flags, sheet::kComments) == '1' && p.NotesHead() != 0) return false;
    if (!ReadFamilyRecord(p.FirstFamily())) return false;
    bool further = false;
    const RecordNumber partner = OtherSpouse(p.OwnId(), p.FirstFamily(), further);
    // A second marriage, a missing partner or a husband who is not chosen each leave the wife her
    // own sheet.
    if (further || partner == 0 || !chosen(partner)) return false;
    // Without printed children, or without any child, the husband's entry already suffices and the
    // walk is skipped.
    if (Flag(flags, sheet::kChildren) == '2' || p.FirstChild() == 0) return true;
    RecordNumber child = p.FirstChild();
    ChainWalk children(ChainDataset::Persons);
    // The person is the mother here, so the walk follows the mother's sibling links. With partner
    // 9 and children whose fathers are 9, 9 and 4, it stops at the third child and returns false.
    // An unreadable child also gives false, since its father is unknown.
    while (children.Visit(child)) {
        const std::optional<PersonRecordView> c = ReadPersonQuietly(reads, child);
        if (!c) return false;
        if (!SameRecord(c->Father(), partner)) return false;
        child = c->NextSiblingViaMother();
    }
    // A chain that comes back to a child already seen has shown all her children.
    return child == 0 || children.Damaged();
}

}  // namespace

// There is a single shared paragraph, and each call empties it. Write one paragraph out before
// asking for the next, because a reference kept from an earlier call names the same object.
FlowingText& SheetParagraph() {
    FlowingText& w = GroupSheets().Paragraph;
    w.Clear();
    return w;
}

std::int32_t MiscChainLimit() {
    return ChainLimit(ChainDataset::Misc);
}

std::int32_t AddressChainLimit() {
    return ChainLimit(ChainDataset::Addresses);
}

void ReferTo(RecordNumber person, std::int16_t kind) {
    // When nothing is to be collected, the earlier person and kind both stay as they were; the two
    // fields change only together.
    if (SheetFillerMode() || person == 0) return;
    PageState& page = state().ReportPage;
    page.ReferencePerson = person;
    page.ReferenceKind = kind;
}

void StackSheetFamilies() {
    GroupSheetState& g = GroupSheets();
    TextReportState& text = TextReports();
    // The spouse order works on the fields of the text report state, so the sheet's values are
    // copied in before the call and the resulting family is copied back after it.
    text.NextFamilyId = Store().CurrentPerson.FirstFamily;
    text.SpouseOrderSwitch = g.SheetSpouseOrder;
    text.MainPersonId = g.SheetPersonId;
    StackSpouseFamilies();
    g.SheetNextFamily = text.NextFamilyId;
}

void NextSheetFamily() {
    TextReportState& text = TextReports();
    // Person and family are loaded again on each step, so the result does not depend on what stood
    // in these shared fields meanwhile. SpouseOrderSwitch is not set here: StackSheetFamilies must
    // have run first for this person.
    text.NextFamilyId = GroupSheets().SheetNextFamily;
    text.MainPersonId = GroupSheets().SheetPersonId;
    NextSpouseFamily();
    GroupSheets().SheetNextFamily = text.NextFamilyId;
}

void WriteLineAfterLine() {
    WriteReportLineWithin(0);
}

void PrintSheetNotes(bool afterLine) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    TextReportState& text = TextReports();
    PageState& page = s.ReportPage;
    std::int16_t written = 0;
    // The free form has neither fill lines nor a notes indent. This must precede the right limit,
    // which subtracts the indent: width 80 and indent 5 give 75, but 80 in the free form.
    if (SheetFreeForm()) {
        g.BlankNoteLines = 0;
        page.NotesIndent = 0;
    }
    page.RightLimit = g.RightLimitOverride != 0
                          ? g.RightLimitOverride
                          : Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    // An override holds for one call only and is used up even when no notes follow.
    g.RightLimitOverride = 0;
    // Pending notes take precedence over fill lines. Each chain head is zeroed after printing so
    // that the next record cannot print the same notes again.
    if (text.NotesChainHead != 0 || text.SecondNotesChainHead != 0) {
        RecordNumber first = text.NotesChainHead;
        if (first != 0) WriteNotesText(first, written);
        text.NotesChainHead = 0;
        RecordNumber second = text.SecondNotesChainHead;
        if (second != 0) WriteNotesText(second, written);
        text.SecondNotesChainHead = 0;
    } else if (g.BlankNoteLines > 0) {
        WriteWrapped(SheetLabel(kCommentsLabel));
        const std::int16_t indent = page.IndentColumn;
        // The fill lines are indented further for this block only; the caller's indent is put back
        // after the loop.
        page.IndentColumn = Clamp16(std::int32_t{page.IndentColumn} + page.NotesIndent);
        for (; g.BlankNoteLines > 0 && !AnsweredEsc(); --g.BlankNoteLines) {
            // The fill starts after the label or at the indent, whichever is further right: with
            // limit 75 and column 20 it is 55 characters long. The floor of 0 matters because a
            // negative length would become a huge size_t.
            const std::int32_t from = std::max<std::int32_t>(page.CurrentColumn, page.IndentColumn);
            const std::int32_t n = std::max<std::int32_t>(page.RightLimit - from, 0);
            WriteWrappedFill(static_cast<std::size_t>(n), g.SheetFillChar);
            WriteReportLine();
        }
        // Esc can leave the loop early, so the remaining count is cleared lest it carry over to
        // the next record.
        g.BlankNoteLines = 0;
        page.IndentColumn = indent;
    } else if (afterLine) {
        WriteLineAfterLine();
        return;
    }
    WriteReportLine();
}

void WriteEventsHeading(std::int64_t column, const std::string& heading) {
    OutputReportLine();
    // Reset before the Esc test, so the counter is 0 either way. PrintSheetEvent raises it before
    // printing, which makes the first event number 1.
    TextReports().EventCounter = 0;
    if (AnsweredEsc()) return;
    PutText(ReportRun().LineBuffer, column, heading);
    WriteReportLine();
}

namespace {

// The qualifier of an event block, when it holds one: the template's fill character is none.
std::string EventQualifier(const SheetEventBlock& e) {
    const std::string q = RTrim(e.Qualifier);
    return q.empty() || q == std::string(1, GroupSheets().SheetFillChar) ? std::string() : q;
}

// The fixed form's event line: the event label at column 3, then every label and field in its
// columns.
std::string ComposeFixedSheetEvent(const SheetEventBlock& e) {
    std::string composed(200, ' ');
    // Columns follow from the label's width. With a label 6 wide, position is 9, the description
    // starts at column 10 and the next label at column 34.
    std::int64_t position = 3 + SheetLabelWidth(kEventLabel);
    PutText(composed, 3, SheetLabel(kEventLabel));
    PutText(composed, position + 1, RTrimView(e.Description));
    std::int64_t next = position + 25;
    // Puts a label at next and its value one column after the label's end. It leaves position at
    // that end, from which the caller works out next for the following field; that must be done
    // before each further call.
    const auto field = [&](int slot, std::string_view value, std::size_t width) {
        position = next;
        PutText(composed, position, SheetLabel(slot));
        position += SheetLabelWidth(slot);
        PutText(composed, position + 1, Fit(Trim(value), width));
    };
    field(kEventDateLabel, e.Date, 12);
    next = position + 12;
    const std::string qualifier = EventQualifier(e);
    if (!qualifier.empty()) {
        PutText(composed, next, "(" + qualifier + ")");
        // With a one-character qualifier, "(A)" takes three of these five columns and two stay
        // free before the place label.
        next += 5;
    }
    field(kEventPlaceLabel, e.Place, 41);
    // The place's whole width, and the column after it, before the next label.
    next = position + 1 + (Store().LongPlaceNames != 0 ? 41 : 22);
    field(kEventImportanceLabel, e.Importance, 3);
    return RTrim(composed);
}

// The fixed form's event line from the template, composed once in a run.
const std::string& TemplateEventLine() {
    GroupSheetState& g = GroupSheets();
    // The line is kept until HasTemplateEventLine is cleared, so a change to the template or its
    // labels shows only after that.
    if (!g.HasTemplateEventLine) {
        g.TemplateEventLine = ComposeFixedSheetEvent(g.EventTemplate);
        g.HasTemplateEventLine = true;
    }
    return g.TemplateEventLine;
}

// The free form's event paragraph: its number and description, then each field that holds
// data after a comma and its label.
void WriteFreeSheetEvent(const SheetEventBlock& e, std::int16_t number) {
    FlowingText& w = SheetParagraph();
    // The number always takes two digits and a colon, so the description can start at column 5: 7
    // gives "07:" and 120 gives "99:".
    const std::int32_t n = std::clamp<std::int32_t>(number, 0, 99);
    w.PutWhole(1, std::string(1, char('0' + n / 10)) + char('0' + n % 10) + ":");
    w.PutAt(5, e.Description);
    // Returns whether the field was written. A blank value leaves out its comma and label too.
    const auto field = [&w](int slot, const std::string& value) {
        if (IsBlank(value)) return false;
        w.Put(",");
        w.PutAfterBlank(SheetLabel(slot));
        w.PutAfterBlank(value);
        return true;
    };
    // The qualifier belongs to the date here and is dropped without one, whereas the fixed form
    // prints it regardless.
    if (field(kEventDateLabel, e.Date)) {
        const std::string qualifier = EventQualifier(e);
        if (!qualifier.empty()) w.Put("(" + qualifier + ")");
    }
    field(kEventPlaceLabel, e.Place);
    field(kEventImportanceLabel, e.Importance);
    w.Write();
}

}  // namespace

void PrintSheetEvent(std::string_view kind) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    TextReportState& text = TextReports();
    PageState& page = s.ReportPage;
    std::string& line = ReportRun().LineBuffer;
    if (kind == "HDR") {
        WriteEventsHeading(1, SheetLabel(kEventsHeading));
        return;
    }
    if (kind != "DATA") return;
    const bool freeForm = SheetFreeForm();
    // Any other kind has already returned, so only "DATA" calls count.
    ++text.EventCounter;
    text.NotesChainHead = 0;
    // An event from the template prints the template itself.
    const bool fromTemplate = SheetFillerMode() || text.NextEventId == 0;
    if (!fromTemplate) {
        // Starting from a copy of the template lets fields without data, such as a missing date,
        // keep the template's content.
        g.Event = g.EventTemplate;
        const RecordNumber id = text.NextEventId;
        // Cleared before the read, so a failed read or a record of another type leaves 0 here.
        // After a good read it holds the next link, which lets the caller step through the chain
        // by calling again.
        text.NextEventId = 0;
        const bool read = ReadMiscRecord(id);
        const std::uint8_t type = Store().CurrentMiscPrefix.RecordType;
        if (read && (type == kEventType || type == kSecondEventType)) {
            // A copy, so that the fields used below stay the same even if a later call loads
            // another record into CurrentEvent.
            const EventRecord event = Store().CurrentEvent;
            text.NextEventId = event.Next;
            text.NotesChainHead = event.CommentsHead;
            FillSheetField(g.Event.Code, event.EventCode);
            FillSheetField(g.Event.Description, EventDescription(event.EventCode));
            if (event.Year != 0 || event.MonthDay != 0)
                FillSheetField(g.Event.Date,
                               FormatDateWithMonthName(event.MonthDay, event.Year, 0));
            FillSheetField(g.Event.Qualifier, std::string(1, event.Status));
            FillSheetField(g.Event.Place, EventPlace());
            if (event.Importance > 0) FillSheetField(g.Event.Importance, Decimal(event.Importance));
            if (g.UnderscoreMode != 0) UnderscoreSheetBlock(5);
        } else {
            // An unreadable event ends the chain; its buffer is not printed.
            --text.EventCounter;
            return;
        }
    }
    if (freeForm) {
        page.CurrentColumn = 3;
        page.IndentColumn = 7;
        WriteFreeSheetEvent(fromTemplate ? g.EventTemplate : g.Event, text.EventCounter);
    } else {
        // The indent set here also serves the notes: PrintSheetNotes adds NotesIndent to it for
        // its fill lines.
        page.CurrentColumn = 3;
        page.IndentColumn = 9;
        if (fromTemplate) {
            // Goes in at column 1 because the composed line already contains its own two leading
            // blanks.
            PutText(line, 1, TemplateEventLine());
        } else {
            PutText(line, 1, ComposeFixedSheetEvent(g.Event));
        }
        WriteReportLine();
    }
    if (SectionFlag(sheet::kRecordComments) == '1') {
        // Set anew for each event; the lines are printed only if the event has no notes.
        g.BlankNoteLines = static_cast<std::int16_t>(SectionCount(sheet::kRecordComments));
        PrintSheetNotes();
    } else {
        WriteReportLine();
    }
}

bool SheetPersonBypassed(RecordNumber person, bool ruleB, bool ruleC,
                         const std::function<bool(RecordNumber)>& chosen) {
    return SheetPersonBypassed(person, ruleB, ruleC, chosen, GroupSheets().SectionPrintFlags);
}

bool SheetPersonBypassed(RecordNumber person, bool ruleB, bool ruleC,
                         const std::function<bool(RecordNumber)>& chosen, std::string_view flags) {
    if (!ruleB && !ruleC) return false;
    PersonReadsInPlace reads;
    // The person's own bytes stay at hand while the partner and the children are read.
    PersonScratch own;
    const std::optional<PersonRecordView> read =
        person == 0 ? std::nullopt : reads.Read(person, own);
    // Person 0 or a failed read is not bypassed.
    if (!read) return false;
    const PersonRecordView& p = *read;
    // A record stands in the way only if its section is printed: a medical record under flag '1'
    // keeps the sheet, under '2' it does not. This test comes before both rules and needs no
    // further reads.
    const bool ownRecords = (Flag(flags, sheet::kMedical) == '1' && p.MedicalHead() != 0) ||
                            (Flag(flags, sheet::kEducation) == '1' && p.EducationHead() != 0) ||
                            (Flag(flags, sheet::kOccupation) == '1' && p.OccupationHead() != 0) ||
                            (Flag(flags, sheet::kMilitary) == '1' && p.MilitaryHead() != 0) ||
                            (Flag(flags, sheet::kEvents) == '1' && p.EventsHead() != 0);
    if (ownRecords) return false;
    // A person failing rule B can still pass rule C. Both may replace CurrentFamily, so a caller
    // that needs its own family there must read it again afterwards.
    if (ruleB && ChildShownWithParent(p, reads, chosen, flags)) return true;
    return ruleC && WifeShownWithHusband(p, reads, chosen, flags);
}

std::int32_t CountOwnChildren(RecordNumber person, RecordNumber first) {
    std::int32_t n = 0;
    PersonReadsInPlace reads;
    ChainWalk children(ChainDataset::Persons);
    for (RecordNumber child = first; children.Visit(child);) {
        const std::optional<PersonRecordView> c = reads.Read(child);
        // The children counted so far are still returned, since the links beyond an unreadable
        // child are unknown.
        if (!c) break;
        ++n;
        // The side is chosen anew for each child, so both a mother and a father can be counted.
        // From child 5 leading to 6 and then to 0, the result is 2.
        child =
            SameRecord(c->Mother(), person) ? c->NextSiblingViaMother() : c->NextSiblingViaFather();
    }
    return n;
}

}  // namespace jqv
