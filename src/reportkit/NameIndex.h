#pragma once
// The name index (setup NDXR) of the report index program: its columns, its heading line, the
// relationship codes of its persons and its lines.

#include <cstdint>
#include <string>

namespace jqv {

// The column types of the name index, in the order of IndexColumnTypes' values.
namespace indexcolumn {
inline constexpr std::int16_t kId = 1;
inline constexpr std::int16_t kSex = 2;
inline constexpr std::int16_t kAge = 3;
inline constexpr std::int16_t kName = 4;
inline constexpr std::int16_t kBirth = 5;
inline constexpr std::int16_t kDeath = 6;
inline constexpr std::int16_t kYears = 7;
inline constexpr std::int16_t kRelation = 8;
inline constexpr std::int16_t kReferences = 9;
}  // namespace indexcolumn

// Builds and fits the columns of the layout (column or free form, by the FreeForm switch) into
// PrintWidth, asking XXXXM009 when they need more. LastStatus -1, or 0 when the user declined;
// PrintWidth becomes the width used.
void LayoutIndexColumns();

// Adds the column labels as a title line of selector "X" to HeadingLines.
void BuildIndexHeadingLine();

// IndexRelationCodes from the relative work file, IndexBaseName and the report title.
// LastStatus -1, or 0 when the work file does not open.
void ComputeIndexRelationships();

// The name of the work file's base person (BaseRecordId), given names first; empty when the
// person cannot be read from the open family file.
std::string ReadIndexBaseName();

// The whole name index run, from BeginReport to CloseFamilyFile.
void PrintNameIndex();

// The values the person lines use, prepared once per run.
struct NameIndexValues {
    std::int16_t NameStyle = 1;
    bool MarkNotByBlood = false;  // EXAD 1
    bool KindSymbols = false;     // RSYM 1
    bool VitalEvents = false;     // AGE or DATE on
    std::string BirthDate, BirthPlace, DeathDate, DeathPlace, Age;
};

// One person's lines of the name index: the columns (or free-form items) and the reference
// list. The person is in CurrentPerson.
void PrintNameIndexPerson(std::int16_t personId, NameIndexValues& values);

}  // namespace jqv
