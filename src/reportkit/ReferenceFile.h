#pragma once
// The report reference file: the file of slot 9 in the work path, on channel #6. Every printed
// report with references on adds its entry to it, recording on which page and line each person
// is named; each person's entries are chained across all reports.

#include "core/ModeWord.h"

namespace jqv {

constexpr int kReferenceFileChannel = 6;

enum class ReferenceFileMode { Read, Write };

// mode Read or Write, loud or quiet (Quietly(ReferenceFileMode::Read)). Write opens or creates the
// file (offering to replace one that is damaged, unfinished or of another family file, to start
// a new one or to add to it) and starts the running report's entry; the report's first page
// continues the file's page numbering. Read checks the file and leaves its first report in
// CurrentReportEntry and each person's first entry in PersonEntryPositions. LastStatus -1 ok,
// 0 failed (the file then stays as it was, and is closed).
void OpenReportReference(ModeWord<ReferenceFileMode> mode);

// Collects ReferencePerson with ReferenceKind for the line being composed (at most 100 a line)
// while the AREF switch is on; ReferencePerson becomes 0.
void CollectLineReference();

// Writes the collected references of the line just written, with ReferencePage and
// ReferencePosition, and links each to the person's previous entry.
void WriteLineReferences();

// Completes the running report's entry when some referenced line was written (its last page,
// its title, the links from earlier reports, the file header), then closes channel 6.
void CloseReportReference();

// Writes the entries the running report still holds in memory to the open file, as a cancelled
// report leaves them when the files close.
void WriteHeldReportReferences();

}  // namespace jqv
