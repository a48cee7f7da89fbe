#include "exchange/GedcomImportPass1.h"

#include <algorithm>
#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomProgram.h"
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

// The tags of the lines that pass 2 may turn into misc or address records, for the tally.
const std::int16_t kE000 = GedcomSlot("E000");
const std::int16_t kE006 = GedcomSlot("E006");
const std::int16_t kI025 = GedcomSlot("I025");
const std::int16_t kI035 = GedcomSlot("I035");
const std::int16_t kF024 = GedcomSlot("F024");
const std::int16_t kF029 = GedcomSlot("F029");
const std::int16_t kA010 = GedcomSlot("A010");
const std::int16_t kNoteStarts[4] = {GedcomSlot("N000"), GedcomSlot("X105"), GedcomSlot("A018"),
                                     GedcomSlot("F090")};
const std::int16_t kNoteContinuations[4] = {GedcomSlot("N001"), GedcomSlot("X106"),
                                            GedcomSlot("A019"), GedcomSlot("F091")};
struct ItemSlot {
    std::int16_t Slot;
    int Option;
};
const ItemSlot kItemSlots[] = {{GedcomSlot("X120"), 3},
                               {GedcomSlot("X130"), 4},
                               {GedcomSlot("X140"), 5},
                               {GedcomSlot("X150"), 6}};

constexpr std::int32_t kNoteLineWidth = 38;
constexpr std::int32_t kLongestShortPlace = 23;
constexpr std::int32_t kLabelRoom = 8;  // "Married:" in front of a place moved into a note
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

bool StartsEventTag(const std::string& tag) {
    const std::string head = tag.substr(0, 3);
    for (const GedcomTagEvent& event : kGedcomTagEvents) {
        if (head == event.Head) return true;
    }
    return false;
}

enum class Mode {
    None,
    NoteRecord,
    Person,
    PersonAfterFams,
    PersonAfterFamc,
    Family,
    HusbandBlock,
    WifeBlock
};

class Pass1 {
public:
    explicit Pass1(GedcomImportRun& run) : run_(run), g_(state().Gedcom) {}

    void Run() {
        while (!GedcomTagIs(kGedcomTrailerSlot)) {
            if (g_.GedcomLineLevel == 0) {
                RecordLine();
            } else if (mode_ == Mode::None) {
                SkipGedcomLine();
            } else if (mode_ == Mode::NoteRecord) {
                NoteRecordLine();
            } else {
                Tally();
                if (person_)
                    PersonLine();
                else
                    FamilyLine();
            }
            if (g_.GedcomEndFlag != 0 || GedcomEscAnswered()) break;
            ReadGedcomLine();
            if (state().LastStatus != -1) break;
        }
        CloseRecord();
    }

private:
    std::int16_t PersonPointer() { return Numbered(run_.PersonXrefs, g_.GedcomLinePointerText); }
    std::int16_t FamilyPointer() { return Numbered(run_.FamilyXrefs, g_.GedcomLinePointerText); }

    // A text past the last number links nowhere, and its line is logged.
    static std::int16_t Numbered(GedcomXrefNumbers& numbers, std::string_view text) {
        const std::int16_t n = numbers.Number(text);
        if (n == 0 && !text.empty()) SkipGedcomLine();
        return n;
    }

    void RecordLine() {
        const bool indi = GedcomTagIs(kGedcomIndiSlot);
        const bool fam = GedcomTagIs(kGedcomFamSlot);
        const std::int16_t xref = indi  ? Numbered(run_.PersonXrefs, g_.GedcomLineXrefText)
                                  : fam ? Numbered(run_.FamilyXrefs, g_.GedcomLineXrefText)
                                        : 0;
        if (xref <= 0) {
            SkipGedcomLine();
            CloseRecord();
            if (!indi && !fam) OpenNoteRecord();
            return;
        }
        CloseRecord();
        std::vector<std::int16_t>& map = indi ? run_.PersonXrefMap : run_.FamilyXrefMap;
        GrowXrefMap(map, xref);
        std::int16_t& entry = map[static_cast<std::size_t>(xref)];
        if (entry != 0) {
            mode_ = Mode::None;  // a duplicate: its lines are skipped
            SkipGedcomLine();
            return;
        }
        std::int16_t& numbered = indi ? run_.PersonsNumbered : run_.FamiliesNumbered;
        entry = ++numbered;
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
            if (GedcomImportOption(2)) ++run_.MiscRecordsNeeded;
        }
    }

    // A level-0 NOTE record keeps its text for the NOTE lines that point at it; its lines are
    // still skipped in both passes.
    void OpenNoteRecord() {
        if (g_.GedcomLineXrefText.empty() || !IsNoteTag(kNoteStarts)) return;
        notePieces_ = &run_.NoteRecords[std::string(g_.GedcomLineXrefText)];
        notePieces_->clear();
        notePieces_->push_back({GedcomNoteJoin::Start, std::string(g_.GedcomLineFullValue)});
        noteRecordChars_ = static_cast<std::int32_t>(notePieces_->back().Text.size());
        mode_ = Mode::NoteRecord;
    }

    void NoteRecordLine() {
        SkipGedcomLine();
        if (g_.GedcomLineLevel != 1) return;
        const GedcomNoteJoin join = GedcomContinuationJoin();
        if (join == GedcomNoteJoin::Start) return;
        notePieces_->push_back({join, std::string(g_.GedcomLineFullValue)});
        noteRecordChars_ += static_cast<std::int32_t>(notePieces_->back().Text.size()) + 1;
    }

    void CloseRecord() {
        if (mode_ == Mode::NoteRecord) {
            if (GedcomImportOption(8))
                run_.MiscRecordsNeeded += noteRecordChars_ / kNoteLineWidth + 1;
            mode_ = Mode::None;
            notePieces_ = nullptr;
            return;
        }
        CloseNote();
        TallyPlaces();
        if (mode_ == Mode::None || sequence_ == 0) return;
        if (person_)
            WritePersonPointerRecord(sequence_, personRecord_);
        else
            WriteFamilyPointerRecord(sequence_, familyRecord_);
        sequence_ = 0;
        mode_ = Mode::None;
    }

    void PersonLine() {
        const std::int16_t dialect = g_.GedcomDialect;
        PersonPointerRecord& p = personRecord_;
        if (GedcomTagIs(kI044) && (dialect == 1 || dialect == 2) &&
            !g_.GedcomLinePointerText.empty())
            run_.ChildFamilyLines.emplace_back(p.Person, FamilyPointer());
        if (GedcomTagIs(kI040) && dialect == 3) {
            mode_ = Mode::PersonAfterFams;
        } else if (GedcomTagIs(kI044) && (dialect == 1 || dialect == 3)) {
            mode_ = Mode::PersonAfterFamc;
        } else if (GedcomTagIs(kI001)) {
            if (dialect == 3 && mode_ == Mode::PersonAfterFams) p.SpouseFamily = FamilyPointer();
        } else if (GedcomTagIs(kI041)) {
            p.SpouseFamily = FamilyPointer();
        } else if (GedcomTagIs(kI045)) {
            p.QualifierBits |= AdoptionBits(g_.GedcomLineValue);
        } else if (GedcomTagIs(kFatherAdoption)) {
            p.QualifierBits |= kFatherMark;
        } else if (GedcomTagIs(kMotherAdoption)) {
            p.QualifierBits |= kMotherMark;
        } else if (GedcomTagIs(kI049)) {
            p.NextSiblingViaFather = p.NextSiblingViaMother = PersonPointer();
        } else if (GedcomTagIs(kI050)) {
            p.FirstChild = PersonPointer();
        } else if (GedcomTagIs(kI051)) {
            p.Father = PersonPointer();
            p.QualifierBits |= SuffixBits(kFatherMark, kFatherDoubt);
        } else if (GedcomTagIs(kI052)) {
            p.NextSiblingViaFather = PersonPointer();
        } else if (GedcomTagIs(kI053)) {
            p.Mother = PersonPointer();
            p.QualifierBits |= SuffixBits(kMotherMark, kMotherDoubt);
        } else if (GedcomTagIs(kI054)) {
            p.NextSiblingViaMother = PersonPointer();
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

    void FamilyLine() {
        FamilyPointerRecord& f = familyRecord_;
        const bool paf20 = g_.GedcomDialect == 3;
        if (GedcomTagIs(kF010)) {
            if (paf20)
                mode_ = Mode::HusbandBlock;
            else
                f.Husband = PersonPointer();
        } else if (GedcomTagIs(kF015)) {
            if (paf20)
                mode_ = Mode::WifeBlock;
            else
                f.Wife = PersonPointer();
        } else if (GedcomTagIs(kF011)) {
            (paf20 && mode_ == Mode::HusbandBlock ? f.Husband : f.Wife) = PersonPointer();
        } else if (GedcomTagIs(kF012)) {
            (paf20 && mode_ == Mode::HusbandBlock ? f.HusbandNextFamily : f.WifeNextFamily) =
                FamilyPointer();
        } else if (GedcomTagIs(kF030)) {
            f.HusbandNextFamily = FamilyPointer();
        } else if (GedcomTagIs(kF031)) {
            f.WifeNextFamily = FamilyPointer();
        } else if (GedcomTagIs(kF040)) {
            if (!paf20) Children().push_back({PersonPointer(), 0});
        } else if (GedcomTagIs(kF041)) {
            f.FirstChild = PersonPointer();
        } else if (GedcomTagIs(kF042)) {
            if (!paf20 && !Children().empty())
                Children().back().Adoption |= AdoptionBits(g_.GedcomLineValue);
        }
    }

    std::vector<GedcomChildLine>& Children() {
        return run_.FamilyChildren[static_cast<std::size_t>(sequence_)];
    }

    // The records pass 2 may create for the line: events (with a place record), items,
    // addresses and note lines; places are added up when the record closes.
    void Tally() {
        const std::int32_t length = static_cast<std::int32_t>(RTrim(g_.GedcomLineFullValue).size());
        if (!NoteContinues()) CloseNote();
        if (GedcomImportOption(7) && (GedcomTagIs(kE000) || (person_ && g_.GedcomLineLevel == 1 &&
                                                             StartsEventTag(g_.GedcomLineTag))))
            run_.MiscRecordsNeeded += 2;
        if (GedcomImportOption(7) && GedcomTagIs(kA010)) ++run_.AddressRecordsNeeded;
        for (const ItemSlot& item : kItemSlots) {
            if (GedcomImportOption(item.Option) && GedcomTagIs(item.Slot)) ++run_.MiscRecordsNeeded;
        }
        if (IsPlaceLine()) {
            ++placeLines_;
            longestPlace_ = std::max(longestPlace_, length);
            if (run_.LongPlacesToNotes && length >= kLongestShortPlace)
                run_.MiscRecordsNeeded += (length + kLabelRoom) / kNoteLineWidth + 1;
        }
        if (!GedcomImportOption(8)) return;
        if (IsNoteTag(kNoteStarts)) {
            noteOpen_ = true;
            noteChars_ = 0;
        }
        if (noteOpen_) noteChars_ += length + 1;
    }

    static bool IsNoteTag(const std::int16_t (&slots)[4]) {
        for (std::int16_t slot : slots) {
            if (GedcomTagIs(slot)) return true;
        }
        return false;
    }

    bool NoteContinues() const { return noteOpen_ && IsNoteTag(kNoteContinuations); }

    // A note chain takes one line per 38 characters of its texts with their separators.
    void CloseNote() {
        if (noteOpen_) run_.MiscRecordsNeeded += noteChars_ / kNoteLineWidth + 1;
        noteOpen_ = false;
        noteChars_ = 0;
    }

    static bool IsPlaceLine() {
        return GedcomTagIs(kE006) || GedcomTagIs(kI025) || GedcomTagIs(kI035) ||
               GedcomTagIs(kF024) || GedcomTagIs(kF029);
    }

    // The place records of the record just read: one place pair, or two long place records
    // when a place is too long for a pair in a family file with long place names.
    void TallyPlaces() {
        const bool imported =
            person_ ? GedcomImportOption(1) : GedcomImportOption(1) && GedcomImportOption(2);
        if (imported && placeLines_ > 0)
            run_.MiscRecordsNeeded +=
                run_.LongPlaceNames && longestPlace_ >= kLongestShortPlace ? 2 : 1;
        placeLines_ = 0;
        longestPlace_ = 0;
    }

    GedcomImportRun& run_;
    GedcomModuleState& g_;
    Mode mode_ = Mode::None;
    bool person_ = false;
    std::int16_t sequence_ = 0;
    std::int32_t placeLines_ = 0;
    std::int32_t longestPlace_ = 0;
    bool noteOpen_ = false;
    std::vector<GedcomNotePiece>* notePieces_ = nullptr;
    std::int32_t noteRecordChars_ = 0;
    std::int32_t noteChars_ = 0;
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
                record.QualifierBits |= line.Adoption;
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
    run.NoteRecords.clear();
    run.ChildFamilyLines.clear();
    Pass1(run).Run();
    run.FamilyRecordMap.assign(static_cast<std::size_t>(run.FamiliesNumbered) + 1, 0);
    LinkFamilyChildren(run);
}

void LinkGedcomSpouseFamily(const GedcomImportRun& run, std::int16_t personSequence) {
    const GedcomModuleState& g = state().Gedcom;
    PersonPointerRecord person = ReadPersonPointerRecord(personSequence);
    const std::int16_t familyXref = run.FamilyXrefs.Find(g.GedcomLinePointerText);
    const std::int16_t familySequence = MappedSequence(run.FamilyXrefMap, familyXref);
    if (familySequence == 0) return;
    FamilyPointerRecord family = ReadFamilyPointerRecord(familySequence);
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
}

}  // namespace jqv
