// Arbitrary bytes as the three datasets of a family file, every person selected, validated
// without repair, then with repair, then once more over the repaired bytes. The program's own
// definitions are loaded once; every question is answered by the first key of the input.
// A family file whose headers miscount its records is never repaired: its bytes must stay as
// they were.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FamilyFileFuzzing.h"
#include "FuzzSupport.h"
#include "ValidationFuzzing.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace {

using namespace jqv;

// Answers the repair question with the key it was given, every other question with Enter.
class Answers : public SilentUserInterface {
public:
    explicit Answers(char repair) : repair_(repair) {}
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code == "VLDTM002") return MessageAnswer{repair_, std::string(1, repair_)};
        return MessageAnswer{13, std::string(1, '\r')};
    }

private:
    char repair_;
};

void Prepare() {
    fuzz::PrepareValidationRuns("PVLD.TXT");
}

void Validate(char repair) {
    fuzz::RunValidationSetup("PVLD", std::make_unique<Answers>(repair));
}

// The whole records after a dataset's header (record 0).
std::int64_t RecordsHeld(std::string_view bytes, std::size_t recordSize) {
    const auto whole = static_cast<std::int64_t>(bytes.size() / recordSize);
    return whole > 0 ? whole - 1 : 0;
}

// True when the three datasets carry whole headers that the open accepts without a question,
// and one of them counts other records than its dataset holds (or a person count below 0).
bool HeadersMiscount(const fuzz::DatasetBytes& d) {
    if (d.Names.size() < kNameHeaderSize || d.Addresses.size() < kDatasetHeaderSize ||
        d.Misc.size() < kDatasetHeaderSize)
        return false;
    const std::int16_t persons = DecodeNameHeader(d.Names).PersonCount;
    const DatasetHeader addresses = DecodeDatasetHeader(d.Addresses);
    const DatasetHeader misc = DecodeDatasetHeader(d.Misc);
    const int format = addresses.Version & 0xFF;
    if (format > 1) return false;
    const std::size_t addressSize = format == 0 ? kShortAddressRecordSize : kLongAddressRecordSize;
    return persons < 0 || RecordsHeld(d.Names, kPersonRecordSize) != persons ||
           RecordsHeld(d.Addresses, addressSize) != DecodeRecordNumber(addresses.HighestRecord) ||
           RecordsHeld(d.Misc, kMiscRecordSize) != DecodeRecordNumber(misc.HighestRecord);
}

std::string ScratchFamilyFile() {
    return fuzz::ReadWholeFile("FUZZ.NAM") + fuzz::ReadWholeFile("FUZZ.ADR") +
           fuzz::ReadWholeFile("FUZZ.OTH");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = (Prepare(), true);
    static_cast<void>(prepared);
    const fuzz::DatasetBytes datasets = fuzz::SplitDatasets(data, size);
    fuzz::WriteScratchFile("FUZZ.NAM", datasets.Names);
    fuzz::WriteScratchFile("FUZZ.ADR", datasets.Addresses);
    fuzz::WriteScratchFile("FUZZ.OTH", datasets.Misc);
    const bool damaged = HeadersMiscount(datasets);
    const std::string given = ScratchFamilyFile();
    Validate('N');
    Validate('Y');
    if (damaged && ScratchFamilyFile() != given) {
        std::fputs("a repair run changed a family file whose headers miscount its records\n",
                   stderr);
        std::abort();
    }
    Validate('Y');
    InstallUserInterface(nullptr);
    return 0;
}
