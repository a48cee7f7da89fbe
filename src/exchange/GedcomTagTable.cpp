#include "exchange/GedcomTagTable.h"

#include <array>
#include <cstdint>
#include <iterator>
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

constexpr std::size_t kKeyWidth = 4;

// A key's four characters as one number, so that a key is found by comparing numbers.
constexpr std::uint32_t KeyCode(std::string_view key) {
    std::uint32_t code = 0;
    for (const char c : key)
        code = code << 8 | static_cast<unsigned char>(c);
    return code;
}

constexpr bool EveryKeyFourWide() {
    for (const GedcomKeySlot& k : kGedcomKeySlots)
        if (k.Key.size() != kKeyWidth) return false;
    return true;
}
static_assert(EveryKeyFourWide());

constexpr auto kKeyCodes = [] {
    std::array<std::uint32_t, std::size(kGedcomKeySlots)> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = KeyCode(kGedcomKeySlots[i].Key);
    return codes;
}();

}  // namespace

const GedcomDialectInfo* GedcomDialect(int number) {
    if (number < 1 || number > static_cast<int>(kDialects.size())) return nullptr;
    return &kDialects[static_cast<std::size_t>(number - 1)];
}

std::vector<std::string_view> GedcomKeys() {
    std::vector<std::string_view> keys;
    for (const GedcomKeySlot& k : kGedcomKeySlots)
        keys.push_back(k.Key);
    return keys;
}

std::int16_t GedcomSlotOfKey(std::string_view key) {
    if (key.size() != kKeyWidth) return -1;
    const std::uint32_t code = KeyCode(key);
    for (std::size_t i = 0; i < kKeyCodes.size(); ++i) {
        if (kKeyCodes[i] == code) return kGedcomKeySlots[i].Slot;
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
