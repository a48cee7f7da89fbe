/*
 * Keeps the bookkeeping that the passes of one GEDCOM import share. Cross-reference texts become
 * small numbers in GedcomXrefNumbers, and the run's maps turn those numbers into sequence numbers,
 * with 0 meaning none at each step. NextGedcomImportLine drives the reading: it takes a page
 * wait's answer, reads until a line is meant for a reader, and records in the run why reading
 * ended. The line tests work on the line last read, held in the state behind Gedcom(), so a caller
 * takes what it needs before reading on. A full dataset is only marked here; the next call for a
 * line turns the mark into Stopped.
 */
#include "exchange/GedcomImportRun.h"

#include <algorithm>
#include <iterator>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomImportCharacters.h"
#include "exchange/GedcomImportLines.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "reportkit/ReportTexts.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int32_t kMapGrowth = 100;
// 32767 entries give the indexes 0 to 32766, so the largest cross-reference number still has its
// entry.
constexpr std::int32_t kLargestMapSize = 32767;
constexpr std::int16_t kSkippedLine = 99;
constexpr std::int32_t kLinesPerRefresh = 200;

// The answer a page wait of the log left.
void TakePageWaitAnswer(GedcomImportRun& run) {
    SharedState& s = state();
    const GedcomModuleState& g = Gedcom();
    if (GedcomEscAnswered(s)) {
        run.Cancelled = true;
        return;
    }
    // An empty text or a single NUL character means that no answer is waiting.
    if (s.AnswerText.empty() || s.AnswerText == std::string(1, '\0')) return;
    if (s.ReportOutput.OutputDestination == kScreenDestination && g.GedcomLogSkipped != 0) {
        s.MessageVars.NVAR[1] = run.CurrentPersonSequence;
        s.MessageVars.NVAR[2] = run.CurrentFamilySequence;
        ShowMessage("GDCMM026");
        // Esc at this message is kept in the run before the answer fields are reset below.
        if (GedcomEscAnswered()) run.Cancelled = true;
    }
    // The answer is used up here; left in place, it would be taken again at the next line.
    s.AnswerText.clear();
    s.AnswerKey = 0;
    ShowGedcomTotals();
}

}  // namespace

namespace {

// Cut to 32 bits to fit the slot. Two texts with one hash do no harm, as SlotOf compares the texts
// too.
std::uint32_t XrefHash(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The number of a text of digits written without leading zeros, at most seven of them and at
// most the largest key; 0 for any other text. Asked of every cross-reference and pointer: read
// without library calls, one test a character.
std::uint32_t NumberOfDigits(std::string_view digits, std::uint32_t largest) {
    // Seven digits reach at most 9,999,999, so the sum below cannot overflow 32 bits before it is
    // compared with the largest key.
    constexpr std::size_t kLongestNumber = 7;
    if (digits.empty() || digits.size() > kLongestNumber || digits.front() == '0') return 0;
    std::uint32_t number = 0;
    for (const char c : digits) {
        // The subtraction is unsigned: a character below '0' wraps to a huge value, so the single
        // test against 9 rejects characters on both sides of the digits.
        const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - '0';
        if (digit > 9) return 0;
        number = number * 10 + digit;
    }
    return number <= largest ? number : 0;
}

// The prefix of a text of a prefix (no digit in it) and a number (as NumberOfDigits takes it),
// as the reader gives a cross-reference between its @ signs; false for any other text.
bool NumberedXrefPrefix(std::string_view text, std::string_view& prefix, std::uint32_t largest) {
    std::size_t end = text.size();
    while (end > 0 && IsDigitChar(text[end - 1]))
        --end;
    if (end == 0 || NumberOfDigits(text.substr(end), largest) == 0) return false;
    prefix = text.substr(0, end);
    return std::none_of(prefix.begin(), prefix.end(), IsDigitChar);
}

// Whether a text starts with a prefix (prefixes are a few characters, mostly one).
bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    if (prefix.size() == 1) return text.front() == prefix.front();
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::uint32_t GedcomXrefNumbers::KeyOf(std::string_view text) const {
    // The prefix holds no digit, so a text of the form is the prefix followed by its number.
    if (!hasPrefix_ || !StartsWith(text, prefix_)) return 0;
    return NumberOfDigits(text.substr(prefix_.size()), kLargestKey);
}

// The prefix is set once and never changes, since the keys in byKey_ mean nothing without it. No
// text hashed earlier can gain a key afterwards: had it been of the form, it would have set the
// prefix itself.
std::uint32_t GedcomXrefNumbers::KeyOf(std::string_view text, bool setPrefix) {
    std::string_view prefix;
    if (!hasPrefix_ && setPrefix && NumberedXrefPrefix(text, prefix, kLargestKey)) {
        prefix_ = prefix;
        hasPrefix_ = true;
    }
    return KeyOf(text);
}

// Linear probing from the hash's low bits, wrapping at the end of the table. Needs a table that is
// not empty, has a power of two of slots for the mask, and has an empty slot to end the search for
// an unknown text.
std::size_t GedcomXrefNumbers::SlotOf(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.Number == 0) return i;
        if (slot.Hash == hash && Text(slot.Number) == text) return i;
    }
}

// Starts with 1024 slots and doubles, which keeps the size a power of two. The kept texts are all
// different, so each goes to the first free slot by its stored hash, without comparing texts.
void GedcomXrefNumbers::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? std::size_t{1024} : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.Number == 0) continue;
        std::size_t i = slot.Hash & mask;
        while (slots_[i].Number != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

// Both tables draw on the same count. With "I1", "I7" and "F3" as the first texts, "I1" sets the
// prefix "I" and gets 1 by key 1, "I7" gets 2 by key 7, and "F3" goes to the hash table as 3.
std::int16_t GedcomXrefNumbers::Number(std::string_view text) {
    if (text.empty()) return 0;
    const std::uint32_t key = KeyOf(text, true);
    if (key != 0) {
        if (key >= byKey_.size()) byKey_.resize(std::size_t{key} + 1, 0);
        std::int16_t& number = byKey_[key];
        // With the numbers used up, a new key still holds 0 here, so the same return gives 0.
        if (number != 0 || count_ >= kLargest) return number;
        number = ++count_;
        Keep(text);
        return number;
    }
    // At most half the slots are used, so every probe meets an empty slot.
    if ((static_cast<std::size_t>(hashed_) + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = XrefHash(text);
    Slot& slot = slots_[SlotOf(text, hash)];
    if (slot.Number != 0) return slot.Number;
    if (count_ >= kLargest) return 0;
    ++count_;
    ++hashed_;
    slot = Slot{hash, count_};
    Keep(text);
    return count_;
}

// Must be called exactly once for each number given, in order, since Text finds the end of text n
// at ends_[n - 1].
void GedcomXrefNumbers::Keep(std::string_view text) {
    chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
}

// After "I1" and "I12" the ends are 2 and 5, so number 2 is the 3 characters from 2. The view
// points into chars_, and the next new text may move that.
std::string_view GedcomXrefNumbers::Text(std::int16_t number) const {
    if (number <= 0 || static_cast<std::size_t>(number) > ends_.size()) return {};
    const auto n = static_cast<std::size_t>(number);
    const std::uint32_t from = n == 1 ? 0 : ends_[n - 2];
    return std::string_view(chars_).substr(from, ends_[n - 1] - from);
}

std::int16_t GedcomXrefNumbers::Find(std::string_view text) const {
    // A key beyond the direct table belongs to a text not seen so far.
    if (const std::uint32_t key = KeyOf(text); key != 0)
        return key < byKey_.size() ? byKey_[key] : std::int16_t{0};
    // Without slots the mask in SlotOf would be meaningless, so an unused hash table is answered
    // here.
    if (slots_.empty()) return 0;
    return slots_[SlotOf(text, XrefHash(text))].Number;
}

// Goes back from sequence number to cross-reference number to text. A sequence number of 0 or
// beyond the list gives number 0, whose text is empty.
GedcomEntryRecords GedcomSequenceEntryRecords(const GedcomImportRun& run, std::int16_t person,
                                              std::int16_t family) {
    const auto xrefOf = [](const std::vector<std::int16_t>& xrefs, std::int16_t sequence) {
        const auto s = static_cast<std::size_t>(sequence);
        return sequence > 0 && s < xrefs.size() ? xrefs[s] : std::int16_t{0};
    };
    return GedcomEntryRecordsOf(run.PersonXrefs.Text(xrefOf(run.PersonXrefOfSequence, person)),
                                run.FamilyXrefs.Text(xrefOf(run.FamilyXrefOfSequence, family)));
}

bool ListDanglingGedcomLink(const GedcomXrefNumbers& numbers,
                            const std::vector<std::int16_t>& map) {
    if (!GedcomLineHasPointer()) return false;
    // Find adds nothing: a pointer to an unknown record must not use up a number. Unknown texts
    // give 0, which maps to 0 just like a known text whose record was not numbered.
    const std::int16_t xref = numbers.Find(Gedcom().GedcomLinePointerText);
    if (MappedSequence(map, xref) != 0) return false;
    LogGedcomLineEntry("LINKNONE", "Link not imported: no record of the file has this pointer");
    return true;
}

// For xref 250 a map of 100 entries grows to 350. Old entries stay and new ones are 0, meaning no
// sequence number yet.
void GrowXrefMap(std::vector<std::int16_t>& map, std::int16_t xref) {
    if (xref < 0 || static_cast<std::size_t>(xref) < map.size()) return;
    map.resize(static_cast<std::size_t>(std::min(xref + kMapGrowth, kLargestMapSize)), 0);
}

void SkipGedcomLine() {
    Gedcom().GedcomCounterIndex = kSkippedLine;
    CountGedcomItem();
    MarkGedcomLineListed(GedcomLogText("SKIPLINE", "Line skipped"));
}

bool NextGedcomImportLine(GedcomImportRun& run) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    // Tested before anything is read, so pass 2 stops at the line after the one that found the
    // dataset full.
    if (g.GedcomFullDataset != 0) run.Stopped = true;
    if (run.Stopped) return false;
    TakePageWaitAnswer(run);
    if (run.Cancelled) return false;
    if (g.GedcomEndFlag != 0) {
        run.AtEnd = true;
        return false;
    }
    // Lines no reader is to see: the sending program's bookkeeping, passed over, and text
    // broken off its line, listed as one entry per run.
    GedcomBrokenRun broken(run.BrokenRunText);
    for (;;) {
        ListGedcomLineCharacters(g);
        LeaveGedcomLine(g);
        ReadGedcomLine();
        EnterGedcomLine(g);
        if (s.LastStatus != -1) {
            broken.List();
            run.AtEnd = true;
            return false;
        }
        const bool more = g.GedcomEndFlag == 0 && !GedcomEscAnswered(s);
        const bool taken = broken.Take(g);
        // Any other line ends a run of broken lines, so the run is listed before that line is
        // handled.
        if (!taken) broken.List();
        // An ordinary last line is still handed out; the end flag it leaves makes the next call
        // set AtEnd.
        if (!taken && !PassOverGedcomBookkeeping(run.ChangeBlockLevel, g)) break;
        if (more) continue;
        // The file ends (or Esc was answered) with a line no reader is to see.
        broken.List();
        run.AtEnd = g.GedcomEndFlag != 0;
        // Reading stops here for only two reasons, so without the end flag it was Esc.
        run.Cancelled = !run.AtEnd;
        return false;
    }
    if (g.GedcomLineCount - run.LinesAtRefresh > kLinesPerRefresh &&
        s.ReportOutput.OutputDestination != kScreenDestination) {
        run.LinesAtRefresh = g.GedcomLineCount;
        ShowGedcomTotals();
    }
    return true;
}

std::string_view GedcomImportValueView(std::string& held) {
    const GedcomModuleState& g = Gedcom();
    const std::string_view line =
        GedcomLineHasPointer(g) ? g.GedcomLineValue : g.GedcomLineFullValue;
    if (line.find('\t') == std::string_view::npos) return TrimView(line);
    // A tab is a blank: the family file's fields and reports have no other.
    held.assign(line);
    for (char& c : held) {
        if (c == '\t') c = ' ';
    }
    return TrimView(held);
}

std::string GedcomImportValue() {
    std::string held;
    // The view may point into the local held, so the text is copied before held goes away.
    return std::string(GedcomImportValueView(held));
}

bool GedcomQualityIsMark(const GedcomImportRun& run) {
    return Gedcom().GedcomDialect != 1 || run.HeaderNamesDialect;
}

void ListGedcomQuality() {
    LogGedcomLineEntry("QUALITY", "Quality of the evidence not imported");
}

bool GedcomConcLine() {
    return Gedcom().GedcomDialect == 1 && GedcomLineTagView() == "CONC";
}

bool GedcomNoteStartTag() {
    // The slots are looked up once, at the first call; later calls only compare the tags in them.
    static const std::int16_t starts[] = {GedcomSlot("N000"), GedcomSlot("X105"),
                                          GedcomSlot("A018"), GedcomSlot("F090")};
    return std::any_of(std::begin(starts), std::end(starts),
                       [](std::int16_t slot) { return GedcomTagIs(slot); });
}

bool GedcomNoteContinuationTag() {
    static const std::int16_t continuations[] = {GedcomSlot("N001"), GedcomSlot("X106"),
                                                 GedcomSlot("A019"), GedcomSlot("F091")};
    return std::any_of(std::begin(continuations), std::end(continuations),
                       [](std::int16_t slot) { return GedcomTagIs(slot); });
}

std::int16_t AllocateGedcomMiscRecord(std::uint8_t type) {
    // The type has to be in the prefix before the read with number 0 that asks for a new record.
    Store().CurrentMiscPrefix.RecordType = type;
    if (ReadMiscRecord(0) && Store().CurrentMiscPrefix.OwnNumber != 0)
        return Store().CurrentMiscPrefix.OwnNumber;
    MarkGedcomDatasetFull(kGedcomMiscDataset);
    return 0;
}

void MarkGedcomDatasetFull(std::int16_t dataset) {
    std::int16_t& full = Gedcom().GedcomFullDataset;
    // The first dataset to run out stays recorded; later marks do not replace it.
    if (full == 0) full = dataset;
}

GedcomFamilyBlock GedcomFamilyBlockAt(const GedcomImportRun& run, std::int32_t line,
                                      GedcomFamilyBlock fallback) {
    const auto& blocks = run.FamilyBlocks;
    const auto found =
        std::lower_bound(blocks.begin(), blocks.end(), line,
                         [](const auto& block, std::int32_t l) { return block.first < l; });
    return found != blocks.end() && found->first == line ? found->second : fallback;
}

bool GedcomTypeNamesDivorce(std::string_view type) {
    // Tests the start only: "Divorced" matches, "Not divorced" does not.
    return UpperAscii(Trim(type)).rfind("DIVORC", 0) == 0;
}

bool GedcomTypeNamesMarriage(const GedcomImportRun& run, std::string_view type) {
    const std::string t = UpperAscii(Trim(type));
    if (t == UpperAscii(run.Words.Married) || t == UpperAscii(run.Words.ParentRecord)) return true;
    // These two count anywhere in the type, as in "Church wedding"; the words below only at its
    // start, so "Reunion" is not taken for "UNION".
    for (std::string_view word : {"MARR", "WEDD"}) {
        if (t.find(word) != std::string::npos) return true;
    }
    for (std::string_view start : {"CIVIL", "RELIG", "CHURCH", "COMMON", "PARTNER", "UNION"}) {
        if (t.rfind(start, 0) == 0) return true;
    }
    return false;
}

void LogGedcomRecordSkipped(GedcomImportRun& run, std::string_view textName) {
    if (!run.Numbered) return;
    // Counted before the log's own tests, so the total includes records that a switched-off log
    // does not show.
    ++run.RecordsSkipped;
    LogGedcomImportText(textName);
}

void LogGedcomImportText(std::string_view textName) {
    const GedcomModuleState& g = Gedcom();
    if (g.GedcomLogSkipped == 0 || GedcomEscAnswered()) return;
    const std::string text = GedcomLogText(textName, textName);
    CountGedcomEntry(GedcomLineTagView(), text);
    WriteGedcomLogEntry(CurrentGedcomEntryRecords(), text);
}

}  // namespace jqv
