// The entry printer of the register report: the person's main paragraph with the parents,
// comments and events, and in full entries the marriage paragraphs and the children list (the
// addresses and other records follow in RegisterEntryRecords.cpp).

#include "reports/RegisterEntry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/LineCells.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterState.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/AddressRecords.h"
#include "store/ChainWalk.h"
#include "store/FamilyPlaces.h"
#include "store/LinkChains.h"
#include "store/MiscRecords.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace regrslot;

using ParentText = RegisterParentText;

const RegisterPersonLine kNoLine;
const ParentText kNoParent;

// The person line of the entry's person, a partner or a child, with the parents' lines: the
// ones the register keeps, else the person's own below (none until they are filled), whose
// texts the strings after them hold.
struct PersonText {
    RecordNumber Id = 0;
    const RegisterPersonLine* Line = &kNoLine;
    const ParentText* Parents[2] = {&kNoParent, &kNoParent};
    RegisterPersonLine OwnLine;
    ParentText OwnParents[2];
    std::string OwnName, OwnLineText, OwnParentItems[2];

    PersonText() = default;
    PersonText(const PersonText&) = delete;
    PersonText& operator=(const PersonText&) = delete;
};

// The items compose puts, composed apart as flowing text that PutFlowing places after the text
// so far as they would stand there put one by one; the text stays until items are composed
// again.
template <class Compose>
std::string_view ComposedItems(const Compose& compose) {
    FlowingText& items = CurrentRegisterEntry().Items;
    items.Clear();
    compose(items);
    return items.Text();
}

// The name of the person id just read into CurrentPerson as its person line shows it: the name
// kept for the person (PartnerLineName), else the name formatted into own.
std::string_view LineName(RecordNumber id, std::string& own) {
    if (const std::string_view* kept = CurrentRegister().PersonNames.Find(id)) return *kept;
    own = FieldText(FormatPersonName(kNameStyleReport), 53);
    return own;
}

// LineName of a partner named in the entry of a spouse's parent, before the partner's own line
// is composed: formatted once while the reads are sound, for that line to take.
std::string_view PartnerLineName(RecordNumber id, std::string& own) {
    RegisterState& r = CurrentRegister();
    if (const std::string_view* kept = r.PersonNames.Find(id)) return *kept;
    const auto damage = ReportedReadDamage();
    own = FieldText(FormatPersonName(kNameStyleReport), 53);
    if (r.PersonNames.Holds(id) && ReportedReadDamage() == damage)
        return r.PersonNames.Keep(id, r.Texts.Keep(own));
    return own;
}

// The age a parent's paragraph shows of the age field FormatVitalEvents filled for the person
// in CurrentPerson: only for dates that give one.
std::string_view ShownAge(std::string_view age) {
    const PersonRecord& p = Store().CurrentPerson;
    return p.DeathYear >= 1 && p.DeathYear <= 9998 && p.BirthYear > 0 ? TrimView(age)
                                                                      : std::string_view();
}

// A parent's items, composed apart (ComposedItems): the ID group, the name, the birth date, and
// the death date with the age, these three as flowing text places them after a blank (as a
// person line's items hold the dates).
std::string_view ParentItems(RecordNumber id, std::string_view name, std::string_view birthDate,
                             std::string_view deathDate, std::string_view age) {
    return ComposedItems([&](FlowingText& w) {
        if (PersonIdsOn()) w.PutAfterBlank(IdGroup(id));
        w.PutAfterBlank(name);
        if (!birthDate.empty()) PutLabelledFlowing(w, kBorn, birthDate);
        if (!deathDate.empty() && deathDate.compare(0, 3, "999") != 0) {
            PutLabelledFlowing(w, kDied, deathDate);
            if (!age.empty()) PutLabelledFlowing(w, kAge, age);
        }
    });
}

// Names the parent (ParentItems). A parent whose own line is kept is named from it: that line
// was composed from the same sound reads this naming makes. Otherwise the parent is read and
// left in CurrentPerson; true when it was.
bool NameParent(ParentText& parent, RecordNumber id) {
    parent = ParentText{};
    if (id == 0) return false;
    const RegisterPersonLine* line = CurrentRegister().PersonLines.Find(id);
    if (line != nullptr && line->ParentParts) {
        const std::string name = FieldText(line->Name(), 52);
        const std::string_view vitals = line->Vitals();
        parent.Id = id;
        parent.Items = ParentItems(id, name, line->BirthDate.In(vitals), line->DeathDate.In(vitals),
                                   std::string_view(line->Age.data(), line->AgeLength));
        return false;
    }
    if (!ReadPersonRecord(id)) return true;
    parent.Id = id;
    std::string own;
    const std::string name = FieldText(line != nullptr ? line->Name() : LineName(id, own), 52);
    std::string birth(12, ' '), none, death(12, ' '), age(3, ' ');
    FormatVitalEvents(birth, none, death, none, age);
    const std::string birthDate = FlowingItem(FlowingVitalDate(birth, VitalDate::Birth));
    const std::string deathDate = FlowingItem(FlowingVitalDate(death, VitalDate::Death));
    parent.Items = ParentItems(id, name, birthDate, deathDate, FlowingItem(ShownAge(age)));
    return true;
}

// The parent as NameParent names it, named once while the reads are sound; true when it read
// the parent, so that the caller reads its own person again.
bool FillParent(const ParentText*& parent, ParentText& own, std::string& ownItems,
                RecordNumber id) {
    RegisterState& r = CurrentRegister();
    if (const ParentText* kept = r.ParentTexts.Find(id)) {
        parent = kept;
        return false;
    }
    const auto damage = ReportedReadDamage();
    const bool read = NameParent(own, id);
    if (r.ParentTexts.Holds(id) && ReportedReadDamage() == damage) {
        parent = &r.ParentTexts.Keep(id, {own.Id, r.Texts.Keep(own.Items)});
    } else {
        ownItems.assign(own.Items);
        own.Items = ownItems;
        parent = &own;
    }
    return read;
}

// The birth and death items of the person in CurrentPerson, composed apart (ComposedItems), as
// the text of a line without its name; for a person with children, with the dates' places in
// them and the age shown of the person as a parent.
RegisterPersonLine VitalItems() {
    RegisterState& r = CurrentRegister();
    std::string& birth = r.BirthField;
    std::string& birthPlace = r.BirthPlaceField;
    std::string& death = r.DeathField;
    std::string& deathPlace = r.DeathPlaceField;
    std::string& age = r.AgeField;
    birth.assign(12, ' ');
    birthPlace.assign(41, ' ');
    death.assign(12, ' ');
    deathPlace.assign(41, ' ');
    const bool parent = Store().CurrentPerson.FirstChild != 0;
    if (parent) {
        age.assign(3, ' ');
    } else {
        age.clear();
    }
    FormatVitalEvents(birth, birthPlace, death, deathPlace, age);
    const std::string birthDate = FlowingVitalDate(birth, VitalDate::Birth);
    const std::string deathDate = FlowingVitalDate(death, VitalDate::Death);
    RegisterPersonLine line;
    const std::string_view shownAge = ShownAge(age);
    line.AgeLength = static_cast<std::uint8_t>(std::min(shownAge.size(), line.Age.size()));
    std::copy_n(shownAge.begin(), line.AgeLength, line.Age.begin());
    bool spansHeld = true;
    line.Text = ComposedItems([&](FlowingText& w) {
        const auto part = [&](int dateSlot, int placeSlot, std::string_view date,
                              std::string_view place, RegisterTextSpan& span) {
            if (date.empty() && place.empty()) return;
            PutLabel(w, dateSlot);
            if (!date.empty()) {
                // The date goes one blank after the label: it stands from the end before that
                // blank on.
                const std::int64_t before = w.End();
                w.PutAfterBlank(date);
                spansHeld = spansHeld && w.End() <= std::numeric_limits<std::uint16_t>::max();
                span = {static_cast<std::uint16_t>(before),
                        static_cast<std::uint16_t>(w.End() - before - 1)};
            }
            if (!place.empty()) PutLabelled(w, placeSlot, place);
        };
        part(kBorn, kBirthPlace, birthDate, TrimView(birthPlace), line.BirthDate);
        part(kDied, kDeathPlace, deathDate, TrimView(deathPlace), line.DeathDate);
    });
    line.ParentParts = parent && spansHeld;
    return line;
}

// FillPerson for the person id just read into CurrentPerson. A line composed from reads that
// reported no damage is kept for the person's later lines, which read the same records.
bool FillReadPerson(PersonText& t, RecordNumber id, bool parents) {
    const RecordNumber father = Store().CurrentPerson.Father;
    const RecordNumber mother = Store().CurrentPerson.Mother;
    t.Id = id;
    RegisterState& r = CurrentRegister();
    const RegisterPersonLine* kept = r.PersonLines.Find(id);
    const auto damage = ReportedReadDamage();
    std::string_view name;
    if (kept != nullptr) {
        t.Line = kept;
    } else {
        name = LineName(id, t.OwnName);
    }
    bool readParent = false;
    if (parents) {
        readParent = FillParent(t.Parents[0], t.OwnParents[0], t.OwnParentItems[0], father);
        readParent =
            FillParent(t.Parents[1], t.OwnParents[1], t.OwnParentItems[1], mother) || readParent;
    }
    if (readParent && !ReadPersonRecord(id)) return false;
    if (kept == nullptr) {
        RegisterPersonLine line = VitalItems();
        line.NameLength = static_cast<std::uint16_t>(name.size());
        if (r.PersonLines.Holds(id) && ReportedReadDamage() == damage) {
            line.Text = r.Texts.Keep(name, line.Text);
            t.Line = &r.PersonLines.Keep(id, line);
        } else {
            t.OwnLineText.assign(name).append(line.Text);
            line.Text = t.OwnLineText;
            t.OwnLine = line;
            t.Line = &t.OwnLine;
        }
    }
    return true;
}

// The person line and, with parents, the parents' lines of a person; the person is left in
// CurrentPerson. False (after the store's message) when the person cannot be read.
bool FillPerson(PersonText& t, RecordNumber id, bool parents) {
    return ReadPersonRecord(id) && FillReadPerson(t, id, parents);
}

// The birth and death items after a name.
void PutVitals(FlowingText& w, const PersonText& t) {
    w.PutFlowing(t.Line->Vitals());
}

// A parent's paragraph: the label, then the ID group, the name, the birth date, and the death
// date with the age.
void WriteParent(int slot, const ParentText& parent, std::int16_t kind) {
    if (parent.Id == 0) return;
    FlowingText& w = EntryProse();
    w.Refer(parent.Id, kind);
    PutLabel(w, slot);
    w.PutFlowing(parent.Items);
    w.Write();
}

RecordNumber OtherSpouse(const FamilyRecord& f, RecordNumber person) {
    return SameRecord(f.FirstSpouse, person) ? f.SecondSpouse : f.FirstSpouse;
}

using MarriageText = RegisterMarriageText;

// The texts of a marriage that is not kept, for the paragraph that shows it.
struct MarriageStrings {
    std::string Date, Place, EndDate, EndPlace;
};

// The marriage data of family, read as f: dates and, from its place record, the places. Kept
// for the family's later marriage paragraphs while the place reads report no damage.
// The data is the kept one, or the texts in fresh when it is not kept.
MarriageText MarriageOf(RecordNumber family, const FamilyRecord& f, MarriageStrings& fresh) {
    RegisterState& r = CurrentRegister();
    KeptValues<MarriageText>& shown = r.MarriageTexts;
    const std::int32_t number = DecodeRecordNumber(family);
    if (const MarriageText* kept = shown.Find(number)) return *kept;
    const auto damage = ReportedReadDamage();
    fresh.Date = FlowingItem(MonthNameDate(f.MarriageMonthDay, f.MarriageYear));
    fresh.EndDate = FlowingItem(MonthNameDate(f.EndMonthDay, f.EndYear));
    const FamilyPlaceTexts places = ReadFamilyPlaces(f.PlaceRecord);
    fresh.Place = FlowingItem(TrimView(places.Marriage));
    fresh.EndPlace = FlowingItem(TrimView(places.End));
    if (ReportedReadDamage() != damage || !shown.Holds(number))
        return {fresh.Date, fresh.Place, fresh.EndDate, fresh.EndPlace};
    KeptTexts& texts = r.Texts;
    const MarriageText kept{texts.Keep(fresh.Date), texts.Keep(fresh.Place),
                            texts.Keep(fresh.EndDate), texts.Keep(fresh.EndPlace)};
    return shown.Keep(number, kept);
}

// The main paragraph, the parents, the comments and the events. False after Esc.
bool PrintMainParagraphs(bool ancestorMode, bool briefMode, const PersonText& person) {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    PageState& page = s.ReportPage;
    const RecordNumber id = person.Id;
    FlowingText& w = EntryProse();
    w.Clear();
    w.Refer(id, regrref::kPerson);
    const bool lineage = !ancestorMode && r.PrintLineage;
    if (lineage) {
        RegisterLineage(LineageStep::Build);
        ReadPersonOrKeep(id);
    }
    std::string number =
        ancestorMode ? AncestorNumberText() : Decimal(std::abs(RegisterValueOf(id)));
    page.RightLimit = page.PrintWidth;
    page.CurrentColumn = 1;
    page.IndentColumn = Clamp16(static_cast<std::int64_t>(number.size()) + 3);
    TextReports().EventBaseColumn = page.IndentColumn;
    number += '.';
    w.Put(number);
    w.Skip(1);
    if (lineage && r.Relationships) RegisterLineage(LineageStep::Print);
    // A brief entry points to the person's register number, 0 when the person has none.
    if (ancestorMode && briefMode) {
        w.Put("(" + Decimal(std::abs(RegisterValueOf(id))) + ")");
        w.Skip(1);
    }
    // An empty name label leaves its place to the next item, without a blank.
    bool direct = LabelWidth(kName) == 0;
    const auto next = [&](std::string_view text) {
        if (direct) {
            w.Put(text);
        } else {
            w.PutAfterBlank(text);
        }
        direct = false;
    };
    PutLabel(w, kName);
    if (PersonIdsOn()) next(IdGroup(id));
    next(person.Line->Name());
    if (lineage && !r.Relationships) RegisterLineage(LineageStep::Print);
    PutVitals(w, person);
    w.Write();
    WriteParent(kFather, *person.Parents[0], regrref::kFather);
    WriteParent(kMother, *person.Parents[1], regrref::kMother);
    // The notes end with their last line written, as the paragraphs do without them.
    if (RegisterFlag(regr::kComments) != '2') {
        PrintRegisterNotes();
    } else {
        WriteReportLine();
    }
    TextReports().NotesChainHead = 0;
    TextReports().SecondNotesChainHead = 0;
    if (RegisterFlag(regr::kEvents) != '2' && TextReports().NextEventId != 0) {
        PrintRegisterEvents(EventPart::Heading);
        ChainWalk events(ChainDataset::Misc);
        while (!AnsweredEsc() && events.Visit(TextReports().NextEventId))
            PrintRegisterEvents(EventPart::Event);
    }
    return !AnsweredEsc();
}

// One marriage paragraph for family, read as f. False after Esc.
bool PrintMarriage(RecordNumber family, const FamilyRecord& f, RecordNumber person) {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    TextReportState& text = TextReports();
    PageState& page = s.ReportPage;
    RegisterEntryState& e = CurrentRegisterEntry();
    const RecordNumber partner = OtherSpouse(f, person);
    if (f.AddressHead > 0) e.AddressList.push_back(f.AddressHead);
    PersonText t;
    RecordNumber partnerNotes = 0;
    if (partner != 0) {
        // A partner who cannot be read leaves the marriage out.
        if (!FillPerson(t, partner, true)) return true;
        partnerNotes = Store().CurrentPerson.NotesHead;
    }
    MarriageStrings fresh;
    const MarriageText m = MarriageOf(family, f, fresh);
    OutputReportLine();
    if (AnsweredEsc()) return false;
    page.CurrentColumn = text.EventBaseColumn;
    page.IndentColumn = text.EventBaseColumn;
    FlowingText& w = EntryProse();
    w.Clear();
    w.Refer(partner, regrref::kPartner);
    PutLabel(w, kMarried);
    w.PutFlowingAfterBlank(m.Date);
    if (!m.Place.empty()) PutLabelledFlowing(w, kMarriagePlace, m.Place);
    if (!m.EndDate.empty()) {
        PutLabelledFlowing(w, kEnded, m.EndDate);
        if (!m.EndPlace.empty()) PutLabelledFlowing(w, kEndPlace, m.EndPlace);
    }
    PutLabel(w, kSpouse);
    if (partner == 0) {
        w.PutAfterBlank("(" + r.UnknownText + ")");
    } else {
        if (RegisterValueOf(partner) != 0 && RereadAncestorRecord(partner)) {
            w.PutAfterBlank("[" + AncestorNumberText() + "]");
        }
        if (PersonIdsOn()) w.PutAfterBlank(IdGroup(partner));
        w.PutAfterBlank(FieldText(t.Line->Name(), 52));
        PutVitals(w, t);
    }
    w.Write();
    WriteParent(kFather, *t.Parents[0], regrref::kPartnerFather);
    WriteParent(kMother, *t.Parents[1], regrref::kPartnerMother);
    const char comments = RegisterFlag(regr::kComments);
    if (comments != '2') {
        text.NotesChainHead = f.NotesHead;
        text.SecondNotesChainHead = comments == '4' ? partnerNotes : RecordNumber{0};
        PrintRegisterNotes();
    }
    text.NotesChainHead = 0;
    text.SecondNotesChainHead = 0;
    return !AnsweredEsc();
}

bool PrintMarriages(RecordNumber person) {
    RegisterState& r = CurrentRegister();
    if (RegisterFlag(regr::kSpouses) == '2') return true;
    // A chain that leads back to a family already printed has no more families to show.
    ChainWalk families(ChainDataset::Misc);
    while (families.Visit(r.NextRegisterFamilyId)) {
        if (!ReadFamilyRecord(r.NextRegisterFamilyId)) {
            // Without the family its next link is unknown; the reversed order goes on below it.
            if (!r.ReverseFamilies) break;
            NextRegisterFamily();
            continue;
        }
        const RecordNumber family = r.NextRegisterFamilyId;
        const FamilyRecord f = Store().CurrentFamily;
        NextRegisterFamily();
        if (!PrintMarriage(family, f, person)) return false;
    }
    return true;
}

// The prefix of a child's line in LineBuffer from EventBaseColumn: in descendant mode "+" for a
// child with an entry (NGSA), the register number and the numeral in the room the number leaves
// (11 less the number's length, at least 4); in ancestor mode the numeral in 7 columns. Then
// the mark of a link that is not natural. The child's text starts after it.
void PutChildPrefix(RecordNumber child, std::int32_t index, bool ancestorMode, char ownMark) {
    SharedState& s = state();
    const RegisterState& r = CurrentRegister();
    PageState& page = s.ReportPage;
    std::string& line = ReportRun().LineBuffer;
    const std::int64_t c0 = TextReports().EventBaseColumn;
    std::int64_t field = c0;
    std::int64_t width = 7;
    if (!ancestorMode) {
        const std::int16_t value = RegisterValueOf(child);
        if (r.NumberAll && value > 0) PutText(line, c0 - 1, "+");
        std::int64_t length = 0;
        if (value != 0) {
            std::string number = Decimal(std::abs(value));
            number += '.';
            PutText(line, c0, number);
            length = static_cast<std::int64_t>(number.size());
        }
        const std::int64_t used = std::max<std::int64_t>(length, 4);
        field = c0 + used;
        width = std::max<std::int64_t>(11 - used, 0);
    }
    const std::string numeral = FormatRomanNumeral(index);
    const auto shown = static_cast<std::size_t>(std::min<std::int64_t>(width, 7));
    PutText(line, field + width - static_cast<std::int64_t>(shown),
            std::string_view(numeral).substr(numeral.size() - shown));
    if (ownMark != ' ') PutText(line, field + width, std::string_view(&ownMark, 1));
    page.CurrentColumn = Clamp16(field + width + 1);
    page.IndentColumn = page.CurrentColumn;
}

// One child of the list: the number prefix, the child's paragraph, the child's partner and
// comments. next becomes the child's next sibling on the person's side. False when the child
// cannot be read (the list ends) or after Esc.
bool PrintChild(RecordNumber child, RecordNumber person, std::int32_t index, bool ancestorMode,
                RecordNumber& next) {
    RegisterState& r = CurrentRegister();
    TextReportState& text = TextReports();
    if (!ReadPersonRecord(child)) return false;
    const PersonRecord& c = Store().CurrentPerson;
    const bool viaMother = SameRecord(c.Mother, person);
    next = NextChildOf(c, person);
    const char ownMark = GetQualifierMark(viaMother ? kMotherLinkMark : kFatherLinkMark);
    const char otherMark = GetQualifierMark(viaMother ? kFatherLinkMark : kMotherLinkMark);
    const RecordNumber other = viaMother ? c.Father : c.Mother;
    // The links the child's lines follow, taken before other persons are read.
    const RecordNumber firstChild = c.FirstChild;
    const RecordNumber firstFamily = c.FirstFamily;
    const RecordNumber notes = c.NotesHead;
    PersonText t;
    if (!FillReadPerson(t, child, false)) return false;
    // A walk of no chain counts nothing.
    const std::int32_t own = firstChild == 0 ? 0 : CountOwnChildren(child, firstChild);
    std::string partnerName;
    RecordNumber partner = 0;
    MarriageStrings fresh;
    MarriageText m;
    bool married = false;
    if (firstFamily != 0 && ReadFamilyRecord(firstFamily)) {
        const FamilyRecord& f = Store().CurrentFamily;
        partner = OtherSpouse(f, child);
        m = MarriageOf(firstFamily, f, fresh);
        married = true;
        if (partner != 0) {
            // A partner already named on a person line, or on a child's line before, is named as
            // there, unread: the name was made from the partner's sound reads.
            const RegisterPersonLine* line = r.PersonLines.Find(partner);
            const std::string_view* named = r.PersonNames.Find(partner);
            if (line != nullptr || named != nullptr) {
                partnerName = FieldText(line != nullptr ? line->Name() : *named, 52);
            } else if (ReadPersonRecord(partner)) {
                std::string own;
                partnerName = FieldText(PartnerLineName(partner, own), 52);
            } else {
                married = false;
            }
        } else {
            partnerName = "(" + r.UnknownText + ")";
        }
    }

    PutChildPrefix(child, index, ancestorMode, ownMark);

    FlowingText& w = EntryProse();
    w.Clear();
    w.Refer(child, regrref::kChild);
    if (r.PrintLineage && RegisterValueOf(child) != 0 && RereadAncestorRecord(child)) {
        w.Put("[" + AncestorNumberText() + "]");
        w.Skip(1);
    }
    if (PersonIdsOn()) {
        std::string group = "(" + Label(kIdLabel) + Decimal(DecodeRecordNumber(child));
        if (other != 0) group += Label(kOtherParentLabel) + Decimal(DecodeRecordNumber(other));
        if (otherMark != ' ') group += otherMark;
        w.Put(group + ")");
        w.Skip(1);
    }
    w.Put(t.Line->Name());
    PutVitals(w, t);
    if (own > 0) {
        w.Put(",");
        w.PutAfterBlank(Decimal(own));
        PutLabelAfterBlank(w, own < 2 ? kChildWord : kChildrenWord);
    }
    w.Write();
    if (married) {
        w.Refer(partner, regrref::kChildPartner);
        PutLabel(w, kChildSpouse);
        if (PersonIdsOn() && partner != 0) w.PutAfterBlank(IdGroup(partner));
        w.PutAfterBlank(partnerName);
        if (!m.Date.empty()) {
            PutLabelledFlowing(w, kChildMarried, m.Date);
            if (!m.Place.empty()) PutLabelledFlowing(w, kMarriagePlace, m.Place);
        }
        w.Write();
    }
    if (RegisterFlag(regr::kChildComments) != '2') {
        text.NotesChainHead = notes;
        text.SecondNotesChainHead = 0;
        PrintRegisterNotes();
    } else {
        WriteReportLine();
    }
    text.NotesChainHead = 0;
    return !AnsweredEsc();
}

bool PrintChildren(RecordNumber person, RecordNumber firstChild, bool ancestorMode) {
    if (RegisterFlag(regr::kChildren) == '2' || firstChild == 0) return true;
    OutputReportLine();
    if (AnsweredEsc()) return false;
    PutText(ReportRun().LineBuffer, TextReports().EventBaseColumn, Label(kChildrenHeading));
    WriteReportLine();
    if (AnsweredEsc()) return false;
    // The list numbers the children of the person the entry read (a person whose own id is
    // another's numbers those of the other's chain); the lineages step from the children with
    // entries of their own.
    const bool listOfEntry = DecodeRecordNumber(person) == CurrentRegister().RegisterPerson;
    RecordNumber child = firstChild;
    ChainWalk children(ChainDataset::Persons);
    for (std::int32_t index = 1; children.Visit(child); ++index) {
        if (listOfEntry && RegisterValueOf(DecodeRecordNumber(child)) > 0)
            KeepListedChildNumber(person, child, index);
        RecordNumber next = 0;
        if (!PrintChild(child, person, index, ancestorMode, next)) return !AnsweredEsc();
        child = next;
    }
    return true;
}

}  // namespace

void PrintRegisterEntry(bool ancestorMode, bool briefMode) {
    RegisterState& r = CurrentRegister();
    RegisterEntryState& e = CurrentRegisterEntry();
    TextReportState& text = TextReports();
    const RecordNumber id = r.RegisterPerson;
    if (!ReadPersonRecord(id)) return;
    const PersonRecord& p = Store().CurrentPerson;
    // The links the entry follows, taken before other persons are read.
    const RecordNumber own = p.OwnId;
    const RecordNumber firstChild = p.FirstChild;
    const RecordNumber notes = p.NotesHead;
    const RecordNumber events = p.EventsHead;
    e.AddressList.clear();
    if (p.AddressHead > 0) e.AddressList.push_back(p.AddressHead);
    e.RecordHeads = {p.MedicalHead, p.EducationHead, p.OccupationHead, p.MilitaryHead};
    text.NotesChainHead = notes;
    text.SecondNotesChainHead = 0;
    StackRegisterFamilies();
    text.NextEventId = events;
    PersonText person;
    if (!FillReadPerson(person, id, true)) return;
    text.NotesChainHead = notes;
    if (!PrintMainParagraphs(ancestorMode, briefMode, person) || briefMode) return;
    if (!PrintMarriages(id)) return;
    if (!PrintChildren(own, firstChild, ancestorMode)) return;
    if (!PrintRegisterAddresses()) return;
    if (!PrintRegisterRecords()) return;
    // A record's last line is still pending: end it here, or the report's end would lose it.
    WriteReportLine();
}

}  // namespace jqv
