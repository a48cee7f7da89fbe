// Arbitrary bytes as a short address dataset: the conversion either widens exactly the records
// its header names into a long dataset or refuses the file with a run-time error.

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/RunTimeError.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "utilities/AddressConversion.h"

namespace {

using namespace jqv;

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string converted;
    try {
        converted = ConvertShortAddressFile(bytes);
    } catch (const RunTimeError&) {
        return 0;
    }
    const DatasetHeader header = DecodeDatasetHeader(bytes);
    const std::size_t records = static_cast<std::size_t>(DecodeRecordNumber(header.HighestRecord));
    Require(converted.size() == (records + 1) * kLongAddressRecordSize);
    Require(converted[1] == 1);
    for (std::size_t n = 1; n <= records; ++n)
        Require(converted.substr(n * kLongAddressRecordSize, kAddressPrefixSize) ==
                bytes.substr(n * kShortAddressRecordSize, kAddressPrefixSize));
    return 0;
}
