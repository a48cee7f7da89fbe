/*
 * Reads and writes the fields of an option entry at fixed offsets. Offsets in the code count from
 * 0, while the described layout counts characters from 1. A numeric field that lies wholly past
 * the end of a short entry reads as 0.
 */
#include "reportkit/ReportOptionEntry.h"

#include "platform/Text.h"

namespace jqv {

namespace {

// The two-character number at a 0-based offset of an entry.
std::int16_t NumberAt(std::string_view entry, std::size_t offset) {
    // substr throws for an offset past the end, so that case is answered first.
    return offset < entry.size() ? DecodeInt16Pair(entry.substr(offset)) : 0;
}

char CharAt(std::string_view entry, std::size_t offset) {
    return offset < entry.size() ? entry[offset] : '\0';
}

}  // namespace

std::string LoadedOptionEntry(std::string_view fileOption) {
    std::string entry(fileOption.substr(0, 6));
    entry.resize(kLoadedOptionEntrySize, '\0');
    return entry;
}

std::string FreshOptionEntry(std::string_view code) {
    std::string entry = Fit(code, 4);
    entry.resize(kLoadedOptionEntrySize, '\0');
    return entry;
}

std::string OptionEntryCode(std::string_view entry) {
    return Fit(entry.substr(0, 4), 4);
}

std::int16_t OptionEntryValue(std::string_view entry) {
    return NumberAt(entry, 4);
}

void SetOptionEntryValue(std::string& entry, std::int16_t value) {
    // An entry that holds only its code has no room for the value, and replace throws when its
    // position lies beyond the end.
    if (entry.size() < 6) entry.resize(6, '\0');
    entry.replace(4, 2, EncodeInt16Pair(value));
}

std::int16_t OptionEntryRowSlot(std::string_view entry) {
    return NumberAt(entry, 6);
}

int OptionEntryType(std::string_view entry) {
    return Asc(CharAt(entry, 8));
}

std::int16_t OptionEntryDefault(std::string_view entry) {
    return NumberAt(entry, 9);
}

}  // namespace jqv
