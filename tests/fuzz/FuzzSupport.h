#pragma once
// Shared set-up of the fuzz targets: a private temporary folder as the current directory, and a
// fresh state for every input.
//
// The harness owns the process's LLVMFuzzerInitialize: before the first input it makes the
// paths among libFuzzer's arguments (corpus folders, inputs, -artifact_prefix and the like) and
// JQV_FUZZ_SEED absolute, so that they keep naming what they named where the target was
// started; sends crash, leak and timeout inputs to that folder unless -artifact_prefix says
// otherwise; enters the scratch folder; and runs the target's PrepareTarget() when it has one.
// The scratch folder is removed when the process exits, and those of ended runs when the next
// run starts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/UserInterface.h"

namespace jqv {
struct FamilyFileStamp;
struct StateSnapshot;
}  // namespace jqv

namespace jqv::fuzz {

// The target's own set-up, run once in the scratch folder before the first input. A target that
// needs one defines it (never its own LLVMFuzzerInitialize).
[[gnu::weak]] void PrepareTarget();

// Makes and enters the temporary folder once (the harness has entered it before any input).
void EnterScratchFolder();
void WriteScratchFile(const std::string& name, std::string_view bytes);
// A fresh shared state with the silent user interface (every question answered with Esc).
void FreshState();
// The state each input starts from, kept by the target's set-up.
StateSnapshot& Saved();
// The whole of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& name);
// With JQV_FUZZ_SEED set to a path, writes the bytes there and ends the program: the seed of the
// target's corpus.
void WriteSeedBytesWhenAsked(std::string_view bytes);
// Writes the family file's stamp over the stamp of a work file's header (six bytes from the
// 0-based offset, as far as the file reaches: 4 in a relationship work file, 13 in a node work
// file), so that the open reads on.
void PatchWorkFileStamp(std::string& file, const FamilyFileStamp& stamp, std::size_t offset = 4);

// Yes to every question, for the targets whose runs ask before they write.
class AnswersYes : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return MessageAnswer{'Y', "Y"}; }
};

// The three datasets of a family file in one input: two little-endian 16-bit words give the
// sizes of the name and address datasets (each taken modulo what is left), the misc dataset takes
// the rest. An input of fewer than 4 bytes is the name dataset alone.
struct DatasetBytes {
    std::string_view Names;
    std::string_view Addresses;
    std::string_view Misc;
};
DatasetBytes SplitDatasets(const std::uint8_t* data, std::size_t size);
// The same three datasets joined into one input.
std::string JoinDatasets(const std::string& names, const std::string& addresses,
                         const std::string& misc);
// Writes them as NAME.NAM, NAME.ADR and NAME.OTH and points the current setup at them.
void UseScratchFamilyFile(const std::string& name, const DatasetBytes& datasets);

// A small sound set of definition files, written into the scratch folder.
void WriteSoundInitDataFile();
void WriteSoundTableFile();

}  // namespace jqv::fuzz
