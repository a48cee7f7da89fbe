#pragma once
// The surname groups of the Tiny Tafel program: the surname a person is grouped under, the
// building of the groups over the index order, and the forms their codes and levels take.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The marks of the interest levels 0 to 3.
inline constexpr std::string_view kInterestMarks = " .:*";
// The mark of a level (its low two bits).
char InterestMark(std::int32_t level);
// The level a mark stands for: "." 1, ":" 2, "*" 3, anything else 0.
std::int16_t LevelOfMark(char mark);

// The Soundex key of a four-character code: (letter code - 64) * 1000 + its three digits.
std::int32_t SoundexKeyOf(std::string_view code);
// The code again from a key: the letter of code 64 + key / 1000, then key mod 1000 in three
// digits.
std::string SoundexCodeOfKey(std::int32_t key);

// Puts the grouping surname of CurrentPerson into TafelSurname: her own, or for a married woman
// under an index with the husband's-surname option who does not keep her own surname, that of
// the other spouse of her most recent family. CurrentPerson is left as it was found.
void LoadTafelSurname();

// A grouping surname: 20 characters, blank-padded.
using TafelSurnameText = std::array<char, 20>;
inline constexpr TafelSurnameText kBlankTafelSurname = [] {
    TafelSurnameText blank{};
    blank.fill(' ');
    return blank;
}();
inline std::string_view TextOf(const TafelSurnameText& surname) {
    return {surname.data(), surname.size()};
}

// Where a text lies in GroupPersonsList::Places.
struct PlaceSpan {
    std::size_t At = 0;
    std::size_t Size = 0;
};

// What the table and the file show of a group's two persons: their birth years (0 when unknown
// or unreadable), the earliest person's TafelSurname and, when asked for, their birth places
// as the store reads them (empty without a place record or when the text begins with a blank).
struct GroupPersons {
    std::int16_t EarliestYear = 0;
    std::int16_t LatestYear = 0;
    TafelSurnameText Surname = kBlankTafelSurname;
    PlaceSpan EarliestPlace;
    PlaceSpan LatestPlace;
};

// The entries, with the texts of their places one after the other.
struct GroupPersonsList {
    std::vector<GroupPersons> Entries;
    std::string Places;
    std::string_view PlaceText(const PlaceSpan& place) const {
        return std::string_view(Places).substr(place.At, place.Size);
    }
};

// The persons of the groups numbered in groups, one entry per number in that order. The
// persons are read in record order, then their places, so that the reads run through each
// dataset once instead of jumping about it. CurrentPerson is left as reading the groups one
// after the other leaves it.
GroupPersonsList ReadGroupPersons(const std::vector<std::int16_t>& groups, bool places);

// Builds SurnameGroups and SurnameGroupCount from the selected persons in the index order.
// After a build with groups the family file stays open for reading, for the surname table.
void BuildSurnameGroups();

}  // namespace jqv
