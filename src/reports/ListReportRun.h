#pragma once
// The state of one run of the list report, shared by its entries, the composing of its lines and
// its residence.

#include <cstdint>
#include <string>
#include <vector>

#include "reportkit/LineExtent.h"
#include "reports/RelationshipReportRun.h"
#include "reports/TimeLineBar.h"
#include "store/AddressRecords.h"
#include "store/RecordNumber.h"

namespace jqv {

struct ListReportRun {
    bool FreeForm = false;
    bool LifeLine = false;
    bool IndexOrder = false;
    std::int16_t FirstKey = 0;    // the index's first key field, 9 in ID order
    std::int16_t Marriages = 0;   // MARY: 1 the first family on the line, 2 all families
    std::int16_t AgeMode = 0;     // AGE: 1 every age, 2 ages of the dead only
    bool Relationships = false;   // RELA, when the work file opened
    bool MarkNotByBlood = false;  // EXAD 1
    bool ChildCount = false;      // #CH 1
    bool Residence = false;       // LRES 1
    bool European = false;        // EURA 1
    bool LongPlaces = false;
    std::string SpouseText, YearsText, AtAgeText, UnknownText;
    TimeLineScale Scale;
    std::int16_t KeptNotesIndent = 0;
    std::int32_t PersonCount = 0;  // entries of the person order
    // The relationship code of each person ID, 0 none.
    std::vector<std::int16_t> RelationCodes;

    // What an entry without a family or spouse shows, copied into Family and Spouse.
    FamilyTexts BlankFamily;
    VitalTexts BlankVitals;
    // Family and Spouse hold the blank texts: clearing them again copies nothing.
    bool FamilyAndSpouseBlank = false;

    // The entry being printed.
    std::string RelationText;
    std::int32_t Up = 0;
    std::int32_t Depth = 0;
    std::int32_t Children = 0;
    VitalTexts Person;
    VitalTexts Spouse;
    FamilyTexts Family;
    RecordNumber SpouseId = 0;
    bool FamilyLine = false;
    std::string SecondLine;
    // Where the text composed into LineBuffer and the second line ends (each blank from there).
    LineExtent LineEnd;
    LineExtent SecondEnd;
    std::string ItemText;  // the free form's item being composed, kept for its room
    std::string Bar;       // the LifeLine bar being drawn, kept for its room
    std::string Name;      // the name on the line, kept for its room
    // The latest residence, kept from the entry's start.
    RecordNumber ResidenceId = 0;
    RecordNumber ResidenceSpouse = 0;
    AddressRecordPrefix ResidencePrefix;
    ShortAddressBody ResidenceShort;
    LongAddressBody ResidenceLong;
};

// The vital texts of the person in CurrentPerson; the age as wide as its slot, the flowing
// dates in the free form only, which alone shows them.
void ReadListVitals(const ListReportRun& run, VitalTexts& v);

// Composes the entry's line (the person's own, or a family line) in LineBuffer and the second
// line; in free form its items are wrapped out as they are built.
void ComposeListLine(ListReportRun& run);

// The latest residence's text, as the list prints it.
std::string ListResidenceText(const ListReportRun& run);

// Prints the latest residence under the line, with its notes when COMM is on.
void PrintListResidence(const ListReportRun& run);

}  // namespace jqv
