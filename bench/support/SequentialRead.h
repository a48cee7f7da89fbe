#pragma once
// The baselines the benchmarks measure beside their figures: one sequential read of a whole file
// through a channel, one plain read of every person of the current family file, and one write of
// a file's bytes with a single buffered stream.

#include <string>

namespace jqv::bench {

// The file's bytes, read at once on the channel (opened and closed here).
std::string ReadWholeFile(int channel, const std::string& dosPath);

// The mean seconds of one such read, over the given number of reads.
double MeanSequentialReadSeconds(int channel, const std::string& dosPath, int reads);

// The mean seconds of opening the current family file, reading every person once through the
// store and closing it, over the given number of reads.
double MeanPersonReadSeconds(int reads);

// The file's bytes, read at once with a stream (empty when it cannot be read).
std::string FileBytes(const std::string& path);

// The mean seconds of writing the bytes to the file (replaced) with one buffered stream, over
// the given number of writes.
double MeanPlainWriteSeconds(const std::string& bytes, const std::string& path, int writes);

}  // namespace jqv::bench
