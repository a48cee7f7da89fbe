#pragma once
// The paragraph of a medical, education, occupation or military record in the free-format
// reports (the register and the free-form group sheet): the fields that hold data, each after
// its label.

#include <cstdint>
#include <string>

namespace jqv {

class FlowingText;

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
