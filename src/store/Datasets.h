#pragma once
// The three datasets of a family file with what tells them apart: the file-name slot, the
// channel, the label shown in [MVAR] and the header tag.

#include <cstdint>

namespace jqv {

enum class Dataset { Name, Address, Misc };

struct DatasetTraits {
    int Slot;
    int Channel;
    const char* Label;
    char Tag;
};

const DatasetTraits& TraitsOf(Dataset dataset);

// Store.LongPlaceNames := bit 0 of the name header's version word.
void TakeLongPlaceNamesFromHeader();

// True when a version word carries the change mark (0x100 or more).
inline bool CarriesChangeMark(std::int16_t version) {
    return version >= 0x100;
}

}  // namespace jqv
