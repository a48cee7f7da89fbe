#pragma once
// The record writers of a GEDCOM export: the header and the trailer, one INDI record per
// person sequence number and one FAM record per family number, built from the pointer work
// files and the family file.

#include <cstdint>

namespace jqv {

struct GedcomExportRun;
struct PersonRecord;

// The header record in the dialect's form (with the submitter record of dialects 1 and 2).
void WriteGedcomExportHeader(const GedcomExportRun& run);
void WriteGedcomExportTrailer();

// The INDI record of sequence number n.
void WriteGedcomIndividual(GedcomExportRun& run, std::int32_t n);
// The events and then the life records of a person, at level 1 with their fields at level 2.
void WriteGedcomEventsAndLifeRecords(GedcomExportRun& run, const PersonRecord& person);

// The FAM record of family number n.
void WriteGedcomFamily(GedcomExportRun& run, std::int32_t n);

}  // namespace jqv
