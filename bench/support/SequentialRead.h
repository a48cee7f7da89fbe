#pragma once
// The baseline the benchmarks measure beside their figures: one sequential read of a whole file
// through a channel.

#include <string>

namespace jqv::bench {

// The file's bytes, read at once on the channel (opened and closed here).
std::string ReadWholeFile(int channel, const std::string& dosPath);

// The mean seconds of one such read, over the given number of reads.
double MeanSequentialReadSeconds(int channel, const std::string& dosPath, int reads);

}  // namespace jqv::bench
