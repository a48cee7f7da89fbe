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

// Every key of the table with its slot. Slots 21 to 29 and 65 belong to no key: the export of
// dialect 1 puts its literal tags there itself.
struct GedcomKeySlot {
    std::string_view Key;
    std::int16_t Slot;
};
inline constexpr GedcomKeySlot kGedcomKeySlots[] = {
    {"H000", 1},   {"H020", 4},   {"H021", 5},   {"H030", 6},   {"H031", 7},   {"H032", 8},
    {"H040", 9},   {"H041", 10},  {"H042", 11},  {"H043", 12},  {"H045", 13},  {"H050", 14},
    {"H060", 15},  {"H061", 16},  {"H062", 17},  {"H090", 18},  {"H091", 19},  {"H063", 20},
    {"I000", 30},  {"I001", 31},  {"I010", 32},  {"I011", 33},  {"I015", 34},  {"I020", 35},
    {"I021", 36},  {"I023", 38},  {"I025", 39},  {"I030", 40},  {"I031", 41},  {"I033", 43},
    {"I035", 45},  {"I040", 50},  {"I041", 51},  {"I044", 54},  {"I045", 55},  {"I046", 56},
    {"I047", 57},  {"I048", 58},  {"I049", 59},  {"I050", 60},  {"I051", 61},  {"I052", 62},
    {"I053", 63},  {"I054", 64},  {"E000", 70},  {"E001", 71},  {"E002", 72},  {"E003", 75},
    {"E004", 76},  {"E005", 77},  {"E006", 78},  {"N000", 79},  {"N001", 80},  {"X101", 81},
    {"X103", 82},  {"X104", 83},  {"X105", 84},  {"X106", 85},  {"X120", 86},  {"X121", 87},
    {"X122", 88},  {"X123", 89},  {"X130", 90},  {"X131", 91},  {"X140", 92},  {"X141", 93},
    {"X150", 95},  {"X151", 96},  {"A010", 100}, {"A011", 101}, {"A012", 102}, {"A013", 103},
    {"A014", 104}, {"A015", 105}, {"A016", 106}, {"A017", 107}, {"A018", 108}, {"A019", 109},
    {"F000", 110}, {"F001", 111}, {"F010", 112}, {"F011", 113}, {"F012", 114}, {"F015", 115},
    {"F020", 120}, {"F021", 121}, {"F022", 122}, {"F024", 124}, {"F025", 125}, {"F026", 126},
    {"F027", 127}, {"F028", 128}, {"F029", 129}, {"F030", 130}, {"F031", 131}, {"F040", 132},
    {"F041", 133}, {"F042", 134}, {"F090", 135}, {"F091", 136}, {"T000", 140},
};

// A key the program names itself, whose slot is found when the program is compiled: the
// writers name a key for each line. A text that is no key does not compile.
class GedcomKey {
public:
    // No key: the filler's slot, which holds the tag of no line.
    consteval GedcomKey() : slot_(kGedcomFillerSlot) {}
    consteval GedcomKey(const char* key) : GedcomKey(std::string_view(key)) {}
    consteval GedcomKey(std::string_view key) : slot_(SlotOf(key)) {}
    constexpr std::int16_t Slot() const { return slot_; }

private:
    static consteval std::int16_t SlotOf(std::string_view key) {
        for (const GedcomKeySlot& k : kGedcomKeySlots) {
            if (k.Key == key) return k.Slot;
        }
        throw "no GEDCOM key";
    }
    std::int16_t slot_;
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
