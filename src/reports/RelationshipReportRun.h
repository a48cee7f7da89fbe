#pragma once
// The state of one run of the ancestor, descendant or relative report, shared by its walk, the
// composing of its lines and its events.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reports/EventPart.h"
#include "reports/FlowingText.h"
#include "reports/LineCells.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TimeLineBar.h"
#include "store/RecordNumber.h"

namespace jqv {

// The dates, places and age of the person or the spouse a line shows.
// ResetVitals puts back the defaults below: the two change together.
struct VitalTexts {
    std::string BirthDate = std::string(12, ' ');
    std::string BirthPlace = std::string(41, ' ');
    std::string DeathDate = std::string(12, ' ');
    std::string DeathPlace = std::string(41, ' ');
    // The dates as the free format shows them: a year of five digits whole. The relationship
    // reports make them only for such a year and otherwise show the fixed form.
    std::string FlowingBirthDate, FlowingDeathDate;
    std::string Age;
    std::int16_t BirthYear = 0;
    std::int16_t DeathYear = 0;
    std::int16_t DeathMonthDay = 0;
    char Sex = ' ';
    RecordNumber Id = 0;
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
};

// The marriage a line shows.
struct FamilyTexts {
    bool Present = false;
    RecordNumber NotesHead = 0;
    RecordNumber PlaceRecord = 0;
    std::int16_t MarriageYear = 0;
    std::int16_t MarriageMonthDay = 0;
    std::int16_t EndYear = 0;
    std::int16_t EndMonthDay = 0;
    std::string Place;
    std::string Duration;
    char EndMark = ' ';
};

// A label slot's texts as the free format puts them: ", " and the label for the start of a part,
// the label alone before the item it leads, each as flowing text.
struct FlowingLabel {
    std::string AfterComma;
    std::string Alone;
};

struct RelationshipReportRun {
    std::int16_t Direction = 0;
    bool HasDescendants = false;
    bool FreeFormat = false;
    bool Timeline = false;
    bool Indented = false;
    bool TwoLines = false;
    bool IdsSecondLine = false;
    std::int16_t AgeMode = 0;  // 1 ages of the living too, 2 no ages of the living
    bool Marriages = false;
    bool FirstFamilyOnLine = false;  // MARY bit 0
    bool SpouseLines = false;        // MARY bit 1
    bool MarkNotByBlood = false;
    std::string SpouseText, YearsText, AtAgeText, UnknownText, SeePriorText, LineText;
    TimeLineScale Scale;

    // The appearance table: page and line of each person's latest appearance (a continuous
    // form's page runs past 32767 lines).
    std::vector<std::int16_t> PrintedPage;
    std::vector<std::int32_t> PrintedLine;
    // The ID cells' texts by person, five characters each, made when first shown (a cell not
    // made yet begins with a zero byte, which no ID text holds).
    std::string IdTexts;
    // The relationship names by sex and distances, each made when first shown.
    RelationshipNameMemo RelationshipNames;
    std::int32_t Sequence = 0;
    std::int32_t LastGeneration = -1;
    double PreviousLineage = 0;
    std::int16_t PreviousStoredId = 0;
    bool Repeat = false;

    // The record being printed.
    std::int16_t Kind = 0;
    std::int32_t Up = 0;
    std::int32_t Down = 0;
    std::int32_t Rgl = 0;
    double Lineage = 0;
    std::int16_t StoredId = 0;
    std::int32_t Flags = 0;
    bool NotByBlood = false;

    // The line being composed.
    bool PersonLine = true;  // false on a spouse line
    bool PrintedBefore = false;
    RecordNumber CurrentSpouse = 0;
    std::string RelationText;
    VitalTexts Person;
    VitalTexts Spouse;
    FamilyTexts Family;
    std::string SecondLine;
    // The labels by slot with "=" directly after them, as the IDs line shows them; made for the
    // run once its columns are laid out.
    std::vector<std::string> LabelsWithEquals;
    // By slot, true for a label with "=" that holds no run of three blanks: ending in "=", no
    // such run begins inside it.
    std::vector<bool> LabelsWithoutGap;
    // The free format's labels by slot, made for the run once its columns are laid out.
    std::vector<FlowingLabel> FlowingLabels;
    // The free format's sex part by the person's sex code: ", " and the sex's word as flowing
    // text, made when a line first shows the code.
    std::vector<std::pair<char, std::string>> SexParts;
    // The free format's part being composed and a text a part's item is put together in, each
    // keeping its room from line to line.
    FlowingText Part;
    std::string PartItem;
    // The name of the line's person, keeping its room from line to line.
    std::string NameText;
    // The ID cell's text of a person outside the ID table.
    std::string OtherIdText;
    // The path column's cells of the line before, for the next line's path.
    PathColumnCellsMemo PathCells;
    // The page and line of the entry's first written line.
    std::int16_t FirstPage = 0;
    double FirstLine = 0;
};

// The page and line of a person's latest appearance, 0 when the person has none or is none of
// the run's.
std::int16_t AppearancePage(const RelationshipReportRun& run, std::int32_t person);
std::int32_t AppearanceLine(const RelationshipReportRun& run, std::int32_t person);

// Composes the person line or spouse line of the run's current entry in LineBuffer (and the
// second-line buffer); in free format its parts are wrapped out as they are built.
void ComposeRelationshipLine(RelationshipReportRun& run);

// Heading the events heading, Event the event NextEventId (left in CurrentEvent).
void PrintRelationshipEvents(EventPart request);

}  // namespace jqv
