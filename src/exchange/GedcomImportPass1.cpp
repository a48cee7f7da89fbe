#include "exchange/GedcomImportPass1.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomImportTally.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"

namespace jqv {

namespace {

const std::int16_t kI001 = GedcomSlot("I001");
const std::int16_t kI040 = GedcomSlot("I040");
const std::int16_t kI041 = GedcomSlot("I041");
const std::int16_t kI044 = GedcomSlot("I044");
const std::int16_t kI045 = GedcomSlot("I045");
const std::int16_t kFatherAdoption = GedcomSlot(kGedcomFatherAdoptionKey);
const std::int16_t kMotherAdoption = GedcomSlot(kGedcomMotherAdoptionKey);
const std::int16_t kI049 = GedcomSlot("I049");
const std::int16_t kI050 = GedcomSlot("I050");
const std::int16_t kI051 = GedcomSlot("I051");
const std::int16_t kI052 = GedcomSlot("I052");
const std::int16_t kI053 = GedcomSlot("I053");
const std::int16_t kI054 = GedcomSlot("I054");
const std::int16_t kF010 = GedcomSlot("F010");
const std::int16_t kF011 = GedcomSlot("F011");
const std::int16_t kF012 = GedcomSlot("F012");
const std::int16_t kF015 = GedcomSlot("F015");
const std::int16_t kF030 = GedcomSlot("F030");
const std::int16_t kF031 = GedcomSlot("F031");
const std::int16_t kF040 = GedcomSlot("F040");
const std::int16_t kF041 = GedcomSlot("F041");
const std::int16_t kF042 = GedcomSlot("F042");

constexpr std::uint8_t kFatherMark = 1;
constexpr std::uint8_t kFatherDoubt = 2;
constexpr std::uint8_t kMotherMark = 4;
constexpr std::uint8_t kMotherDoubt = 8;
constexpr std::int16_t kHusbandLineTaken = 1;
constexpr std::int16_t kWifeLineTaken = 2;

// The qualifier bits an adoption value names: its first four characters.
std::uint8_t AdoptionBits(std::string_view value) {
    const std::string_view head = value.substr(0, 4);
    if (head == "HUSB" || head == "FATH") return kFatherMark;
    if (head == "WIFE" || head == "MOTH") return kMotherMark;
    if (head == "BOTH") return kFatherMark | kMotherMark;
    return 0;
}

enum class Mode {
    None,
    NoteRecord,
    Person,
    PersonAfterFams,
    PersonAfterFamc,
    PersonAdoption,
    Family,
    HusbandBlock,
    WifeBlock
};

// The first characters of the tags a person's line can link or mark with: a line whose tag
// starts with another is passed at that character, without asking each tag in turn. The table
// does not change within the pass.
class LinkTagHeads {
public:
    LinkTagHeads() {
        const GedcomModuleState& g = Gedcom();
        for (const std::int16_t slot :
             {kI001, kI040, kI041, kI044, kI045, kFatherAdoption, kMotherAdoption, kI049, kI050,
              kI051, kI052, kI053, kI054}) {
            const std::string& tag = g.GedcomTagTable[static_cast<std::size_t>(slot)];
            // An empty cell would match an empty tag field: then every line is asked.
            if (tag.empty()) heads_.fill(true);
            if (!tag.empty()) Add(tag.front());
        }
        Add('P');  // a pedigree line (PEDI)
    }
    bool MayLink() const {
        const std::string& tag = Gedcom().GedcomLineTag;
        return tag.empty() || heads_[static_cast<unsigned char>(tag.front())];
    }

private:
    void Add(char c) { heads_[static_cast<unsigned char>(c)] = true; }
    std::array<bool, 256> heads_{};
};

class Pass1 {
public:
    explicit Pass1(GedcomImportRun& run) : run_(run), g_(Gedcom()), tally_(run) {}

    void Run() {
        const SharedState& s = state();
        while (!GedcomTagIs(g_, kGedcomTrailerSlot)) {
            if (g_.GedcomLineNoLevel) {
                // Text broken off a line ends no record; pass 2 lists it.
            } else if (g_.GedcomLineLevel == 0) {
                RecordLine();
            } else {
                tally_.Line();
                RecordBodyLine();
            }
            if (g_.GedcomEndFlag != 0 || GedcomEscAnswered(s)) break;
            ReadGedcomLine();
            if (s.LastStatus != -1) break;
        }
        CloseRecord();
        tally_.Finish();
    }

private:
    // A line of level 1 or deeper. Lines of no record are counted once, by pass 2, which
    // skips them too.
    void RecordBodyLine() {
        if (mode_ == Mode::None) return;
        if (mode_ == Mode::NoteRecord)
            NoteRecordLine();
        else if (person_)
            PersonLine();
        else
            FamilyLine();
    }

    std::int16_t PersonPointer() { return Numbered(run_.PersonXrefs, g_.GedcomLinePointerText); }
    std::int16_t FamilyPointer() { return Numbered(run_.FamilyXrefs, g_.GedcomLinePointerText); }

    // A pointer past the last number links nowhere, and its line is logged.
    static std::int16_t Numbered(GedcomXrefNumbers& numbers, std::string_view text) {
        const std::int16_t n = numbers.Number(text);
        if (n == 0 && !text.empty()) SkipGedcomLine();
        return n;
    }

    void RecordLine() {
        const bool indi = GedcomTagIs(g_, kGedcomIndiSlot);
        const bool fam = GedcomTagIs(g_, kGedcomFamSlot);
        // A record that is not imported is skipped, and logged, by pass 2 alone.
        const std::int16_t xref = indi  ? run_.PersonXrefs.Number(g_.GedcomLineXrefText)
                                  : fam ? run_.FamilyXrefs.Number(g_.GedcomLineXrefText)
                                        : 0;
        if (xref <= 0) {
            CloseRecord();
            tally_.StartRecord(GedcomRoomTally::Record::None);
            if (!indi && !fam) OpenNoteRecord();
            return;
        }
        CloseRecord();
        std::vector<std::int16_t>& map = indi ? run_.PersonXrefMap : run_.FamilyXrefMap;
        GrowXrefMap(map, xref);
        std::int16_t& entry = map[static_cast<std::size_t>(xref)];
        const bool families = GedcomImportOption(2);
        if (entry != 0) {
            // A further record of a cross-reference read before: its lines are skipped here,
            // and pass 2 lists the record as not imported.
            mode_ = Mode::None;
            tally_.StartRecord(GedcomRoomTally::Record::None);
            return;
        }
        tally_.StartRecord(indi       ? GedcomRoomTally::Record::Person
                           : families ? GedcomRoomTally::Record::Family
                                      : GedcomRoomTally::Record::None);
        std::int16_t& numbered = indi ? run_.PersonsNumbered : run_.FamiliesNumbered;
        entry = ++numbered;
        (indi ? run_.PersonXrefOfSequence : run_.FamilyXrefOfSequence).push_back(xref);
        sequence_ = entry;
        person_ = indi;
        if (indi) {
            personRecord_ = PersonPointerRecord{};
            personRecord_.Person = xref;
            mode_ = Mode::Person;
        } else {
            familyRecord_ = FamilyPointerRecord{};
            run_.FamilyChildren.resize(static_cast<std::size_t>(entry) + 1);
            mode_ = Mode::Family;
        }
    }

    // A level-0 NOTE record keeps its text for the NOTE lines that point at it; pass 2 skips
    // its lines when none does.
    void OpenNoteRecord() {
        if (g_.GedcomLineXrefText.empty() || !GedcomNoteStartTag()) return;
        notePieces_ = &run_.NoteRecords[std::string(g_.GedcomLineXrefText)];
        notePieces_->clear();
        notePieces_->push_back({GedcomNoteJoin::Start, std::string(g_.GedcomLineFullValue)});
        mode_ = Mode::NoteRecord;
    }

    void NoteRecordLine() {
        if (g_.GedcomLineLevel != 1) return;
        const GedcomNoteJoin join = GedcomContinuationJoin();
        if (join == GedcomNoteJoin::Start) return;
        notePieces_->push_back({join, std::string(g_.GedcomLineFullValue)});
    }

    void CloseRecord() {
        if (mode_ == Mode::NoteRecord) {
            mode_ = Mode::None;
            notePieces_ = nullptr;
            return;
        }
        if (mode_ == Mode::None || sequence_ == 0) return;
        if (person_)
            WritePersonPointerRecord(sequence_, personRecord_);
        else
            WriteFamilyPointerRecord(sequence_, familyRecord_);
        sequence_ = 0;
        mode_ = Mode::None;
    }

    // A link line sets its field only when it holds a pointer.
    void LinkPerson(std::int16_t& field) {
        if (GedcomLineHasPointer()) field = PersonPointer();
    }
    void LinkFamily(std::int16_t& field) {
        if (GedcomLineHasPointer()) field = FamilyPointer();
    }

    // The lines of a person: the links stand at level 1, or at level 2 under the level-1 line
    // that opens their block (PAF 2.0's family and sibling blocks); elsewhere the same tags link
    // nothing.
    void PersonLine() {
        const std::int16_t dialect = g_.GedcomDialect;
        const bool top = g_.GedcomLineLevel == 1;
        const bool under = g_.GedcomLineLevel == 2;
        PersonPointerRecord& p = personRecord_;
        if (top) mode_ = Mode::Person;
        if (!linkHeads_.MayLink()) return;
        if (top && GedcomTagIs(g_, kI044) && (dialect == 1 || dialect == 2) &&
            GedcomLineHasPointer())
            run_.ChildFamilyLines.push_back({p.Person, FamilyPointer()});
        if (GedcomTagIs(g_, kI040)) {
            if (top && dialect == 3) mode_ = Mode::PersonAfterFams;
        } else if (GedcomTagIs(g_, kI044)) {
            if (top && (dialect == 1 || dialect == 3)) mode_ = Mode::PersonAfterFamc;
            if (under && mode_ == Mode::PersonAdoption && GedcomLineHasPointer())
                run_.ChildFamilyLines.push_back({p.Person, FamilyPointer(), 0, false, false});
        } else if (GedcomTagIs(g_, kI001)) {
            if (under && dialect == 3 && mode_ == Mode::PersonAfterFams) LinkFamily(p.SpouseFamily);
        } else if (GedcomTagIs(g_, kI041)) {
            if (top) LinkFamily(p.SpouseFamily);
        } else if (GedcomTagIs(g_, kI045)) {
            AdoptionLine(top);
        } else if (GedcomLineTagView() == "PEDI") {
            if (under) Pedigree();
        } else if (GedcomTagIs(g_, kFatherAdoption)) {
            p.QualifierBits |= kFatherMark;
        } else if (GedcomTagIs(g_, kMotherAdoption)) {
            p.QualifierBits |= kMotherMark;
        } else if (GedcomTagIs(g_, kI049)) {
            if (under && GedcomLineHasPointer())
                p.NextSiblingViaFather = p.NextSiblingViaMother = PersonPointer();
        } else if (top) {
            PersonTopLink(p);
        }
    }

    // The family line the lines under the current level-1 line of the person belong to: the
    // person's last FAMC line, or the family of its adoption event; none elsewhere.
    GedcomChildFamilyLine* FamilyLineAbove() {
        if (mode_ != Mode::PersonAfterFamc && mode_ != Mode::PersonAdoption) return nullptr;
        if (run_.ChildFamilyLines.empty()) return nullptr;
        GedcomChildFamilyLine& line = run_.ChildFamilyLines.back();
        if (line.Child != personRecord_.Person || line.Links != (mode_ == Mode::PersonAfterFamc))
            return nullptr;
        return &line;
    }

    // An adoption line: at level 1 it opens an adoption event; under a FAMC line (the older
    // form), or under the FAMC line of an adoption event, it marks the parents who adopted in
    // that family.
    void AdoptionLine(bool top) {
        if (top) {
            // An adoption event that names the parents on its own line marks the person.
            personRecord_.QualifierBits |= AdoptionBits(g_.GedcomLineValue);
            mode_ = Mode::PersonAdoption;
            return;
        }
        const std::int16_t level = g_.GedcomLineLevel;
        GedcomChildFamilyLine* line = FamilyLineAbove();
        if (line != nullptr && level == (line->Links ? 2 : 3))
            line->Adoption |= AdoptionBits(g_.GedcomLineValue);
    }

    // The pedigree of a FAMC line (GEDCOM 5.5.1): adopted marks both parents, birth makes the
    // family the one that gives the child its parents.
    void Pedigree() {
        GedcomChildFamilyLine* line = FamilyLineAbove();
        if (line == nullptr || !line->Links) return;
        const std::string value = UpperAscii(Trim(g_.GedcomLineValue));
        if (value == "ADOPTED") line->Adoption |= kFatherMark | kMotherMark;
        if (value == "BIRTH") line->Birth = true;
    }

    // The parent, child and sibling lines of the own dialects.
    void PersonTopLink(PersonPointerRecord& p) {
        if (GedcomTagIs(g_, kI050)) {
            LinkPerson(p.FirstChild);
        } else if (GedcomTagIs(g_, kI051)) {
            LinkPerson(p.Father);
            p.QualifierBits |= SuffixBits(kFatherMark, kFatherDoubt);
        } else if (GedcomTagIs(g_, kI052)) {
            LinkPerson(p.NextSiblingViaFather);
        } else if (GedcomTagIs(g_, kI053)) {
            LinkPerson(p.Mother);
            p.QualifierBits |= SuffixBits(kMotherMark, kMotherDoubt);
        } else if (GedcomTagIs(g_, kI054)) {
            LinkPerson(p.NextSiblingViaMother);
        }
    }

    // The adoption lines of the parents: in dialect 3 (PAF 2.0) the husband's adoption line
    // (I047) marks the father and the wife's (I046) the mother, as the export writes them; in
    // the other dialects I046 marks the father and I047 the mother.
    std::uint8_t SuffixBits(std::uint8_t mark, std::uint8_t doubt) const {
        if (g_.GedcomPointerSuffix == "*") return mark;
        if (g_.GedcomPointerSuffix == "?") return doubt;
        return 0;
    }

    // Where a family's line stands: at level 1 (Top) or 2 (Under), in a PAF 2.0 file or not.
    struct FamilyLineLevel {
        bool Paf20 = false;
        bool Top = false;
        bool Under = false;
    };

    // The lines of a family: spouses, children and next families at level 1, or in PAF 2.0 at
    // level 2 under the spouse or child line; the same tags elsewhere (a HUSB line with the
    // husband's age under a marriage) link nothing.
    void FamilyLine() {
        const FamilyLineLevel at{g_.GedcomDialect == 3, g_.GedcomLineLevel == 1,
                                 g_.GedcomLineLevel == 2};
        if (at.Top) mode_ = Mode::Family;
        if (SpouseLine(at) || NextFamilyLine(at) || ChildLine(at)) return;
        if (at.Under && !at.Paf20) ChildTieLine();
    }

    // The spouse lines; in PAF 2.0 the spouse line opens a block whose level 2 lines give the
    // spouse and the spouse's next family. False for another tag.
    bool SpouseLine(const FamilyLineLevel& at) {
        FamilyPointerRecord& f = familyRecord_;
        // A family keeps its first husband and its first wife.
        if (GedcomTagIs(g_, kF010)) {
            if (at.Top && at.Paf20) mode_ = Mode::HusbandBlock;
            if (at.Top && !at.Paf20 && f.Husband == 0) LinkPerson(f.Husband);
        } else if (GedcomTagIs(g_, kF015)) {
            if (at.Top && at.Paf20) mode_ = Mode::WifeBlock;
            if (at.Top && !at.Paf20 && f.Wife == 0) LinkPerson(f.Wife);
        } else {
            return SpouseBlockLine(at);
        }
        return true;
    }

    bool SpouseBlockLine(const FamilyLineLevel& at) {
        FamilyPointerRecord& f = familyRecord_;
        const bool husbandBlock = mode_ == Mode::HusbandBlock;
        const bool inSpouseBlock =
            at.Under && at.Paf20 && (husbandBlock || mode_ == Mode::WifeBlock);
        if (GedcomTagIs(g_, kF011)) {
            if (inSpouseBlock) LinkPerson(husbandBlock ? f.Husband : f.Wife);
        } else if (GedcomTagIs(g_, kF012)) {
            if (inSpouseBlock) LinkFamily(husbandBlock ? f.HusbandNextFamily : f.WifeNextFamily);
        } else {
            return false;
        }
        return true;
    }

    // The husband's and the wife's next family at level 1. False for another tag.
    bool NextFamilyLine(const FamilyLineLevel& at) {
        FamilyPointerRecord& f = familyRecord_;
        if (GedcomTagIs(g_, kF030)) {
            if (at.Top) LinkFamily(f.HusbandNextFamily);
        } else if (GedcomTagIs(g_, kF031)) {
            if (at.Top) LinkFamily(f.WifeNextFamily);
        } else {
            return false;
        }
        return true;
    }

    // The child lines, the PAF 2.0 first child under its line and the adoption of the child
    // listed last. False for another tag.
    bool ChildLine(const FamilyLineLevel& at) {
        if (GedcomTagIs(g_, kF040)) {
            if (at.Top && !at.Paf20 && GedcomLineHasPointer())
                Children().push_back({PersonPointer(), 0});
        } else if (GedcomTagIs(g_, kF041)) {
            if (at.Under) LinkPerson(familyRecord_.FirstChild);
        } else if (GedcomTagIs(g_, kF042)) {
            if (at.Under && !at.Paf20 && !Children().empty())
                Children().back().Adoption |= AdoptionBits(g_.GedcomLineValue);
        } else {
            return false;
        }
        return true;
    }

    // A _FREL or _MREL line under the child listed last that says the child is adopted by that
    // parent.
    void ChildTieLine() {
        if (mode_ != Mode::Family || Children().empty() ||
            GedcomChildTieOfLine() != GedcomChildTie::Adopted)
            return;
        const bool father = GedcomLineTagView() == "_FRE";
        Children().back().Adoption |= father ? kFatherMark : kMotherMark;
    }

    std::vector<GedcomChildLine>& Children() {
        return run_.FamilyChildren[static_cast<std::size_t>(sequence_)];
    }

    GedcomImportRun& run_;
    GedcomModuleState& g_;
    GedcomRoomTally tally_;
    const LinkTagHeads linkHeads_;
    Mode mode_ = Mode::None;
    bool person_ = false;
    std::int16_t sequence_ = 0;
    std::vector<GedcomNotePiece>* notePieces_ = nullptr;
    PersonPointerRecord personRecord_;
    FamilyPointerRecord familyRecord_;
};

// The children of each family in the order of its child lines: the family's first child is
// the last one listed, and each child points back to the one listed before it through the
// parent the family has, as the link passes expect.
void LinkFamilyChildren(GedcomImportRun& run) {
    for (std::int16_t s = 1; s <= run.FamiliesNumbered; ++s) {
        const std::vector<GedcomChildLine>& children =
            run.FamilyChildren[static_cast<std::size_t>(s)];
        if (children.empty()) continue;
        FamilyPointerRecord family = ReadFamilyPointerRecord(s);
        std::int16_t previous = 0;
        for (const GedcomChildLine& line : children) {
            const std::int16_t child = MappedSequence(run.PersonXrefMap, line.Child);
            if (child != 0) {
                PersonPointerRecord record = ReadPersonPointerRecord(child);
                if (family.Husband != 0) record.NextSiblingViaFather = previous;
                if (family.Wife != 0) record.NextSiblingViaMother = previous;
                WritePersonPointerRecord(child, record);
            }
            family.FirstChild = line.Child;
            previous = line.Child;
        }
        WriteFamilyPointerRecord(s, family);
    }
}

}  // namespace

void RunGedcomPass1(GedcomImportRun& run) {
    run.FamilyChildren.assign(1, {});
    run.PersonXrefOfSequence.assign(1, 0);
    run.FamilyXrefOfSequence.assign(1, 0);
    run.NoteRecords.clear();
    run.NoteRecordsTaken.clear();
    run.ChildFamilyLines.clear();
    Pass1(run).Run();
    run.FamilyRecordMap.assign(static_cast<std::size_t>(run.FamiliesNumbered) + 1, 0);
    LinkFamilyChildren(run);
}

GedcomChildTie GedcomChildTieOfLine() {
    // The tag is wider than the tag field, so it is read from the line as written.
    const GedcomModuleState& g = Gedcom();
    std::string_view text = TrimView(g.GedcomLineText);
    const std::size_t afterLevel = text.find(' ');
    if (g.GedcomLineXref != 0 || afterLevel == std::string_view::npos) return GedcomChildTie::None;
    const std::string_view tag = text.substr(afterLevel + 1, 6);
    if (tag != "_FREL " && tag != "_MREL ") return GedcomChildTie::None;
    const std::string value = UpperAscii(Trim(Gedcom().GedcomLineValue));
    if (value == "ADOPTED") return GedcomChildTie::Adopted;
    if (value == "NATURAL" || value == "BIRTH" || value == "BIOLOGICAL")
        return GedcomChildTie::Birth;
    return GedcomChildTie::Other;
}

bool LinkGedcomSpouseFamily(const GedcomImportRun& run, std::int16_t personSequence) {
    const GedcomModuleState& g = Gedcom();
    PersonPointerRecord person = ReadPersonPointerRecord(personSequence);
    const std::int16_t familyXref = run.FamilyXrefs.Find(g.GedcomLinePointerText);
    const std::int16_t familySequence = MappedSequence(run.FamilyXrefMap, familyXref);
    if (familySequence == 0) return true;
    FamilyPointerRecord family = ReadFamilyPointerRecord(familySequence);
    if (family.Husband != person.Person && family.Wife != person.Person) return false;
    if (family.Husband == person.Person && (family.LinkMarks & kHusbandLineTaken) == 0) {
        if (family.HusbandNextFamily == 0) {
            family.HusbandNextFamily = person.SpouseFamily;
            person.SpouseFamily = familyXref;
            family.LinkMarks |= kHusbandLineTaken;
        }
    } else if (family.Wife == person.Person && (family.LinkMarks & kWifeLineTaken) == 0) {
        if (family.WifeNextFamily == 0) {
            family.WifeNextFamily = person.SpouseFamily;
            person.SpouseFamily = familyXref;
            family.LinkMarks |= kWifeLineTaken;
        }
    }
    WriteFamilyPointerRecord(familySequence, family);
    WritePersonPointerRecord(personSequence, person);
    return true;
}

}  // namespace jqv
