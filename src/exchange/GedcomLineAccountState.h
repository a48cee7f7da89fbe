#pragma once
// What the account of the GEDCOM import's lines holds while a run reads them, as part of the
// GEDCOM program's state (GedcomState.h), so that every run and every test case starts with a
// fresh one: the fate of the line just read, the lines left open, the tally of the fates, the
// entries of the listing counted by tag and reason, and, when asked for, the held lines.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jqv {

// The records an entry of the listing is filed under, each as the file names it: the number its
// cross-reference gives ("@F0086@" is 86), or, where the cross-reference gives none
// ("@PERSON1@"), the cross-reference as written. Number 0 and no text: no record.
struct GedcomEntryRecords {
    std::int16_t Indi = 0;
    std::string IndiXref;
    std::int16_t Fam = 0;
    std::string FamXref;
};

// What became of the lines of the last run, for the tests that account for whole files: the
// header lines, and the lines of pass 2 by their fate.
struct GedcomLineTally {
    std::int32_t HeaderLines = 0;
    std::int32_t Held = 0;
    std::int32_t Listed = 0;
    std::int32_t PassedOver = 0;
    std::int32_t Unaccounted = 0;
};

// A line held in pass 2, with the record it was read in, as the tests that compare the family
// file with the file read ask for it.
struct GedcomHeldLine {
    std::int32_t LineNumber = 0;
    std::string RecordTag;   // of the level-0 line of its record
    std::string RecordXref;  // of that line, without its @ signs
    std::int16_t Level = 0;
    std::string Tag;      // as written
    std::string Value;    // the value as the import reads it (GedcomImportValue)
    std::string Pointer;  // the pointer's text, without its @ signs
    std::string Text;     // the line as the listing shows it
};

enum class GedcomLineFate : std::uint8_t { Open, Held, Listed, PassedOver };

// A line left open: listed when pass 2 ends, under the records it was read in.
struct GedcomOpenLine {
    GedcomEntryRecords Records;
    std::string Tag;
    std::string Text;
};

// The order of the entry counts: by tag, then by reason text; looked up by views of the two
// texts, so that counting an entry seen before makes no text.
struct GedcomEntryKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        const int tag = std::string_view(a.first).compare(std::string_view(b.first));
        return tag != 0 ? tag < 0 : std::string_view(a.second) < std::string_view(b.second);
    }
};

// The entry count found last, so that entries of the same tag and reason in a row find it at
// once. A copy starts without it: it points into its own account's counts.
struct GedcomLastEntryCount {
    using Entry = std::pair<const std::pair<std::string, std::string>, std::int32_t>;
    GedcomLastEntryCount() = default;
    GedcomLastEntryCount(const GedcomLastEntryCount&) {}
    GedcomLastEntryCount& operator=(const GedcomLastEntryCount&) {
        Found = nullptr;
        return *this;
    }
    ~GedcomLastEntryCount() = default;
    Entry* Found = nullptr;
};

struct GedcomLineAccountState {
    bool Active = false;
    GedcomLineFate Current = GedcomLineFate::Open;
    std::vector<GedcomOpenLine> Open;
    GedcomLineTally Tally;
    // Entries by tag and reason text, in the order the counts are written.
    std::map<std::pair<std::string, std::string>, std::int32_t, GedcomEntryKeyLess> Entries;
    GedcomLastEntryCount LastEntry;
    // The record of the lines being read: the tag and cross-reference of its level-0 line.
    std::string RecordTag;
    std::string RecordXref;
    // Set by a caller that wants the held lines kept (a test); off in every run of the program.
    bool KeepHeldLines = false;
    std::vector<GedcomHeldLine> HeldLines;
};

}  // namespace jqv
