/*
 * Measures plain reads and writes as baselines for the benchmarks. Each mean is the wall time of
 * the whole loop divided by the number of turns, so opening and closing the file count in it.
 */
#include "SequentialRead.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv::bench {

std::string ReadWholeFile(int channel, const std::string& dosPath) {
    OpenChannel(channel, dosPath, OpenMode::BinaryRead);
    std::string bytes = ReadBytes(channel, 1, static_cast<std::size_t>(ChannelLength(channel)));
    CloseChannel(channel);
    return bytes;
}

double MeanSequentialReadSeconds(int channel, const std::string& dosPath, int reads) {
    std::uint64_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i)
        total += ReadWholeFile(channel, dosPath).size();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // A total of 0 covers both no reads and an empty file, and gives 0 instead of a division by
    // zero.
    return total > 0 ? took.count() / reads : 0;
}

double MeanPersonReadSeconds(int reads) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i) {
        OpenFamilyFile(Quietly(FamilyFileMode::Read));
        // Taken anew after each open, since the header belongs to the file just opened.
        const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
        for (std::int32_t id = 1; id <= count; ++id)
            ReadPersonOrKeep(EncodeRecordNumber(id, 1));
        CloseFamilyFile();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return reads > 0 ? took.count() / reads : 0;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Inserting from an empty or unopened file only sets the fail bit on the string stream, so the
    // result is an empty string and nothing is thrown.
    bytes << in.rdbuf();
    return bytes.str();
}

double MeanPlainWriteSeconds(const std::string& bytes, const std::string& path, int writes) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < writes; ++i) {
        // Declared inside the loop so that the flush and close at the end of each turn are timed
        // too.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return writes > 0 ? took.count() / writes : 0;
}

}  // namespace jqv::bench
