#include "relations/IndexKeys.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/SharedState.h"
#include "core/Soundex.h"
#include "core/UpperCase.h"
#include "platform/Text.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexState.h"
#include "relations/SortSequence.h"

namespace jqv {

namespace {

constexpr std::array<int, kFieldTypeCount + 1> kDefaultLengths = {0, 10, 15, 4, 4, 4, 12, 12, 1, 2};
constexpr int kSoundexLength = 4;
constexpr char kBlank = ' ';
constexpr char kHighest = '\xff';

bool AllBlank(std::string_view text) {
    return text.find_first_not_of(kBlank) == std::string_view::npos;
}

// A date part as one byte: values of 256 or more become 255.
char DateByte(int value) {
    return Chr(value > 255 ? 255 : value);
}

}  // namespace

int DefaultEnteredLength(int type) {
    return type >= 1 && type <= kFieldTypeCount ? kDefaultLengths[static_cast<std::size_t>(type)]
                                                : 0;
}

bool LengthEditable(int type) {
    return IsTextField(type);
}

int AdjustedKeyLength(std::int16_t keyWord, std::int16_t options) {
    const int type = HighByteOf(keyWord);
    if (IsTextField(type)) {
        switch (TextOptionOf(options)) {
            case kTextSoundex:
                return kSoundexLength;
            case kTextSoundexText:
                return EnteredLength(keyWord) + kSoundexLength;
            default:
                return EnteredLength(keyWord);
        }
    }
    if (IsDateField(type)) {
        switch (DateOptionOf(options)) {
            case kDateYM:
            case kDateMD:
                return 3;
            case kDateY:
                return 2;
            case kDateM:
            case kDateD:
                return 1;
            default:
                return 4;
        }
    }
    if (type == kSexCodeField) return 1;
    if (type == kIdNumberField) return 2;
    return 0;
}

void SetDefaultIndexKeyDefinition() {
    SharedState& s = state();
    IndexState& index = Index();
    int sequence = 0;
    for (int type = 1; type <= kFieldTypeCount; ++type) {
        const bool chosen = type == kSurnameField || type == kGivenNameField ||
                            type == kBirthDateField || type == kIdNumberField;
        index.IndexKeyFields[static_cast<std::size_t>(type)] =
            static_cast<std::int16_t>((chosen ? ++sequence : 0) * 256 + DefaultEnteredLength(type));
    }
    index.IndexKeyCount = static_cast<std::int16_t>(sequence);
    index.IndexOptionsWord = 0;
    s.ProgramContext.HusbandSurname = 0;
}

void BuildIndexKeyWords() {
    IndexState& index = Index();
    std::array<std::int16_t, 13>& words = index.IndexKeyWords;
    words.fill(0);
    // Each field lands in the entry of its sequence number; the first type keeps a shared one.
    for (int type = 1; type < kIdNumberField; ++type) {
        const std::int16_t field = index.IndexKeyFields[static_cast<std::size_t>(type)];
        // Eight fields at most come before the ID word.
        const int sequence = HighByteOf(field);
        if (sequence >= kMaxKeyWords) continue;
        std::int16_t& entry = words[static_cast<std::size_t>(sequence)];
        if (entry == 0) entry = static_cast<std::int16_t>(type * 256 + (field & 0xFF));
    }
    // Entry 0 gathers the fields left out; the others close up from entry 1.
    int count = 0;
    for (int k = 1; k <= kMaxKeyWords - 1; ++k) {
        const std::int16_t word = words[static_cast<std::size_t>(k)];
        words[static_cast<std::size_t>(k)] = 0;
        if (word != 0) words[static_cast<std::size_t>(++count)] = word;
    }
    words[static_cast<std::size_t>(count + 1)] = kIdKeyWord;
    index.IndexKeyCount = static_cast<std::int16_t>(count + 1);
}

void LoadIndexKeyFields() {
    IndexState& index = Index();
    std::array<std::int16_t, 10>& fields = index.IndexKeyFields;
    for (int type = 1; type <= kFieldTypeCount; ++type)
        fields[static_cast<std::size_t>(type)] &= 0xFF;
    const int count = std::min<int>(index.IndexKeyCount, kMaxKeyWords);
    for (int k = 1; k <= count; ++k) {
        const std::int16_t word = index.IndexKeyWords[static_cast<std::size_t>(k)];
        const int type = HighByteOf(word);
        if (type < 1 || type > kFieldTypeCount) continue;
        std::int16_t& field = fields[static_cast<std::size_t>(type)];
        const int length = IsTextField(type) ? EnteredLength(word) : EnteredLength(field);
        field = static_cast<std::int16_t>(k * 256 + (word & kDescendingFlag) + length);
    }
}

std::string BuildTextKey(std::string_view text, int length, std::int16_t ascending) {
    std::string key;
    PutTextKey(key, text, length, ascending);
    return key;
}

void PutTextKey(std::string& key, std::string_view text, int length, std::int16_t ascending) {
    const IndexState& index = Index();
    if (ascending != 0 && AllBlank(text)) {
        key.assign(1, kHighest);
        return;
    }
    switch (TextOptionOf(index.IndexOptionsWord)) {
        case kTextCaps:
            TranslateToUpperInto(key, text);
            break;
        case kTextSoundex:
        case kTextSoundexText: {
            std::string code(kSoundexLength, kBlank);
            ComputeSoundex(text, code);
            key = TextOptionOf(index.IndexOptionsWord) == kTextSoundex ? code
                                                                       : code + std::string(text);
            break;
        }
        default:
            key.assign(text);
            break;
    }
    if ((index.IndexOptionsWord & kCollatingOption) != 0)
        SortSequence(SortSequenceOperation::Translate, index.CollatingTable, key, length);
}

std::string BuildDateKey(std::int16_t mmdd, std::int16_t year, std::int16_t ascending) {
    std::string key(kDateKeyBytes, kBlank);
    PutDateKey(std::span<char, kDateKeyBytes>(key.data(), kDateKeyBytes), mmdd, year, ascending);
    return key;
}

void PutDateKey(std::span<char, kDateKeyBytes> out, std::int16_t mmdd, std::int16_t year,
                std::int16_t ascending) {
    const int monthDay = std::abs(static_cast<int>(mmdd));
    const int wholeYear = std::abs(static_cast<int>(year));
    if (monthDay == 0 && wholeYear == 0 && ascending != 0) {
        std::fill(out.begin(), out.end(), kHighest);
        return;
    }
    const char month = DateByte(monthDay / 100);
    const char day = DateByte(monthDay % 100);
    const char century = DateByte(wholeYear / 100);
    const char ofCentury = DateByte(wholeYear % 100);
    const auto put = [&out](char a, char b, char c, char d) {
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = d;
    };
    switch (DateOptionOf(Index().IndexOptionsWord)) {
        case kDateMDY:
            return put(month, day, century, ofCentury);
        case kDateDMY:
            return put(day, month, century, ofCentury);
        case kDateYM:
            return put(century, ofCentury, month, kBlank);
        case kDateMD:
            return put(month, day, kBlank, kBlank);
        case kDateY:
            return put(century, ofCentury, kBlank, kBlank);
        case kDateM:
            return put(month, kBlank, kBlank, kBlank);
        case kDateD:
            return put(day, kBlank, kBlank, kBlank);
        default:
            return put(century, ofCentury, month, day);
    }
}

char LowByteChar(int n) {
    return Chr(std::abs(n) & 255);
}

char HighByteChar(int n) {
    return Chr((std::abs(n) / 256) & 255);
}

bool PrepareCollatingTable(bool textKey) {
    IndexState& index = Index();
    if ((index.IndexOptionsWord & kCollatingOption) == 0 || !textKey) return true;
    SortSequence(SortSequenceOperation::Build, index.CollatingTable);
    return state().LastStatus == -1;
}

}  // namespace jqv
