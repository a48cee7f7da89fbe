#pragma once
// The list program LIST: the list of the selected persons (LIST) in detail columns, free form or
// LifeLine form; the index listing (INDX), the indexed and decade summaries (ISUM, YSUM) and the
// family file summary (FSUM).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramPhase.h"
#include "reports/EventPart.h"

namespace jqv {

inline constexpr std::string_view kListProgramCode = "LIST";

// The slots of the list's columns and in-line labels.
namespace listslot {
inline constexpr std::int16_t kNotesLabel = 1;
inline constexpr std::int16_t kRelationship = 3;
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
inline constexpr std::int16_t kMarriageYears = 18;
inline constexpr std::int16_t kDeathDate = 19;
inline constexpr std::int16_t kDeathPlace = 20;
inline constexpr std::int16_t kDeathTwoLine = 21;
inline constexpr std::int16_t kLifeYears = 22;
inline constexpr std::int16_t kLifeBar = 23;
inline constexpr std::int16_t kSoundex = 24;
inline constexpr std::int16_t kChildren = 26;
inline constexpr std::int16_t kTelephone = 27;
inline constexpr std::int16_t kAddress = 28;
inline constexpr std::int16_t kSeveralChildren = 29;
inline constexpr std::int16_t kEventsHeading = 30;
inline constexpr std::int16_t kEventLabel = 31;
inline constexpr std::int16_t kEventDate = 32;
inline constexpr std::int16_t kEventPlace = 33;
inline constexpr std::int16_t kEventImportance = 34;
inline constexpr std::int16_t kCount = 34;
}  // namespace listslot

// The setups the dialog lists for a setup code: FSUM alone for FSUM, else LIST, INDX, ISUM,
// YSUM.
std::vector<std::string> ListSetupList(std::string_view setupCode);

// Any phase but "PRINT": starts the program context and shows the report dialog. "PRINT" runs
// the setup of ReportSetupCode: FSUM without a selection, the others only with one (else
// LISTM005).
void RunListProgram(ProgramPhase phase);

// The list of the selected persons; all files are closed at the end.
void PrintListReport();

// Chooses, fits and places the list's columns in the column model (ReportPage's ColumnSlotCount,
// ColumnSlotMark and PrintWidth; ReportOptions.PersonIds 2 when the IDs moved under the name).
// LastStatus 0 when the user declined a layout wider than the page (XXXXM009), else -1.
void LayoutListColumns();

// Appends the column heading, a title line "T00", to HeadingLines. LastStatus -1.
void BuildListTitleLine();

// From ListNextFamilyId, the listed person's first family: with FamiliesOldestFirst, stacks the
// person's families and sets ListNextFamilyId to the oldest of them.
void StackListSpouseFamilies();
// ListNextFamilyId := the family after the one just read (0 at the end).
void NextListSpouseFamily();

// Heading the events heading; Event the event NextEventId, its comments with PRXC. Another value
// does nothing.
void PrintListEvent(EventPart mode);
// Prints the pending comments of the event just printed and ends the line.
void PrintListEventComments();

}  // namespace jqv
