#pragma once
// The sort key of one person under the key definition of IndexKeyWords, IndexKeyCount and
// IndexOptionsWord: every field in key order at its adjusted length, blank-filled, a descending
// field inverted (each byte xor 255), and the ID Number last so that no two keys are equal.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/PersonRecord.h"
#include "store/PersonStore.h"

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
    // Build for a walk of persons that asks for their order alone: each person is seen in place
    // and the store is left as Build leaves it once FinishWalk has followed the last key built.
    void BuildInWalk(std::int16_t id, unsigned char* key) const;
    void FinishWalk() const;

private:
    struct Field {
        int Type = 0;
        int Start = 0;
        int Length = 0;
        bool Descending = false;
    };
    // The texts one key is built from, kept from key to key so that their room is reused; the
    // person read, where the key's texts are found through other records.
    struct Scratch {
        PersonRecord Person;
        std::string Surname;
        std::string BirthPlace;
        std::string DeathPlace;
        // The record's surname that Surname was fitted from, while it was not a husband's:
        // persons in key order share it, and it is then not fitted again.
        std::string SurnameRead;
        bool SurnameFromRecord = false;
    };
    // The key of a text field built last, with the text it was built from: persons in key
    // order often share a surname or given names, whose key is then taken as it stands. The
    // keys hold while the options word and the collating table they were built under stay.
    struct TextKeyMemo {
        bool Filled = false;
        std::string Text;
        std::string Key;
    };
    std::string_view TextKey(std::size_t field, std::string_view text) const;
    // The surname as the key takes it into the scratch Surname: trimmed, or the husband's where
    // the married-name rule applies (FormatPersonName decides), left-justified in 34 characters.
    void PutSurnameText(const PersonRecord& person) const;
    void KeepMemosValid() const;
    // The record surname into the scratch Surname, as PutSurnameText takes it without the
    // married-name rule.
    void PutRecordSurname(std::string_view surname) const;
    struct KeyInputs;
    void WriteKey(std::int16_t id, const KeyInputs& in, unsigned char* key) const;
    void FillTextKey(std::size_t field, std::string_view text) const;

    std::vector<Field> fields_;
    mutable std::vector<TextKeyMemo> memos_;
    mutable std::int16_t memoOptions_ = 0;
    mutable std::string memoTable_;
    int length_ = 0;
    bool dates_ = false;      // a birth or death date is in the key
    bool deathDate_ = false;  // a death date is in the key
    bool places_ = false;     // a birth or death place is in the key
    bool marriage_ = false;
    bool surname_ = false;  // the surname is in the key
    std::int16_t dateFormat_ = 0;
    mutable Scratch scratch_;
    // The person of the last key built in a walk, kept for FinishWalk: its record and whether
    // its dates were completed, or left to complete (they are the record's own).
    enum class WalkDates { None, Completed, Left };
    struct WalkPerson {
        PersonScratch Bytes{};
        bool Seen = false;
        WalkDates Dates = WalkDates::None;
    };
    mutable WalkPerson walk_;
};

}  // namespace jqv
