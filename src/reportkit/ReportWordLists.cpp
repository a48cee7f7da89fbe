/*
 * Turns a block of entries into a list whose slot 0 holds the count as text, so that entry numbers
 * start at 1. The block's name picks the list, which is replaced as a whole, filled in block order
 * or by the number each entry begins with.
 */
#include "reportkit/ReportWordLists.h"

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

// The list of a block name, nullptr for a block that is not kept.
std::vector<std::string>* ListOf(const std::string& name) {
    SharedState& s = state();
    // Names are compared with their blanks up to eight characters; an unpadded name finds no list.
    if (name == "MONTHS  ") return &s.MonthTable;
    if (name == "GENDER  ") return &Reports().GenderWords;
    if (name == "RELATION") return &s.RelationWords;
    if (name == "EVENTS  ") return &Reports().EventWords;
    if (name == "REFERENC") return &s.Tables.ReferenceKindLabels;
    return nullptr;
}

std::string CountEntry(std::size_t n) {
    return " " + Decimal(static_cast<std::int64_t>(n));
}

std::vector<std::string> KeyedEntries(const std::vector<std::string>& entries) {
    const std::size_t n = entries.size();
    std::vector<std::string> list(n + 1);
    list[0] = CountEntry(n);
    for (const std::string& entry : entries) {
        // Of 5 entries, "03Text" puts "Text" in slot 3; a key of 0 or 6 is dropped, a repeated key
        // keeps the last text, and an unused number leaves its slot empty.
        const std::int64_t k = Val(entry.substr(0, 2));
        if (k >= 1 && static_cast<std::size_t>(k) <= n)
            list[static_cast<std::size_t>(k)] = entry.size() > 2 ? entry.substr(2) : "";
    }
    return list;
}

}  // namespace

void StoreTableBlock(const RdfTableBlock& block) {
    std::vector<std::string>* list = ListOf(block.Name);
    if (list == nullptr || block.Entries.empty()) return;
    if (block.Name == "REFERENC") {
        *list = KeyedEntries(block.Entries);
        return;
    }
    list->assign(1, CountEntry(block.Entries.size()));
    list->insert(list->end(), block.Entries.begin(), block.Entries.end());
}

}  // namespace jqv
