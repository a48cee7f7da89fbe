// Arbitrary bytes as the report reference file: the read open with every report, every
// report's entries and every person's chain, walked also as the report index walks it; and the
// write open adding a report with references and completing it. Nothing crashes, every walk
// ends, and channel 6 is closed after a failed open.

#include <cstdlib>

#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/UserInterface.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileReader.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReferenceRecordReader.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/ReportIndexState.h"
#include "store/StoreState.h"

namespace {

constexpr int kPersons = 40;

// Adds to a file rather than starting a new one, and refuses every replacement.
class AddingUserInterface : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        const char key = message.code == "XXXXM062" ? '2' : 'N';
        return jqv::MessageAnswer{key, std::string(1, key)};
    }
};

void ExpectClosedAfterFailure() {
    if (jqv::state().LastStatus != -1 && jqv::ChannelOpen(jqv::kReferenceFileChannel)) std::abort();
}

void WalkEverything() {
    using namespace jqv;
    std::size_t reports = 0;
    ReferenceReportAt report;
    for (std::int32_t at = kReferenceFileHeaderSize; ReadReferenceReport(at, report);
         at = report.Header.End) {
        if (++reports > 255 || report.Header.End <= at) std::abort();
        ReadReportEntries(report);
    }
    for (std::int16_t p = 0; p <= kPersons + 1; ++p)
        ReadPersonReferences(p);
}

// As the report index reads it: the contents from report to report with "NEXTRPT", then every
// record of the file in turn, each step moving forward.
void WalkAsTheIndex() {
    using namespace jqv;
    BuildContentsLines();
    const std::size_t lines = ReportIndex().ContentsLines.size();
    if (lines < 2 || lines > 257) std::abort();
    std::int16_t kind = 0;
    ReadReferenceRecord(ReferenceRead::First, kind);
    std::int32_t previous = -1;
    while (kind != referencerecord::kEnd) {
        const std::int32_t at = ReportIndex().RecordOffset;
        if (at <= previous) std::abort();
        previous = at;
        ReadReferenceRecord(ReferenceRead::Next, kind);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    InstallUserInterface(std::make_unique<AddingUserInterface>());
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteScratchFile("REPORTS.REF", bytes);
    SharedState& s = state();
    s.Setups.FileNameTable[9] = "REPORTS.REF ";
    Store().NameHeader.PersonCount = kPersons;
    if (size >= 10) {
        Store().NameHeader.Created.Year = static_cast<std::int16_t>(data[4] | (data[5] << 8));
        Store().NameHeader.Created.MonthDay = static_cast<std::int16_t>(data[6] | (data[7] << 8));
        Store().NameHeader.Created.Time = static_cast<std::int16_t>(data[8] | (data[9] << 8));
    }
    s.CurrentReport.Code = "ARPT";

    OpenReportReference(Quietly(ReferenceFileMode::Read));
    ExpectClosedAfterFailure();
    if (s.LastStatus == -1) {
        WalkEverything();
        WalkAsTheIndex();
    }
    CloseChannel(kReferenceFileChannel);

    s.ReportOptions.ReportReferences = -1;
    s.ReportOptions.ReferenceMode = static_cast<std::int16_t>(size % 3);
    OpenReportReference(ReferenceFileMode::Write);
    ExpectClosedAfterFailure();
    if (s.LastStatus == -1) {
        PageState& page = s.ReportPage;
        page.ReferencePage = 1;
        for (std::int16_t p = 1; p <= 6; ++p) {
            page.ReferencePerson = static_cast<std::int16_t>(p * 7 % (kPersons + 3));
            page.ReferenceKind = p;
            page.ReferencePosition = p;
            CollectLineReference();
        }
        WriteLineReferences();
        References().CurrentReportEntry.FirstPage = 1;
        CloseReportReference();
        OpenReportReference(Quietly(ReferenceFileMode::Read));
        if (s.LastStatus != -1) std::abort();  // a completed report leaves a sound file
        WalkEverything();
    }
    CloseAllChannels();
    return 0;
}
