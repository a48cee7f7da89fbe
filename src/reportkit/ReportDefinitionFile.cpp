#include "reportkit/ReportDefinitionFile.h"

#include <algorithm>

#include "core/DefinitionFileOpen.h"
#include "core/FamilySetups.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"

namespace jqv {

namespace {

constexpr int kChannel = kReportDefinitionChannel;

// Tests that the file exists; a missing file is reported and tested again until the answer is
// Esc (or the message asked nothing, which would otherwise repeat for ever).
bool WaitForFile(const std::string& name) {
    for (;;) {
        if (FileExists(name)) return true;
        ShowFileErrorMessage("XXXXM049", err::kFileNotFound, 0, kDefinitionFileRetryText);
        const std::int16_t key = state().AnswerKey;
        if (key == 27 || key == 0) return false;
    }
}

bool OpenModeOf(std::string_view mode, OpenMode& openMode) {
    if (mode == "READ") {
        openMode = OpenMode::BinaryRead;
    } else if (mode == "WRITE") {
        openMode = OpenMode::Binary;
    } else {
        return false;
    }
    return true;
}

bool AcceptHeader(const RdfHeader& header) {
    state().MessageVars.MVAR = std::string(kRdfTag);
    if (header.Tag != kRdfTag) {
        ShowMessageOrLiteral("XXXXM033", kDefinitionFileTagText);
        return false;
    }
    if (header.Version > kRdfVersion) {
        ShowMessageOrLiteral("XXXXM036", kDefinitionFileVersionText);
        if (!AnsweredYes()) return false;
    }
    return true;
}

// The header read becomes the copy in memory; the mark of an edited option stays.
void KeepHeader(const RdfHeader& header) {
    RdfHeader& kept = state().Reports.LoadedRdfHeader;
    const bool edited = kept.Tag == "CHG";
    kept = header;
    if (edited) kept.Tag = "CHG";
}

}  // namespace

std::string ReportDefinitionFileName() {
    const SharedState& s = state();
    return s.StartupDirectory + s.Configuration.ReportPrefix + "RPTS.RDF";
}

void OpenReportDefinitionFile(std::string_view mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    CloseFamilyFileAndAll();
    const std::string name = ReportDefinitionFileName();
    s.MessageVars.FILENAME = name;

    OpenMode openMode = OpenMode::BinaryRead;
    if (!WaitForFile(name) || !OpenModeOf(mode, openMode)) {
        CloseFamilyFileAndAll();
        return;
    }
    RdfHeader header;
    try {
        OpenChannel(kChannel, name, openMode);
        const std::int64_t length = ChannelLength(kChannel);
        header = DecodeRdfHeader(ReadBytes(
            kChannel, 1, static_cast<std::size_t>(std::min<std::int64_t>(length, kRdfHeaderSize))));
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), e.Line(), kDefinitionFileErrorText);
        CloseFamilyFileAndAll();
        return;
    }
    if (!AcceptHeader(header)) {
        CloseFamilyFileAndAll();
        return;
    }
    KeepHeader(header);
    s.Reports.LoadedReportPrefix = s.Configuration.ReportPrefix;
    s.LastStatus = -1;
}

std::int16_t FindReportCode(std::string_view code) {
    const ReportState& r = state().Reports;
    const std::string key = Fit(code, 4);
    const int last = std::min<int>(r.ReportCount, static_cast<int>(r.ReportDirectory.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (r.ReportDirectory[i].Code == key) return static_cast<std::int16_t>(i);
    }
    return 0;
}

void MarkReportOptionEdited() {
    ReportState& r = state().Reports;
    const std::int16_t i = r.CurrentReportIndex;
    if (i < 1 || static_cast<std::size_t>(i) >= r.ReportDirectory.size()) return;
    r.ReportDirectory[i].ChangeCounter = -1;
    r.LoadedRdfHeader.Tag = "CHG";
}

}  // namespace jqv
