#pragma once
// The paragraph of a medical, education, occupation or military record in the free-format
// reports (the register and the free-form group sheet): the fields that hold data, each after
// its label.

#include <cstdint>
#include <string>

namespace jqv {

class FlowingText;

// The label slots of a record's fields (the sheets' slots 47 to 66).
namespace recordslot {
inline constexpr int kRecordFirstDate = 47;
inline constexpr int kRecordSecondDate = 48;
inline constexpr int kEducationLevel = 50;
inline constexpr int kFirstMajor = 51;
inline constexpr int kSecondMajor = 52;
inline constexpr int kDegree = 53;
inline constexpr int kMedicalFirstDate = 55;
inline constexpr int kDiagnosis = 56;
inline constexpr int kMedicalStatus = 57;
inline constexpr int kMedicalSecondDate = 58;
inline constexpr int kService = 60;
inline constexpr int kMilitaryStatus = 61;
inline constexpr int kTitle = 63;
inline constexpr int kLevelWord = 66;
}  // namespace recordslot

// A record's texts as its paragraph prints them; a blank text is left out.
struct RecordTexts {
    std::uint8_t Type = 0;
    std::string FirstDate, SecondDate;
    std::string Diagnosis, MedicalStatus;                // medical
    std::string Level, Degree, FirstMajor, SecondMajor;  // education
    std::string Title;                                   // occupation
    std::string Service, MilitaryStatus;                 // military
};

// A medical record begins with the diagnosis, its dates after it; the other kinds begin with
// their dates, whose labels stand even for a blank date when datesAlwaysLabelled, and an
// education record names its first major's label even without one.
void PutRecordParagraph(FlowingText& w, const RecordTexts& r, bool datesAlwaysLabelled);

}  // namespace jqv
