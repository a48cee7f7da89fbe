#include "platform/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace jqv {

void SetUpProcessMemory() {
#if defined(__GLIBC__)
    // Large blocks (the files' read blocks, a report's tables) come from the heap, so a block
    // freed and taken again reuses pages already in place instead of a new mapping.
    constexpr int kMmapThreshold = 32 * 1024 * 1024;
    // The top of the heap is given back only past this much, so memory freed between the steps of
    // a run is there for the next step.
    constexpr int kTrimThreshold = 64 * 1024 * 1024;
    // The heap grows in steps of at least this much beyond a request: fewer calls to grow it.
    constexpr int kTopPad = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_TOP_PAD, kTopPad);
#endif
}

}  // namespace jqv
