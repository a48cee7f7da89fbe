#pragma once
// The node work file window's Create File without its window, for --node.

#include "jqvrun/RunRequest.h"

namespace jqv::run {

// Sets NodeFileType to the request's kind and builds the node work file of FileNameTable slot 8
// with the window's defaults (no alignment, max GL 99, siblings shown), as a window whose ids
// were just typed. False when the file was not built and aligned.
bool BuildNodeFileForRun(const NodeRequest& node);

}  // namespace jqv::run
