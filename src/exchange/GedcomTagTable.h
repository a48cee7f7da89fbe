#pragma once
// The GEDCOM tag table: the keys that name the roles of GEDCOM lines, their slots in
// GedcomTagTable, the five dialects with their tag columns of the system table GEDCOM, and the
// loading of one column into the slots.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The slots the line writer and reader address by number.
inline constexpr std::int16_t kGedcomFillerSlot = 0;
inline constexpr std::int16_t kGedcomIndiSlot = 30;      // I000
inline constexpr std::int16_t kGedcomFamSlot = 110;      // F000
inline constexpr std::int16_t kGedcomTrailerSlot = 140;  // T000
inline constexpr std::int16_t kGedcomLastSlot = 140;

// Whether two tag texts are the same. Tags are a few characters, compared many times a line:
// without a library call, and the tags of a column four characters wide (nearly every one) as
// one word.
inline bool SameGedcomTag(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() == sizeof(std::uint32_t)) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, a.data(), sizeof x);
        std::memcpy(&y, b.data(), sizeof y);
        return x == y;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The row width of the table GEDCOM.
inline constexpr int kGedcomTableWidth = 22;

// Slots that belong to no key: the export of dialect 1 puts the literal tags of GEDCOM 5.5
// there itself (PutGedcomLiteralTags): the version and character-set lines of the header, the
// CONC lines that continue a line of a note without a break, and the individual events.
inline constexpr std::int16_t kGedcomGedcSlot = 21;
inline constexpr std::int16_t kGedcomVersSlot = 22;
inline constexpr std::int16_t kGedcomCharSlot = 23;
inline constexpr std::int16_t kGedcomFormSlot = 24;
inline constexpr std::int16_t kGedcomConcSlot = 25;
// The individual event tags of kGedcomTagEvents, in its order (26 to 29).
inline constexpr std::int16_t kGedcomEventTagSlot = 26;
// The pedigree line under a child's family line ("2 PEDI adopted"), which GEDCOM 5.5.1 has
// where the older form wrote an adoption line under it.
inline constexpr std::int16_t kGedcomPediSlot = 65;

// The adoption marks under a FAMC block (dialect 3): the husband's is the father's link, the
// wife's the mother's, for the export and the import alike.
inline constexpr std::string_view kGedcomFatherAdoptionKey = "I047";
inline constexpr std::string_view kGedcomMotherAdoptionKey = "I046";

// The events a tag text names: the import takes every tag that begins with Head as an event of
// the code; dialect 1 writes the events whose code GEDCOM 5.5 has an individual tag for with
// that tag (Tag, empty for none) in place of an EVEN line with the code as its TYPE.
struct GedcomTagEvent {
    std::string_view Head;
    std::string_view Code;
    std::string_view Tag;
};
inline constexpr GedcomTagEvent kGedcomTagEvents[] = {{"BAP", "BAPTISM", "BAPM"},
                                                      {"CHR", "CHRISTEN", "CHR"},
                                                      {"BUR", "BURIAL", "BURI"},
                                                      {"ENG", "ENGAGED", ""}};

struct GedcomDialectInfo {
    std::int16_t Number;          // 1 to 5
    int ColumnStart;              // 1-based column of the dialect's tags in a table row
    int TagWidth;                 // 4, or 2 for dialect 4
    std::string_view Identifier;  // the text of the header line of key H063
};

// The dialect of number 1 to 5, or nullptr.
const GedcomDialectInfo* GedcomDialect(int number);

// Every key of the table, in slot order.
std::vector<std::string_view> GedcomKeys();

// The slot of a key ("I010" -> 32), or -1 for a text that is no key.
std::int16_t GedcomSlotOfKey(std::string_view key);

// The slot of a key; throws std::logic_error for a text that is no key (for the program's own
// fixed keys).
std::int16_t GedcomSlot(std::string_view key);

// The tags a table row gives a dialect column: the cell, the filler when it is blank, trailing
// blanks removed for an export. The row is read as its first 22 characters.
std::string GedcomTagCell(std::string_view row, const GedcomDialectInfo& dialect, bool trimmed);

enum class GedcomTagUse { Import, Export };

// Asks GDCMM005 for the tag column, loads the system table GEDCOM and fills GedcomTagTable from
// that column; use Export trims the tags, Import keeps them as wide as the column. Sets
// GedcomTableDialect. LastStatus -1 loaded, 0 not (Esc, an answer that names no column, or a
// missing table). Closes all files, like every table load.
void LoadGedcomTagTable(GedcomTagUse use);

// Puts the literal tags of dialect 1 into their slots (21 to 29).
void PutGedcomLiteralTags();

}  // namespace jqv
