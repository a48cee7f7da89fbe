// Arbitrary bytes as a GEDCOM transfer file: read to the end at tag widths 4 and 2 (the second
// time in a character set the first byte names), then listed into a report kept in memory. Every
// read ends, the end flag comes within one read per byte, and no line is longer than its bound.

#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomListing.h"
#include "exchange/GedcomReaderTable.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/MemoryReport.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace {

using namespace jqv;

// Answers every question with the key it was made with.
class Answering : public SilentUserInterface {
public:
    explicit Answering(char key) : key_(key) {}
    MessageAnswer AskQuestion(const ShownMessage&) override {
        return {static_cast<std::int16_t>(key_), std::string(1, key_)};
    }

private:
    char key_;
};

void ReadToTheEnd(std::size_t size) {
    SharedState& s = state();
    const GedcomModuleState& g = Gedcom();
    s.AnswerKey = 0;
    s.AnswerText.clear();
    Gedcom().GedcomFirstVolumePath = "FUZZ.GED";
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    if (s.LastStatus != -1) return;  // a file without lines
    std::int64_t restart = 0;
    for (std::size_t reads = 0; g.GedcomEndFlag == 0; ++reads) {
        if (reads > size) std::abort();  // a read that does not move on
        ReadGedcomLine();
        if (s.LastStatus != -1) std::abort();
        if (g.GedcomLineText.size() > kGedcomLineBound ||
            g.GedcomLineTag.size() != g.GedcomTagWidth ||
            g.GedcomLineValue.size() > g.GedcomValueWidth)
            std::abort();
        if (reads == 1) restart = GedcomReadPosition();
    }
    if (restart > 0) {
        SeekGedcomFile(restart);
        ReadGedcomLine();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("FUZZ.GED", bytes);

    testing::UseGedcomReaderTable(4);
    ReadToTheEnd(size);

    fuzz::FreshState();
    testing::UseGedcomReaderTable(2);
    SetGedcomEncoding(static_cast<GedcomEncoding>(size == 0 ? 0 : data[0] % 7));
    ReadToTheEnd(size);

    fuzz::FreshState();
    InstallUserInterface(std::make_unique<Answering>(size % 2 == 0 ? 'Y' : 'N'));
    auto report = std::make_unique<testing::MemoryReport>();
    const testing::MemoryReport& listed = *report;
    InstallGedcomReport(std::move(report));
    InstallLocateDialog([](std::string_view, std::string_view) {
        state().Setups.TransferFilePath.clear();
        state().Setups.FileNameTable[11] = Fit("FUZZ.GED", 12);
        state().LastStatus = -1;
        state().AnswerKey = 0;
    });
    ListGedcomFile();
    for (const std::string& line : listed.Lines) {
        for (char c : line) {
            if ((static_cast<unsigned char>(c) < 32 && c != '\t') || c == 127) std::abort();
        }
    }
    InstallLocateDialog(nullptr);
    InstallGedcomReport(nullptr);
    if (ChannelOpen(kGedcomChannel)) std::abort();
    return 0;
}
