#pragma once
// The mail-merge file on channel 5: chosen with the path/file dialog (kind "MAILMERG") in the
// transfer path under file-name slot 12, replaced without a question when written, and opened
// again quietly for a further pass of the listing.

#include <cstddef>
#include <string_view>

#include "exchange/TransferFileMode.h"

namespace jqv {

inline constexpr int kMailMergeChannel = 5;
inline constexpr std::size_t kMailMergeFileSlot = 12;

// mode Read or Write, loud or quiet (quiet: no dialog and no error message; the file of the last
// successful open). A file to be read that is empty shows MLMGM007 and offers
// the dialog again; a quiet open of one fails. After a successful open with the dialog, slot 12
// holds the setup's default name again unless the transfer drive is A or B. LastStatus -1 when
// the file is open on channel 5 (binary reading, or text output), else 0.
void OpenMailMergeFile(ModeWord<TransferFileMode> mode);

}  // namespace jqv
