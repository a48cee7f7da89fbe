#pragma once
// The sort key of one person under the key definition of IndexKeyWords, IndexKeyCount and
// IndexOptionsWord: every field in key order at its adjusted length, blank-filled, a descending
// field inverted (each byte xor 255), and the ID Number last so that no two keys are equal.

#include <cstdint>
#include <vector>

namespace jqv {

class PersonSortKey {
public:
    // Lays out the fields of the current key definition.
    PersonSortKey();

    // The key length L: the sum of the adjusted field lengths.
    int Length() const { return length_; }
    // Reads person id through the store and writes its key into key[0..Length()). Throws
    // RunTimeError when the person cannot be read.
    void Build(std::int16_t id, unsigned char* key) const;

private:
    struct Field {
        int Type = 0;
        int Start = 0;
        int Length = 0;
        bool Descending = false;
    };
    std::vector<Field> fields_;
    int length_ = 0;
    bool vitalTexts_ = false;  // a birth or death date or place is in the key
    bool places_ = false;      // a birth or death place is in the key
    bool marriage_ = false;
    std::int16_t dateFormat_ = 0;
};

}  // namespace jqv
