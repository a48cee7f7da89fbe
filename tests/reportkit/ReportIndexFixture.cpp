#include "reportkit/ReportIndexFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReferenceFileLayout.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv::testing {

namespace {

std::string HostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void ReportIndexRun::SetUp() {
    SampleReportRun::SetUp();
    state().Setups.FileNameTable[4] = Fit("SAMPLE.NDX", kFileNameWidth);
    state().Setups.FileNameTable[7] = Fit("SAMPLE.REL", kFileNameWidth);
    LoadReportDefinitions("NDXR");
    LoadReportDefinitions("TOCR");
}

void ReportIndexRun::TearDown() {
    ClearSelectionServices();
    SampleReportRun::TearDown();
}

void EditReportDefinition(const std::string& code, const std::function<void(RdfReport&)>& edit) {
    const std::filesystem::path path = std::filesystem::current_path() / "JQVRPTS.RDF";
    ReportDefinitionContents contents = ParseReportDefinitionFile(HostFile(path));
    for (RdfReport& report : contents.Reports) {
        if (report.Entry.Code == code) edit(report);
    }
    const std::string bytes = BuildReportDefinitionFile(contents);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    LoadReportDefinitions("INITIAL");
    LoadReportDefinitions("NDXR");
    LoadReportDefinitions("TOCR");
}

void ReplaceReportOptions(const std::string& code,
                          const std::vector<std::pair<std::string, std::int16_t>>& options) {
    EditReportDefinition(code, [&](RdfReport& report) {
        report.Options.clear();
        for (const auto& [option, value] : options)
            report.Options.push_back(MakeRdfOption(option, value));
    });
}

void ReportIndexRun::SetOptions(const std::string& code,
                                const std::vector<std::pair<std::string, std::int16_t>>& options) {
    ReplaceReportOptions(code, options);
}

void ReportIndexRun::SetWidth(const std::string& code, std::int16_t width) {
    EditReportDefinition(code, [width](RdfReport& report) { report.Record.PrintWidth = width; });
}

void ReportIndexRun::RunSampleTwice() {
    for (int run = 0; run < 2; ++run) {
        Ui().Answer('Y');                // references
        if (run == 1) Ui().Answer('2');  // added as the second report
        Ui().Answer('3');                // all pages
        Print(kFileDestination);
    }
    Ui().Clear();
}

void ReportIndexRun::WriteIndexFile(const std::vector<std::int16_t>& order) {
    OpenFamilyFile(FamilyFileMode::Read);
    IndexState& index = jqv::Index();
    index.IndexKeyWords = {};
    index.IndexKeyWords[1] = 1 * 256 + 20;
    index.IndexKeyWords[2] = 2 * 256 + 20;
    index.IndexKeyWords[3] = kIdKeyWord;
    index.IndexKeyCount = 3;
    index.IndexOptionsWord = 0;
    index.PersonList.assign(1, 0);
    index.PersonList.insert(index.PersonList.end(), order.begin(), order.end());
    OpenIndexFile(IndexFileMode::Create);
    CloseFamilyFile();
}

void ReportIndexRun::WriteReferenceFile(const std::vector<IndexReport>& reports, int headerCount) {
    struct Placed {
        ReferenceEntry Entry;
        std::string Text;
        std::int32_t Offset = 0;
    };
    ReferenceFileHeader header;
    header.Status = kReferenceFileComplete;
    header.Stamp = jqv::Store().NameHeader.Created;
    header.ReportCount = static_cast<std::uint8_t>(headerCount < 0 ? reports.size() : headerCount);
    // Offsets first: each report's header, then its entries with their texts.
    std::vector<ReferenceReportHeader> headers;
    std::vector<std::vector<Placed>> placed;
    std::map<std::int16_t, Placed*> latest;
    std::map<std::int16_t, int> persons;
    auto offset = static_cast<std::int32_t>(kReferenceFileHeaderSize);
    for (const IndexReport& r : reports) {
        ReferenceReportHeader h;
        h.Flags = 5;
        h.Code = Fit(r.Code, 4);
        h.Title = Fit(r.Title, kReportTitleWidth);
        h.Year = 2024;
        h.MonthDay = 309;
        h.Time = 1405;
        h.FirstPage = r.FirstPage;
        h.LastPage = r.LastPage;
        h.References = static_cast<std::int32_t>(r.References.size());
        offset += static_cast<std::int32_t>(kReferenceReportHeaderSize);
        std::vector<Placed>& entries = placed.emplace_back();
        entries.reserve(r.References.size());
        std::map<std::int16_t, int> here;
        for (const IndexReference& ref : r.References) {
            Placed& p = entries.emplace_back();
            p.Entry.PersonId = ref.Person;
            p.Entry.Page = ref.Page;
            p.Entry.Position = ref.Line;
            p.Entry.Kind = static_cast<std::int16_t>(ref.Kind | (ref.Text.empty() ? 0 : 0x400));
            p.Text = ref.Text;
            p.Offset = offset;
            offset += static_cast<std::int32_t>(kReferenceEntrySize +
                                                (ref.Text.empty() ? 0 : ref.Text.size() + 1));
            here[ref.Person] = 1;
            persons[ref.Person] = 1;
        }
        h.Persons = static_cast<std::int16_t>(here.size());
        h.End = offset;
        headers.push_back(h);
        header.HighestPage = std::max(header.HighestPage, r.LastPage);
        header.ReferenceCount += h.References;
    }
    // Each person's entries chained in file order.
    for (std::vector<Placed>& entries : placed) {
        for (Placed& p : entries) {
            if (latest.count(p.Entry.PersonId) != 0)
                latest[p.Entry.PersonId]->Entry.Next = p.Offset;
            latest[p.Entry.PersonId] = &p;
        }
    }
    header.PersonCount = static_cast<std::int16_t>(persons.size());
    header.EndOfData = offset;
    std::string bytes = EncodeReferenceFileHeader(header);
    for (std::size_t k = 0; k < headers.size(); ++k) {
        bytes += EncodeReferenceReportHeader(headers[k]);
        for (const Placed& p : placed[k]) {
            bytes += EncodeReferenceEntry(p.Entry);
            if (!p.Text.empty()) bytes += EncodeReferenceText(p.Text);
        }
    }
    WriteFile(kSampleReferenceFile, bytes);
}

void ReportIndexRun::ScriptRelatives(std::int16_t base,
                                     const std::vector<RelationshipWalkStep>& steps) {
    auto next = std::make_shared<std::size_t>(0);
    InstallRelationshipWorkAccess(
        {.OpenForReading =
             [base](std::int16_t, bool) {
                 jqv::RelationshipWork().CurrentAncestorRecord.PersonId = base;
                 return true;
             },
         .Step =
             [steps, base, next](bool first) {
                 if (first) {
                     *next = 0;
                     return RelationshipWalkStep{.RecordKind = 1, .PersonId = base};
                 }
                 if (*next >= steps.size()) return RelationshipWalkStep{};
                 return steps[(*next)++];
             },
         .Walk = nullptr,
         .PersonCount = [steps] { return static_cast<std::int32_t>(steps.size()); },
         .BuiltPersons = nullptr});
}

std::string ReportIndexRun::PrintIndex(const std::string& setup) {
    SharedState& s = state();
    s.Programs.ReportSetupCode = setup;
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kIndexReportFile, 14);
    RunReportIndexProgram(ProgramPhase::Print);
    return ReadFile(kIndexReportFile);
}

}  // namespace jqv::testing
