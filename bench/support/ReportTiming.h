#pragma once
// Timing a report program the way the report benchmarks measure it: its output sent to the file
// REPORT.TXT, its mean time set beside one plain read of every person or one plain write of the
// same bytes, and the size of the file it wrote.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

namespace jqv::bench {

// Selects the persons 1 to the count, every one primary, as the report benchmarks run.
void SelectEveryPerson(std::int32_t count);

// Sends the report output to REPORT.TXT, runs the program and returns the seconds it took.
double TimeReportToFile(const std::function<void()>& program);

// Sets the counter name to the mean milliseconds of one run (seconds over all iterations),
// person_read_ms to one plain read of every person and ratio to the two's quotient.
void CountAgainstPersonRead(benchmark::State& run, double seconds, const std::string& name);

// Sets report_kb to the size of REPORT.TXT in kilobytes.
void CountReportFileSize(benchmark::State& run);

// Sets plain_write_ms to one write of REPORT.TXT's bytes with a single buffered stream and
// times_plain_write to the quotient of the run's mean time (seconds over all iterations) and it.
void CountAgainstPlainWrite(benchmark::State& run, double seconds);

}  // namespace jqv::bench
