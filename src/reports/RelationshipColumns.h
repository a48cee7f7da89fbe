#pragma once
// The columns of the ancestor, descendant and relative reports: which slots the entry lines
// carry, their labels, widths and gaps, the fitting to the print width (two-line entries, then
// the IDs under the name) and the start columns.

#include <cstdint>

namespace jqv {

// The slots of the report's columns and labels.
namespace relslot {
inline constexpr std::int16_t kNotesLabel = 1;
inline constexpr std::int16_t kLineage = 2;
inline constexpr std::int16_t kRelationship = 3;
inline constexpr std::int16_t kPath = 4;
inline constexpr std::int16_t kName = 5;
inline constexpr std::int16_t kPersonId = 6;
inline constexpr std::int16_t kFatherId = 7;
inline constexpr std::int16_t kMotherId = 8;
inline constexpr std::int16_t kSpouseId = 9;
inline constexpr std::int16_t kSex = 10;
inline constexpr std::int16_t kAge = 11;
inline constexpr std::int16_t kBirthDate = 12;
inline constexpr std::int16_t kBirthPlace = 13;
inline constexpr std::int16_t kBirthTwoLine = 14;
inline constexpr std::int16_t kMarriageDate = 15;
inline constexpr std::int16_t kMarriagePlace = 16;
inline constexpr std::int16_t kMarriageTwoLine = 17;
inline constexpr std::int16_t kDuration = 18;
inline constexpr std::int16_t kDeathDate = 19;
inline constexpr std::int16_t kDeathPlace = 20;
inline constexpr std::int16_t kDeathTwoLine = 21;
inline constexpr std::int16_t kLifeYears = 22;
inline constexpr std::int16_t kTimeBar = 23;
inline constexpr std::int16_t kGeneration = 24;
inline constexpr std::int16_t kSequence = 25;
inline constexpr std::int16_t kEventsHeading = 26;
inline constexpr std::int16_t kEventLabel = 27;
inline constexpr std::int16_t kEventDate = 28;
inline constexpr std::int16_t kEventPlace = 29;
inline constexpr std::int16_t kEventImportance = 30;
inline constexpr std::int16_t kCount = 30;
}  // namespace relslot

// Lays out the columns from the report's switches and options and the work file's header, into
// the column model, ReportPage (ColumnSlotCount, ColumnSlotMark, PrintWidth, RightLimit and,
// when widened, FullLineWidth) and ReportOptions (ColumnLayout -1 for two-line entries;
// PersonIds 1 for IDs in columns, 2 for IDs under the name). A layout too wide for the print
// width asks XXXXM009 on the Printer and is widened; LastStatus 0 when the user refused, else -1.
// Also reads the events and event-comments switches (options EVNT and PRXC) into TextReports.
void LayoutRelationshipColumns();

}  // namespace jqv
