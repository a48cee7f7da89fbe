#include "exchange/GedcomTagTable.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::array<GedcomDialectInfo, 5> kDialects = {{
    {1, 15, 4, "LDSV55"},
    {2, 11, 4, "PAFV21"},
    {3, 7, 4, "PAFV20"},
    {4, 5, 2, "JQVV1"},
    {5, 19, 4, "JQVV2"},
}};

struct KeySlot {
    std::string_view Key;
    std::int16_t Slot;
};

// Every key of the table with its slot. Slots 21 to 29 and 65 belong to no key: the export of
// dialect 1 puts its literal tags there itself.
constexpr KeySlot kKeys[] = {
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

}  // namespace

const GedcomDialectInfo* GedcomDialect(int number) {
    if (number < 1 || number > static_cast<int>(kDialects.size())) return nullptr;
    return &kDialects[static_cast<std::size_t>(number - 1)];
}

std::vector<std::string_view> GedcomKeys() {
    std::vector<std::string_view> keys;
    for (const KeySlot& k : kKeys)
        keys.push_back(k.Key);
    return keys;
}

std::int16_t GedcomSlotOfKey(std::string_view key) {
    for (const KeySlot& k : kKeys) {
        if (k.Key == key) return k.Slot;
    }
    return -1;
}

std::int16_t GedcomSlot(std::string_view key) {
    const std::int16_t slot = GedcomSlotOfKey(key);
    if (slot < 0) throw std::logic_error("no GEDCOM key " + std::string(key));
    return slot;
}

std::string GedcomTagCell(std::string_view row, const GedcomDialectInfo& dialect, bool trimmed) {
    const std::string fitted = Fit(row, kGedcomTableWidth);
    const std::string cell = fitted.substr(static_cast<std::size_t>(dialect.ColumnStart - 1),
                                           static_cast<std::size_t>(dialect.TagWidth));
    if (Trim(cell).empty()) return std::string(static_cast<std::size_t>(dialect.TagWidth), '.');
    return trimmed ? RTrim(cell) : cell;
}

void LoadGedcomTagTable(GedcomTagUse use) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    ShowMessage("GDCMM005");
    if (AnsweredEsc()) {
        s.LastStatus = 0;
        return;
    }
    const GedcomDialectInfo* dialect = GedcomDialect(static_cast<int>(Val(s.AnswerText)));
    if (dialect == nullptr) {
        s.MessageVars.MVAR = RTrim(s.AnswerText);
        ShowMessage("GDCMM007");
        s.LastStatus = 0;
        return;
    }
    g.GedcomTableDialect = dialect->Number;

    std::int16_t index = 0;
    LoadSystemTable("GEDCOM", index, kGedcomTableWidth);
    if (s.LastStatus != -1 || index <= 0) {
        s.LastStatus = 0;
        return;
    }
    g.GedcomTagTable.fill(GedcomTagText());
    g.GedcomTagTable[kGedcomFillerSlot] =
        std::string(static_cast<std::size_t>(dialect->TagWidth), '.');
    const bool trimmed = use == GedcomTagUse::Export;
    for (const std::string& row : SystemTableRows(index)) {
        const std::int16_t slot = GedcomSlotOfKey(Fit(row, 4));
        if (slot > 0)
            g.GedcomTagTable[static_cast<std::size_t>(slot)] =
                GedcomTagCell(row, *dialect, trimmed);
    }
    FreeSystemTable("GEDCOM");
    s.LastStatus = -1;
}

void PutGedcomLiteralTags() {
    std::array<GedcomTagText, kGedcomSlots>& slots = Gedcom().GedcomTagTable;
    slots[kGedcomGedcSlot] = "GEDC";
    slots[kGedcomVersSlot] = "VERS";
    slots[kGedcomCharSlot] = "CHAR";
    slots[kGedcomFormSlot] = "FORM";
    slots[kGedcomConcSlot] = "CONC";
    std::int16_t slot = kGedcomEventTagSlot;
    for (const GedcomTagEvent& event : kGedcomTagEvents)
        slots[static_cast<std::size_t>(slot++)] = event.Tag;
    slots[kGedcomPediSlot] = "PEDI";
}

}  // namespace jqv
