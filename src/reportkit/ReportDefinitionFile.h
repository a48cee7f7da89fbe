#pragma once
// The report definition file: opening it, loading the definitions of every setup or of one into
// the report directory and its stores, handing a definition back, and saving a definition's
// option values in place. Every routine here closes all open files when it ends.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DefinitionFileMode.h"

namespace jqv {

constexpr int kReportDefinitionChannel = 1;

// StartupDirectory + the report prefix + "RPTS.RDF".
std::string ReportDefinitionFileName();

// "READ" (read-only) or "WRITE" (read and write). A missing file is reported with XXXXM049 and
// tested again after every answer but Esc. The header is read and checked (XXXXM033 another tag,
// XXXXM036 asked for version 2 or higher) and kept in LoadedRdfHeader. LastStatus -1: the file is
// open on channel #1; 0: every file is closed.
void OpenReportDefinitionFile(DefinitionFileMode mode);

// what: "INITIAL", "ALL" or a setup code. "INITIAL" and "ALL" read the head of the file (and,
// with AllDefinitionsLoaded, every definition); a code reads the head only when the report
// prefix changed, then makes that definition current (CurrentReport, CurrentReportIndex), read
// from the file on first use or a placeholder when the file has no record of it. LastStatus -1
// on success.
void LoadReportDefinitions(std::string_view what);

// Gives a loaded definition's entries back to the stores, unless definitions are kept
// (KeepAllDefinitions) or an option of it was edited since it was loaded.
void ReleaseReportDefinition(std::string_view code);

// Writes the current definition's option values over its option entries in the file, and
// advances the record's change counter. Nothing is written for a definition without a record in
// the file, or when the record at its position carries another code (LastStatus 0).
void SaveReportOptions();

// Records that an option of the current definition was edited in a program dialog: its change
// counter becomes -1 and the header in memory is marked "CHG".
void MarkReportOptionEdited();

// The ReportDirectory index (1 to ReportCount) of a setup code, 0 when REPORTS does not list it.
std::int16_t FindReportCode(std::string_view code);

}  // namespace jqv
