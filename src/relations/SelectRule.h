#pragma once
// One search rule of the select window, as the window keeps it and as a select file stores it
// (159 bytes), with the blank rule and the mask of the criteria in which a rule differs from it.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

inline constexpr std::size_t kSelectRuleSize = 159;
inline constexpr std::size_t kRuleSurnameWidth = 20;
inline constexpr std::size_t kRuleGivenNamesWidth = 30;
inline constexpr std::size_t kRulePlaceWidth = 41;
inline constexpr std::int16_t kRuleHighestId = 32767;
// The open end of a date range: month-day and year 9999.
inline constexpr std::int16_t kRuleOpenDate = 9999;

// The criteria of a rule, one bit each in its RuleMask.
namespace rulemask {
inline constexpr std::int16_t kIdRange = 1;
inline constexpr std::int16_t kSex = 2;
inline constexpr std::int16_t kSurname = 4;
inline constexpr std::int16_t kGivenNames = 8;
inline constexpr std::int16_t kBirthDate = 16;
inline constexpr std::int16_t kBirthPlace = 32;
inline constexpr std::int16_t kDeathDate = 64;
inline constexpr std::int16_t kDeathPlace = 128;
inline constexpr std::int16_t kFlags = 256;
inline constexpr std::int16_t kDateMarks = 512;
inline constexpr std::int16_t kLinkMarks = 1024;
// The criteria that need the person's vital dates or places.
inline constexpr std::int16_t kVitalEvents = kBirthDate | kBirthPlace | kDeathDate | kDeathPlace;
inline constexpr std::int16_t kPlaces = kBirthPlace | kDeathPlace;
}  // namespace rulemask

// The flag bits of a rule: what the person has or has not.
namespace ruleflag {
inline constexpr std::int16_t kMarried = 1;
inline constexpr std::int16_t kNotMarried = 2;
inline constexpr std::int16_t kMarriedNow = 4;
inline constexpr std::int16_t kChildren = 8;
inline constexpr std::int16_t kNoChildren = 16;
inline constexpr std::int16_t kResidence = 32;
inline constexpr std::int16_t kNoResidence = 64;
inline constexpr std::int16_t kResidenceNow = 128;
inline constexpr std::int16_t kComments = 256;
inline constexpr std::int16_t kNoComments = 512;
inline constexpr std::int16_t kEvents = 1024;
inline constexpr std::int16_t kNoEvents = 2048;
inline constexpr std::int16_t kChanged = 4096;
inline constexpr std::int16_t kUnchanged = 8192;
inline constexpr std::int16_t kAnyChange = 16384;
}  // namespace ruleflag

// A date range end: month * 100 + day and the year.
struct RuleDate {
    std::int16_t MonthDay = 0;
    std::int16_t Year = 0;

    bool operator==(const RuleDate&) const = default;
};

// Default-constructed, a rule is the blank rule: it tests nothing.
struct SelectRule {
    std::int16_t LowId = 1;                                           // offset 0
    std::int16_t HighId = kRuleHighestId;                             // 2
    std::int16_t Flags = 0;                                           // 4: ruleflag bits
    std::string Surname = std::string(kRuleSurnameWidth, ' ');        // 6
    std::string GivenNames = std::string(kRuleGivenNamesWidth, ' ');  // 26
    RuleDate BirthFrom;                                               // 56, 58
    RuleDate BirthTo{kRuleOpenDate, kRuleOpenDate};                   // 60, 62
    std::string BirthPlace = std::string(kRulePlaceWidth, ' ');       // 64
    RuleDate DeathFrom;                                               // 105, 107
    RuleDate DeathTo{kRuleOpenDate, kRuleOpenDate};                   // 109, 111
    std::string DeathPlace = std::string(kRulePlaceWidth, ' ');       // 113
    char Sex = ' ';                                                   // 154
    char FatherMark = ' ';                                            // 155: as shown for "FID"
    char MotherMark = ' ';                                            // 156: "MID"
    char BirthMark = ' ';                                             // 157: "BD"
    char DeathMark = ' ';                                             // 158: "DD"

    bool operator==(const SelectRule&) const = default;
};

// Exactly kSelectRuleSize bytes; texts fitted to their widths.
std::string EncodeSelectRule(const SelectRule& rule);
// Reads the first kSelectRuleSize bytes; RunTimeError 62 when there are fewer.
SelectRule DecodeSelectRule(std::string_view bytes);

// The rulemask bits of the criteria in which the rule differs from the blank rule; 0 for a rule
// that tests nothing.
std::int16_t ComputeRuleMask(const SelectRule& rule);

}  // namespace jqv
