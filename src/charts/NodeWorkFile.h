#pragma once
// Opening and creating the node work file on channel #5, and moving its records between the
// file and NodeHeader, CurrentNode and CurrentGenLevel.
//
// Mode words: "NEW", "READ", "WRITE" or "UPDT", with an optional trailing "Q" (quiet): a quiet
// open reports neither a missing file nor a wrong (XXXXM033) or foreign (XXXXM034) one; the
// replace question of "NEW" (XXXXM002) and file errors (XXXXM030) are shown in any case.

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/NodeWorkRecords.h"

namespace jqv {

inline constexpr int kNodeWorkChannel = 5;

// The work path followed by the file name of FileNameTable slot 8, right-trimmed.
std::string NodeWorkFilePath();

// LastStatus -1 when the file is open on #5 with its header in NodeHeader.
void OpenNodeWorkFile(std::string_view mode);

// True for a complete header whose levels and nodes fit a file of fileLength bytes.
bool NodeFileHeaderSound(const NodeFileHeader& header, std::int64_t fileLength);

// kind "HDR", "GLREC" (level number) or "NODEREC" (node number); other kinds do nothing. Node
// positions follow NodeHeader. A read past the end throws RunTimeError 62, a level outside 0 to
// max GL or a node number below 1 throws 63, never touching bytes outside the records.
void ReadNodeWorkRecord(std::string_view kind, std::int32_t number);
// The same kinds from the buffers; every write stamps today into NodeHeader's written date,
// which reaches the file with the next "HDR" write.
void WriteNodeWorkRecord(std::string_view kind, std::int32_t number);

// Closes channel #5, quietly when it is not open.
void CloseNodeWorkChannel();

}  // namespace jqv
