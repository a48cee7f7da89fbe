#pragma once
// The register report program REGR: the persons of a relationship work file as numbered
// register entries, in an ancestor section, a descendant section or both; and the small
// services its body and entries share (print flags and label slots, Roman numerals, the order
// of a person's families, the notes printer).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kRegisterReportProgramCode = "REGR";

// Any phase but "PRINT": starts the program context and shows the report dialog with the setup
// REGR. "PRINT" resets the run state, checks quietly that the work file of RelationshipKind
// opens (REGRM002 when not; the selection stays as it was) and prints the register.
void RunRegisterReportProgram(ProgramPhase phase);

// RegisterPrintFlags from PRSP ... CHCM and label slots 1 to 67; the print width from the page
// when it is still 0. LastStatus -1.
void LoadRegisterOptions();

// The number as a Roman numeral right-aligned in 7 characters (units upper case with URMN).
std::string FormatRomanNumeral(std::int32_t number);

// With the person in CurrentPerson: NextRegisterFamilyId := the family to print first (with SP12
// the last of the chain, the chain stacked).
void StackRegisterFamilies();
// After NextRegisterFamilyId was read into CurrentFamily: NextRegisterFamilyId := the next
// family of RegisterPerson, 0 at the end.
void NextRegisterFamily();

// Prints and clears the pending note chains as prose (NotesChainHead, then
// SecondNotesChainHead), then ends the line.
void PrintRegisterNotes();

// The body: collection, numbering, the sections and their headings; the entry printer for each
// entry. Family file, work file and report output are opened and closed inside.
void PrintRegisterReport();

// RegisterFlag and RegisterValueOf: reports/RegisterState.h.
// Label slot n's text and width (empty and 0 outside the slots or for a missing key).
const std::string& RegisterLabel(int slot);
std::int32_t RegisterLabelWidth(int slot);

}  // namespace jqv
