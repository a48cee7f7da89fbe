#pragma once
// Opening and creating the node work file on channel #5, and moving its records between the
// file and NodeHeader, CurrentNode and CurrentGenLevel.
//
// Modes: New, Read, Write or Update, loud or quiet: a quiet open reports neither a missing file
// nor a wrong (XXXXM033) or foreign (XXXXM034) one; the replace question of New (XXXXM002) and
// file errors (XXXXM030) are shown in any case.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charts/NodeWorkRecords.h"
#include "core/ModeWord.h"

namespace jqv {

enum class NodeWorkFileMode { New, Read, Write, Update };

// The records of the file: the header, a generation level, a node.
enum class NodeRecordKind { Header, Level, Node };

inline constexpr int kNodeWorkChannel = 5;

// The work path followed by the file name of FileNameTable slot 8, right-trimmed.
std::string NodeWorkFilePath();

// LastStatus -1 when the file is open on #5 with its header in NodeHeader.
void OpenNodeWorkFile(ModeWord<NodeWorkFileMode> mode);

// True for a complete header whose levels and nodes fit a file of fileLength bytes.
bool NodeFileHeaderSound(const NodeFileHeader& header, std::int64_t fileLength);

// kind Header, Level (level number) or Node (node number); another value does nothing. Node
// positions follow NodeHeader. A read past the end throws RunTimeError 62, a level outside 0 to
// max GL or a node number below 1 throws 63, never touching bytes outside the records.
void ReadNodeWorkRecord(NodeRecordKind kind, std::int32_t number);
// Node records first to first + count - 1 into nodes in one read, the last of them left in
// CurrentNode; false (nothing read) unless every one of them is a node record the file holds
// whole, so that a caller reading them one at a time meets every error where it did before.
bool ReadNodeWorkRecords(std::int32_t first, std::int32_t count, std::vector<NodeRecord>& nodes);
// The same kinds from the buffers; every write stamps today into NodeHeader's written date,
// which reaches the file with the next Header write (a Header write reads the clock itself;
// the other writes take the date read by the last Header write or the first write after the
// open).
void WriteNodeWorkRecord(NodeRecordKind kind, std::int32_t number);

// Node records first, first + 1, ... from nodes in one write, stamped as WriteNodeWorkRecord
// stamps each; the positions are checked as there.
void WriteNodeWorkRecords(std::int32_t first, std::span<const NodeRecord> nodes);

// Closes channel #5, quietly when it is not open.
void CloseNodeWorkChannel();

}  // namespace jqv
