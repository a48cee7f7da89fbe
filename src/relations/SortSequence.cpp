/*
 * Builds a table that gives each character its sort weight, and rewrites text keys with it so that
 * a plain byte comparison follows the wanted order. Build must succeed before Translate is of use:
 * with an empty table every character is dropped.
 */
#include "relations/SortSequence.h"

#include <algorithm>

#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::string_view kTableName = "SORTSEQ";

// The weight of an entry: the numeric value of characters 2 to 4, -1 when outside 0 to 255.
int WeightOf(std::string_view entry) {
    const std::int64_t weight = Val(entry.substr(1, 3));
    return weight >= 0 && weight <= 255 ? static_cast<int>(weight) : -1;
}

}  // namespace

void SortSequence(SortSequenceOperation operation, std::string& table) {
    if (operation != SortSequenceOperation::Build) return;
    SharedState& s = state();
    table.clear();
    std::int16_t index = 0;
    LoadSystemTable(kTableName, index, 0);
    if (s.LastStatus != -1 || index == 0) {
        s.LastStatus = 0;
        return;
    }
    // Built aside, so table stays empty until all rows are read. Weight 0 equals no weight.
    std::string built(kCollatingTableSize, '\0');
    for (const std::string& entry : SystemTableRows(index)) {
        // substr(1, 3) would throw on an empty entry.
        if (entry.empty()) continue;
        const int c = Asc(entry[0]);
        const int weight = WeightOf(entry);
        // The entry "a065" puts chr(65) at position 96, giving a the weight of A; a later valid
        // entry for the same character wins.
        if (c >= 1 && weight >= 0) built[static_cast<std::size_t>(c - 1)] = Chr(weight);
    }
    FreeSystemTable(kTableName);
    table = std::move(built);
    s.LastStatus = -1;
}

void SortSequence(SortSequenceOperation operation, const std::string& table, std::string& text,
                  int length) {
    if (operation != SortSequenceOperation::Translate) return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int c = Asc(text[i]);
        if (c == 0 || static_cast<std::size_t>(c) > table.size()) continue;
        const char weight = table[static_cast<std::size_t>(c - 1)];
        // out never passes i, so no unread character is overwritten. If "-" has no weight, "a-b"
        // becomes two weights and one chr(0), and the text keeps its size.
        if (weight != '\0') text[out++] = weight;
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(out),
              text.begin() + static_cast<std::ptrdiff_t>(n), '\0');
}

}  // namespace jqv
