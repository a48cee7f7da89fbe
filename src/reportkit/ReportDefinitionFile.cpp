#include "reportkit/ReportDefinitionFile.h"

#include <algorithm>

#include "core/DefinitionFileOpen.h"
#include "core/FamilySetups.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

// The report definition file: versions 0 and 1 are read as they stand; a later version is asked
// about and read with the version-1 layout on the yes key.
DefinitionFileKind RdfKind(RdfHeader& header) {
    DefinitionFileKind kind = DecodedHeaderKind(ReportDefinitionFileName(), kRdfTag, kRdfHeaderSize,
                                                header, &DecodeRdfHeader);
    kind.versionMessage = "XXXXM036";
    kind.highestVersion = kRdfVersion;
    return kind;
}

// The header read becomes the copy in memory; the mark of an edited option stays.
void KeepHeader(const RdfHeader& header) {
    RdfHeader& kept = Reports().LoadedRdfHeader;
    const bool edited = kept.Tag == "CHG";
    kept = header;
    if (edited) kept.Tag = "CHG";
}

}  // namespace

std::string ReportDefinitionFileName() {
    const SharedState& s = state();
    return s.StartupDirectory + s.Configuration.ReportPrefix + "RPTS.RDF";
}

void OpenReportDefinitionFile(DefinitionFileMode mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    RdfHeader header;
    if ((mode != DefinitionFileMode::Read && mode != DefinitionFileMode::Write) ||
        OpenDefinitionFile(RdfKind(header), mode) != DefinitionFileOpened::Open) {
        CloseFamilyFileAndAll();
        return;
    }
    KeepHeader(header);
    Reports().LoadedReportPrefix = s.Configuration.ReportPrefix;
    s.LastStatus = -1;
}

std::int16_t FindReportCode(std::string_view code) {
    const ReportState& r = Reports();
    const std::string key = Fit(code, 4);
    const int last = std::min<int>(r.ReportCount, static_cast<int>(r.ReportDirectory.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (r.ReportDirectory[i].Code == key) return static_cast<std::int16_t>(i);
    }
    return 0;
}

void MarkReportOptionEdited() {
    ReportState& r = Reports();
    const std::int16_t i = r.CurrentReportIndex;
    if (i < 1 || static_cast<std::size_t>(i) >= r.ReportDirectory.size()) return;
    r.ReportDirectory[i].ChangeCounter = -1;
    r.LoadedRdfHeader.Tag = "CHG";
}

}  // namespace jqv
