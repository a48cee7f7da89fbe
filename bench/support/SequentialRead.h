#pragma once
// The baselines the benchmarks measure beside their figures: one sequential read of a whole file
// through a channel, and one plain read of every person of the current family file.

#include <string>

namespace jqv::bench {

// The file's bytes, read at once on the channel (opened and closed here).
std::string ReadWholeFile(int channel, const std::string& dosPath);

// The mean seconds of one such read, over the given number of reads.
double MeanSequentialReadSeconds(int channel, const std::string& dosPath, int reads);

// The mean seconds of opening the current family file, reading every person once through the
// store and closing it, over the given number of reads.
double MeanPersonReadSeconds(int reads);

}  // namespace jqv::bench
