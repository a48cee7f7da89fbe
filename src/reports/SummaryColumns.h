#pragma once
// The columns of the generation summaries and of the relationship table: which counters a
// summary shows (its options), their labels, gaps and start columns fitted and centred on the
// print width, and the column headings of both summary forms.

#include <cstdint>

namespace jqv {

// The slots of the summaries: the level, its relationship, then one slot per counter.
namespace sumslot {
inline constexpr std::int16_t kLevel = 1;
inline constexpr std::int16_t kRelationship = 2;
inline constexpr std::int16_t kPersons = 3;
inline constexpr std::int16_t kLines = 4;
inline constexpr std::int16_t kDuplicates = 5;
inline constexpr std::int16_t kNoParents = 6;
inline constexpr std::int16_t kMales = 7;
inline constexpr std::int16_t kFemales = 8;
inline constexpr std::int16_t kBirthYears = 9;
inline constexpr std::int16_t kBirthPlaces = 10;
inline constexpr std::int16_t kFirstBirth = 11;
inline constexpr std::int16_t kLastBirth = 12;
inline constexpr std::int16_t kMarried = 13;
inline constexpr std::int16_t kMarriages = 14;
inline constexpr std::int16_t kDatedMarriages = 15;
inline constexpr std::int16_t kPlacedMarriages = 16;
inline constexpr std::int16_t kFirstMarriage = 17;
inline constexpr std::int16_t kLastMarriage = 18;
inline constexpr std::int16_t kDeaths = 19;
inline constexpr std::int16_t kDeathYears = 20;
inline constexpr std::int16_t kDeathPlaces = 21;
inline constexpr std::int16_t kFirstDeath = 22;
inline constexpr std::int16_t kLastDeath = 23;
inline constexpr std::int16_t kYoungest = 24;
inline constexpr std::int16_t kOldest = 25;
inline constexpr std::int16_t kOneParent = 37;
inline constexpr std::int16_t kCount = 37;
}  // namespace sumslot

// The options of a generation summary. The parent counts and the list of persons belong to the
// ancestor and relative summaries; the list to their detail form only.
struct SummaryOptions {
    bool NoParents = false;    // CNOP
    bool OneParent = false;    // CO1P
    bool ListPersons = false;  // LNOP
    bool Duplicates = false;   // CDUP
    bool Lines = false;        // CLIN
    bool DateCounts = false;   // DTCT
    bool DateRanges = false;   // DTRG
    bool Ages = false;         // AGES
    bool Places = false;       // PLCT
    bool Marriages = false;    // MCNT
    std::int16_t MinimumGap = 2;
    std::int16_t MaximumGap = 5;
};

// The options of the current setup for a summary of the direction (1 ancestors, 2 descendants,
// 3 relatives) in the detail form or the table form. MNGP and MXGP of 0 or less take 2 and 5.
SummaryOptions ReadSummaryOptions(std::int16_t direction, bool tableForm);

// The generations a summary or table counts: the highest ancestor generation + the highest
// relative generation level of WorkHeader + 1.
std::int32_t SummaryGenerationCount();

// Lays out the columns of the summary of ReportSetupCode in the form SummaryTableOnly names, or
// of the relationship table (setup RELS, always laid out as the detail form): labels, gaps (MNGP
// also in ColumnStarts entry 0), the fitting to the print width (XXXXM009 on the Printer when
// wider), the spreading of the spare space and the centring. The table form's row-label width
// goes into ReportLabelWidth entry 0. LastStatus -1 when ready, 0 when the user refused.
void LayoutSummaryColumns();

// Appends the column headings to HeadingLines: in the table form the generation numbers and the
// total's label over rules, as two "T00" lines; otherwise (the detail form and the relationship
// table) each label centred over its column, as one "T00" line. LastStatus -1.
void BuildSummaryHeading();

// The lineage width of an ancestor summary: the printed text (leading blank included) of the
// largest lineage number of the work file, 2^(h + 1) - 1 for the highest generation h; 0 for
// the other directions.
std::int32_t SummaryLineageWidth(std::int16_t direction);

// The characters of a line of the list of persons without parents, from its first character
// to the end of its 52-character name: the list lines begin far enough left for it when the
// print width allows.
std::int32_t SummaryListLineLength(std::int16_t direction);

// The last character of the table form's column k (0 the top ancestors' generation ... G the
// totals): the row labels, the gap and six characters, then six characters and a gap for each
// further column.
std::int32_t SummaryTableColumnEnd(std::int32_t k);

}  // namespace jqv
