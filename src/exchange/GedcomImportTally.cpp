#include "exchange/GedcomImportTally.h"

#include <algorithm>
#include <unordered_map>

#include "core/SharedState.h"
#include "exchange/GedcomImportNotes.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"

namespace jqv {

namespace {

const std::int16_t kI020 = GedcomSlot("I020");
const std::int16_t kI025 = GedcomSlot("I025");
const std::int16_t kI030 = GedcomSlot("I030");
const std::int16_t kI035 = GedcomSlot("I035");
const std::int16_t kI040 = GedcomSlot("I040");
const std::int16_t kI044 = GedcomSlot("I044");
const std::int16_t kI048 = GedcomSlot("I048");
const std::int16_t kE000 = GedcomSlot("E000");
const std::int16_t kE001 = GedcomSlot("E001");
const std::int16_t kE006 = GedcomSlot("E006");
const std::int16_t kN000 = GedcomSlot("N000");
const std::int16_t kX105 = GedcomSlot("X105");
const std::int16_t kA010 = GedcomSlot("A010");
const std::int16_t kA018 = GedcomSlot("A018");
const std::int16_t kF010 = GedcomSlot("F010");
const std::int16_t kF015 = GedcomSlot("F015");
const std::int16_t kF020 = GedcomSlot("F020");
const std::int16_t kF024 = GedcomSlot("F024");
const std::int16_t kF025 = GedcomSlot("F025");
const std::int16_t kF026 = GedcomSlot("F026");
const std::int16_t kF029 = GedcomSlot("F029");
const std::int16_t kF040 = GedcomSlot("F040");
const std::int16_t kF090 = GedcomSlot("F090");
struct ItemSlot {
    std::int16_t Slot;
    int Option;
};
const ItemSlot kItemSlots[] = {{GedcomSlot("X120"), 3},
                               {GedcomSlot("X130"), 4},
                               {GedcomSlot("X140"), 5},
                               {GedcomSlot("X150"), 6}};

constexpr std::int64_t kNoteLineWidth = 38;
// A place this long no longer fits a place pair (22 characters), or a long place record (41).
constexpr std::int64_t kShortPlaceLimit = 23;
constexpr std::int64_t kLongPlaceLimit = 42;

bool StartsEventTag() {
    const std::string_view head = std::string_view(Gedcom().GedcomLineTag).substr(0, 3);
    for (const GedcomTagEvent& event : kGedcomTagEvents) {
        if (head == event.Head) return true;
    }
    return false;
}

bool PlacTag() {
    return GedcomLineTagView() == "PLAC";
}

// The length of a note line's text as the note chain takes it (as written, blanks included),
// and of a place value.
std::int64_t NoteValueLength() {
    return static_cast<std::int64_t>(Gedcom().GedcomLineFullValue.size());
}

// The characters a joined piece adds to a note: the blank of a continuation with one blank
// (when the note holds text already) or the "\" of a line break, and the text.
std::int64_t JoinedLength(GedcomNoteJoin join, std::string_view text, bool noteHoldsText) {
    const auto length = static_cast<std::int64_t>(text.size());
    switch (join) {
        case GedcomNoteJoin::Blank:
            if (RTrim(text).empty()) return 0;
            return (noteHoldsText ? 1 : 0) + length;
        case GedcomNoteJoin::Break:
            return 1 + length;
        case GedcomNoteJoin::Start:
        case GedcomNoteJoin::Glued:
            return length;
    }
    return length;
}
std::int64_t PlaceLength() {
    std::string held;
    return static_cast<std::int64_t>(GedcomImportValueView(held).size());
}

bool IsPersonRecord(GedcomRoomTally::Record record) {
    return record == GedcomRoomTally::Record::Person;
}

}  // namespace

GedcomRoomTally::GedcomRoomTally(GedcomImportRun& run) : run_(run), g_(Gedcom()) {}

void GedcomRoomTally::StartRecord(Record record) {
    CloseRecord();
    record_ = record;
    recordChain_ = chains_++;
    if (record == Record::Family) ++misc_;
}

void GedcomRoomTally::Line() {
    const std::int16_t level = Gedcom().GedcomLineLevel;
    if (noteOpen_) {
        if (ContinuesNote()) return;
        CloseNote();
    }
    while (!nested_.empty() && level <= nested_.back().Level)
        nested_.pop_back();
    if (level <= 1) CloseTop();
    if (record_ == Record::None) return;
    if (!nested_.empty()) {
        if (level == nested_.back().Level + 1) NestedLine(nested_.back().Kind);
        return;
    }
    const bool person = IsPersonRecord(record_);
    if (level == 1) {
        if (person)
            PersonTop();
        else
            FamilyTop();
    } else if (level == 2 && top_ != Top::None && top_ != Top::Ignored) {
        if (person)
            PersonUnder();
        else
            FamilyUnder();
    }
}

// Every note joins the text of its owner's chain after a line break ("\"), so that the lines
// of a chain are those of its texts joined.
void GedcomRoomTally::Finish() {
    CloseRecord();
    std::unordered_map<std::string, std::int64_t> recordChars;
    for (const auto& [xref, pieces] : run_.NoteRecords) {
        std::int64_t chars = 0;
        for (const GedcomNotePiece& piece : pieces)
            chars += JoinedLength(piece.Join, piece.Text, true);
        recordChars[xref] = chars;
    }
    std::vector<std::int64_t> chainChars(chains_, 0);
    for (const Note& note : notes_) {
        std::int64_t chars = note.Chars;
        for (const std::string& xref : note.Records) {
            const auto found = recordChars.find(xref);
            if (found == recordChars.end()) continue;
            chars += found->second;
            run_.NoteRecordsTaken.insert(xref);
        }
        if (note.Chain >= chainChars.size()) continue;
        std::int64_t& chain = chainChars[note.Chain];
        if (chars > 0) chain += (chain > 0 ? 1 : 0) + chars;
    }
    for (const std::int64_t chars : chainChars)
        misc_ += NoteLines(chars);
    notes_.clear();
    constexpr std::int64_t kCap = INT32_MAX;
    run_.MiscRecordsNeeded = static_cast<std::int32_t>(std::min(misc_, kCap));
    run_.AddressRecordsNeeded = static_cast<std::int32_t>(std::min(addresses_, kCap));
}

// A level-1 line of a person, in the order pass 2 tries its rows.
void GedcomRoomTally::PersonTop() {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    if (dialect == 4 && (GedcomTagIs(g_, kI025) || GedcomTagIs(g_, kI035))) {
        Place(GedcomTagIs(g_, kI025) ? firstPlace_ : secondPlace_, PlaceLength(), false, 0);
    } else if (GedcomTagIs(g_, kI020) || GedcomTagIs(g_, kI030)) {
        // The person keeps its first birth and death; pass 2 lists a further block whole.
        const bool birth = GedcomTagIs(g_, kI020);
        bool& seen = birth ? birthTaken_ : deathTaken_;
        top_ = seen ? Top::Ignored : birth ? Top::Birth : Top::Death;
        seen = true;
    } else if (GedcomTagIs(g_, kI040)) {
        if (dialect == 3) top_ = Top::Open;
    } else if (GedcomTagIs(g_, kI044) && dialect >= 1 && dialect <= 3) {
        top_ = Top::Open;
    } else if (StartsEventTag() && GedcomImportOption(g_, 7)) {
        Push(Block::Event, 1);
        ++misc_;
    } else if (dialect == 3 && GedcomTagIs(g_, kI048)) {
        top_ = Top::Ignored;
    } else {
        Attached(1);
    }
}

// A level-2 line under a person's birth, death or family line.
void GedcomRoomTally::PersonUnder() {
    const bool lifeEvent = top_ == Top::Birth || top_ == Top::Death;
    const bool birth = top_ == Top::Birth;
    const std::string& word = birth ? run_.Words.Born : run_.Words.Died;
    if (lifeEvent && GedcomTagIs(g_, kE006)) {
        // A place line's note is labelled with the event's word and a colon.
        Place(birth ? firstPlace_ : secondPlace_, PlaceLength(), true,
              PlacTag() ? static_cast<std::int64_t>(word.size()) + 1 : 0);
        return;
    }
    if (lifeEvent && GedcomTagIs(g_, kN000) && GedcomImportOption(g_, 8)) {
        StartNote(2, GedcomNoteLabel(word));
        return;
    }
    Attached(2);
}

// The items, events, addresses and notes of a person.
bool GedcomRoomTally::Attached(std::int16_t level) {
    for (const ItemSlot& item : kItemSlots) {
        if (!GedcomImportOption(g_, item.Option) || !GedcomTagIs(g_, item.Slot)) continue;
        Push(Block::Item, level);
        ++misc_;
        return true;
    }
    if (GedcomTagIs(g_, kE000) && GedcomImportOption(g_, 7)) {
        Push(Block::Event, level);
        ++misc_;
    } else if (GedcomTagIs(g_, kA010)) {
        if (!GedcomImportOption(g_, 7)) return true;
        Push(Block::Address, level);
        ++addresses_;
    } else if (GedcomTagIs(g_, kN000) && GedcomImportOption(g_, 8)) {
        StartNote(level);
    } else {
        return false;
    }
    return true;
}

// A level-1 line of a family, in the order pass 2 tries its rows.
void GedcomRoomTally::FamilyTop() {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    const bool own = dialect == 4 || dialect == 5;
    if (GedcomTagIs(g_, kF010) || GedcomTagIs(g_, kF015)) {
        if (dialect == 3) top_ = Top::Ignored;
    } else if (own && (GedcomTagIs(g_, kF024) || GedcomTagIs(g_, kF029))) {
        Place(GedcomTagIs(g_, kF024) ? firstPlace_ : secondPlace_, PlaceLength(), false, 0);
    } else if (GedcomTagIs(g_, kE000) || GedcomTagIs(g_, kF020)) {
        OpenFamilyBlock(GedcomTagIs(g_, kE000));
    } else if (GedcomTagIs(g_, kF025) || GedcomTagIs(g_, kF026)) {
        DivorceLine();
    } else if (GedcomTagIs(g_, kF040)) {
        top_ = Top::Ignored;
    } else if (GedcomTagIs(g_, kA010)) {
        if (!GedcomImportOption(g_, 7)) return;
        Push(Block::Address, 1);
        ++addresses_;
    } else if (GedcomTagIs(g_, kF090) && GedcomImportOption(g_, 8)) {
        StartNote(1);
    }
}

// A level-2 line under a family's marriage, divorce or event line. A block not yet decided
// keeps its types and places; its notes and addresses count whatever it becomes.
void GedcomRoomTally::FamilyUnder() {
    if (top_ == Top::FamilyBlock && GedcomTagIs(g_, kE001)) {
        const std::string type = GedcomImportValue();
        if (type == "TERM") {
            familyBlock_.Term = true;
        } else if (!familyBlock_.Typed) {
            familyBlock_.Typed = true;
            familyBlock_.Type = type;
        }
    } else if (GedcomTagIs(g_, kE006)) {
        if (top_ == Top::FamilyBlock)
            familyBlock_.Places.push_back({PlaceLength(), PlacTag()});
        else if (top_ == Top::FamilyEnd)
            Place(secondPlace_, PlaceLength(), true, 0);
    } else if (GedcomTagIs(g_, kA010)) {
        if (!GedcomImportOption(g_, 7)) return;
        Push(Block::Address, 2);
        ++addresses_;
    } else if ((GedcomTagIs(g_, kF090) || GedcomTagIs(g_, kN000)) && GedcomImportOption(g_, 8)) {
        // Behind the name of the marriage or its end (an event it becomes takes none).
        StartNote(2,
                  GedcomNoteLabel(top_ == Top::FamilyEnd ? kGedcomDivorcedStatus
                                                         : std::string_view(run_.Words.Married)));
    }
}

// A line at the sub-level of an event, item or address block.
void GedcomRoomTally::NestedLine(Block kind) {
    const std::int16_t level = Gedcom().GedcomLineLevel;
    switch (kind) {
        case Block::Event:
            if (GedcomTagIs(g_, kE006)) {
                if (run_.LongPlacesToNotes && PlaceLength() >= PlaceLimit())
                    StartNote(level);  // the place goes into the event's comments
                else
                    EventPlace(PlaceLength(), OwnerChain());
            } else if (GedcomTagIs(g_, kN000) && GedcomImportOption(g_, 8)) {
                StartNote(level);
            }
            return;
        case Block::Item:
            if (GedcomTagIs(g_, kA010) && GedcomImportOption(g_, 7)) {
                Push(Block::Address, level);
                ++addresses_;
            } else if (GedcomTagIs(g_, kX105) && GedcomImportOption(g_, 8)) {
                StartNote(level);
            }
            return;
        case Block::Address:
            if (GedcomTagIs(g_, kA018) && GedcomImportOption(g_, 8)) StartNote(level);
            return;
    }
}

void GedcomRoomTally::Push(Block kind, std::int16_t level) {
    nested_.push_back({kind, level, chains_++});
}

// The note chain a note of the line just read goes into: that of the block it stands in, or
// the record's own.
std::size_t GedcomRoomTally::OwnerChain() const {
    return nested_.empty() ? recordChain_ : nested_.back().Chain;
}

// A text added to a chain as a note of its own (a place moved into the notes).
void GedcomRoomTally::AddChainText(std::size_t chain, std::int64_t chars) {
    Note note;
    note.Chars = chars;
    note.Chain = chain;
    notes_.push_back(std::move(note));
}

// A note starts with the line just read (a note line, or an event place too long for the
// family file), at its level; its continuation lines are one level deeper (the same level in
// dialects 3 and 4).
void GedcomRoomTally::StartNote(std::int16_t level, std::string_view label) {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    noteOpen_ = true;
    note_ = Note{};
    note_.Chars = static_cast<std::int64_t>(label.size());
    note_.Level = level;
    note_.ContinuationLevel =
        dialect == 3 || dialect == 4 ? level : static_cast<std::int16_t>(level + 1);
    note_.Chain = OwnerChain();
    AddNoteValue();
}

// The line just read, when it belongs to the open note: a continuation line joined as the
// note import joins it, or a further note line of the note's level after a line break.
bool GedcomRoomTally::ContinuesNote() {
    const GedcomModuleState& g = Gedcom();
    const GedcomNoteJoin join = GedcomContinuationJoin();
    if (GedcomNoteContinues(note_.Level, note_.ContinuationLevel) &&
        join != GedcomNoteJoin::Start) {
        note_.Chars += JoinedLength(join, g.GedcomLineFullValue, note_.Chars > 0);
        return true;
    }
    if (g.GedcomLineLevel == note_.Level && GedcomNoteStartTag()) {
        ++note_.Chars;
        AddNoteValue();
        return true;
    }
    return false;
}

// The first value of a note line: its text, or the NOTE record it points at.
void GedcomRoomTally::AddNoteValue() {
    const std::string_view pointer = Gedcom().GedcomLinePointerText;
    if (pointer.empty())
        note_.Chars += NoteValueLength();
    else
        note_.Records.emplace_back(pointer);
}

void GedcomRoomTally::CloseNote() {
    if (!noteOpen_) return;
    noteOpen_ = false;
    notes_.push_back(std::move(note_));
}

// A birth, death, marriage or end place of the length: the length the place record will
// store, and the note lines of a place too long for the family file that the user moves into
// notes (behind its label of labelLength characters).
void GedcomRoomTally::Place(std::int64_t& stored, std::int64_t length, bool lengthTested,
                            std::int64_t labelLength) {
    if (!GedcomImportOption(g_, 1) || length == 0) return;
    if (lengthTested && run_.LongPlacesToNotes && length >= PlaceLimit())
        AddChainText(recordChain_, labelLength + length);
    stored = run_.LongPlacesToNotes && length >= kShortPlaceLimit
                 ? static_cast<std::int64_t>(run_.Words.SeeNotes.size())
                 : length;
}

// An event's place beside a long place record when it is too long for the event's field.
void GedcomRoomTally::EventPlace(std::int64_t length, std::size_t chain) {
    if (run_.LongPlacesToNotes && length >= PlaceLimit())
        AddChainText(chain, length);
    else if (run_.LongPlaceNames && length >= kShortPlaceLimit)
        ++misc_;
}

void GedcomRoomTally::OpenFamilyBlock(bool even) {
    familyBlock_ = FamilyBlock{};
    familyBlock_.Index = run_.FamilyBlocks.size();
    familyBlock_.Even = even;
    familyBlock_.FirstNote = notes_.size();
    familyBlock_.Chain = chains_++;
    run_.FamilyBlocks.emplace_back(Gedcom().GedcomLineCount, GedcomFamilyBlock::Marriage);
    top_ = Top::FamilyBlock;
}

// A divorce line: the family's end, an event when the family has one, nothing for "N".
void GedcomRoomTally::DivorceLine() {
    const std::int32_t line = Gedcom().GedcomLineCount;
    if (UpperAscii(GedcomImportValue()) == "N") {
        run_.FamilyBlocks.emplace_back(line, GedcomFamilyBlock::Nothing);
        return;
    }
    if (!endTaken_) {
        endTaken_ = true;
        run_.FamilyBlocks.emplace_back(line, GedcomFamilyBlock::End);
        top_ = Top::FamilyEnd;
        return;
    }
    run_.FamilyBlocks.emplace_back(line, GedcomFamilyBlock::Event);
    if (!GedcomImportOption(g_, 7)) return;
    Push(Block::Event, 1);
    ++misc_;
}

// A marriage or event block of a family at its end: a TERM type, or a type that names a
// divorce, makes it the family's end; an event type that names no marriage an event; the
// others are marriages. The family takes its first marriage and its first end; every further
// one is an event of the family.
void GedcomRoomTally::CloseFamilyBlock() {
    const FamilyBlock& b = familyBlock_;
    GedcomFamilyBlock decision = GedcomFamilyBlock::Marriage;
    if (b.Term || (b.Even && b.Typed && GedcomTypeNamesDivorce(b.Type)))
        decision = GedcomFamilyBlock::End;
    else if (b.Even && b.Typed && !GedcomTypeNamesMarriage(run_, b.Type))
        decision = GedcomFamilyBlock::Event;
    bool& taken = decision == GedcomFamilyBlock::End ? endTaken_ : marriageTaken_;
    if (decision != GedcomFamilyBlock::Event) {
        if (taken) decision = GedcomFamilyBlock::Event;
        taken = true;
    }
    run_.FamilyBlocks[b.Index].second = decision;
    if (decision == GedcomFamilyBlock::Event) {
        for (std::size_t n = b.FirstNote; n < notes_.size(); ++n)
            notes_[n].Chain = b.Chain;
        if (!GedcomImportOption(g_, 7)) return;
        ++misc_;
        for (const auto& [length, labelled] : b.Places)
            EventPlace(length, b.Chain);
        return;
    }
    const bool marriage = decision == GedcomFamilyBlock::Marriage;
    for (const auto& [length, labelled] : b.Places)
        Place(marriage ? firstPlace_ : secondPlace_, length, true,
              marriage && labelled ? static_cast<std::int64_t>(run_.Words.Married.size()) + 1 : 0);
}

void GedcomRoomTally::CloseTop() {
    if (top_ == Top::FamilyBlock) CloseFamilyBlock();
    top_ = Top::None;
}

// The record's place record: one place pair, or a long place record for each place when one
// is too long for a pair in a family file with long place names.
void GedcomRoomTally::CloseRecord() {
    CloseNote();
    nested_.clear();
    CloseTop();
    if (record_ != Record::None && GedcomImportOption(g_, 1) &&
        (firstPlace_ > 0 || secondPlace_ > 0)) {
        const auto width = static_cast<std::int64_t>(kShortPlaceWidth);
        const bool pair = !run_.LongPlaceNames || (firstPlace_ <= width && secondPlace_ <= width);
        misc_ += pair ? 1 : (firstPlace_ > 0 ? 1 : 0) + (secondPlace_ > 0 ? 1 : 0);
    }
    record_ = Record::None;
    firstPlace_ = secondPlace_ = 0;
    marriageTaken_ = endTaken_ = false;
    birthTaken_ = deathTaken_ = false;
}

std::int64_t GedcomRoomTally::PlaceLimit() const {
    return run_.LongPlaceNames ? kLongPlaceLimit : kShortPlaceLimit;
}

std::int64_t GedcomRoomTally::NoteLines(std::int64_t chars) {
    return chars <= 0 ? 0 : (chars + kNoteLineWidth - 1) / kNoteLineWidth;
}

}  // namespace jqv
