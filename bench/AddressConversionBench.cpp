// Converting a short address dataset of 65,534 addresses into the long format (read, widen,
// write), beside one sequential read and write of the same bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Channels.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/RecordNumber.h"
#include "utilities/AddressConversion.h"

namespace {

using namespace jqv;

// Times the conversion of short address records against a plain copy of the same bytes. The
// dataset is built in memory and written out once; each loop then reads it whole and writes a
// result, and only the conversion loop passes the bytes through ConvertShortAddressFile in
// between. Both loops share ReadAll and WriteAll, so the gap between the figures is the conversion
// and its different output size. SourceFile must run first, because it makes the temporary folder
// current and the other file names are relative to it.
constexpr std::int32_t kAddresses = 65534;

// A short dataset with every record an address of a person, its phone and texts filled.
std::string GeneratedShortAddresses() {
    DatasetHeader header = EmptyDatasetHeader('A');
    header.HighestRecord = EncodeRecordNumber(kAddresses);
    std::string bytes = EncodeDatasetHeader(header);
    // Pads the header with zero bytes to one full record, so that it takes the place of record 0
    // and address 1 starts right after it.
    bytes.resize(kShortAddressRecordSize, '\0');
    for (std::int32_t n = 1; n <= kAddresses; ++n) {
        AddressRecordPrefix prefix;
        prefix.OwnNumber = EncodeRecordNumber(n);
        prefix.OwnerKind = kOwnerPerson;
        // Owner ids run from 1 to 32767 and wrap: n = 32766 gives 32767 and n = 32767 gives 1.
        // Over 65,534 addresses each id comes up exactly twice.
        prefix.OwnerId = static_cast<RecordNumber>(1 + n % 32767);
        ShortAddressBody body;
        body.PhoneAreaCode = static_cast<std::int16_t>(n % 1000);
        body.PhoneExchange = static_cast<std::int16_t>(n % 997);
        body.PhoneLine = static_cast<std::int16_t>(n % 10000);
        // Replaces 11 characters with 11, and below 6 with 6, so a field at least that long keeps
        // its width.
        body.AddressLine1.replace(0, 11, "12 Main St.");
        body.City.replace(0, 6, "Boston");
        bytes += EncodeAddressPrefix(prefix) + EncodeShortAddressBody(body);
    }
    return bytes;
}

const std::string& SourceFile() {
    // The static initializer runs on the first call only, so both benchmarks share one generated
    // file and one change of folder.
    static const std::string path = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        std::filesystem::current_path(folder);
        const std::string bytes = GeneratedShortAddresses();
        OpenChannel(1, "BENCHCNV.ADR", OpenMode::Binary);
        WriteBytes(1, 1, bytes);
        CloseChannel(1);
        return std::string("BENCHCNV.ADR");
    }();
    return path;
}

std::string ReadAll(const std::string& path) {
    OpenChannel(1, path, OpenMode::BinaryRead);
    // Positions on a channel count from 1, so reading the channel's full length from position 1
    // takes the whole file.
    std::string bytes = ReadBytes(1, 1, static_cast<std::size_t>(ChannelLength(1)));
    CloseChannel(1);
    return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // Removes the result of the previous iteration so that each write starts without a file; on
    // the first pass a missing file is no error.
    std::filesystem::remove(path);
    OpenChannel(2, path, OpenMode::BinaryNew);
    WriteBytes(2, 1, bytes);
    CloseChannel(2);
}

void BM_SequentialReadAndWrite(benchmark::State& state) {
    const std::string& source = SourceFile();
    for (auto _ : state)
        WriteAll("BENCHCNV.CPY", ReadAll(source));
}
BENCHMARK(BM_SequentialReadAndWrite)->Unit(benchmark::kMillisecond);

void BM_ConvertToLongAddresses(benchmark::State& state) {
    // Fetched before the loop, which keeps generating the dataset out of the measured time.
    const std::string& source = SourceFile();
    for (auto _ : state)
        WriteAll("BENCHCNV.AD$", ConvertShortAddressFile(ReadAll(source)));
}
BENCHMARK(BM_ConvertToLongAddresses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
