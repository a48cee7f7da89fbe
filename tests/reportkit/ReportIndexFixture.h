#pragma once
// The report index on the sample report's folder: the sample family file with an index file,
// reference files made by running the sample report or written entry by entry, the options of
// TOCR and NDXR set per test, a relative work file stood in for by scripted steps, and the
// report index printed to a file.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "relations/SelectionServices.h"
#include "reportkit/SampleReport.h"

namespace jqv::testing {

inline constexpr std::string_view kIndexReportFile = "INDEX.TXT";
// The sample family in surname, given-name order.
inline const std::vector<std::int16_t> kSampleIndexOrder = {2, 11, 6, 10, 4, 8, 7, 9, 3, 12, 1, 5};

struct IndexReference {
    IndexReference(std::int16_t person, std::int16_t page, double line, std::int16_t kind = 1,
                   std::string text = {})
        : Person(person), Page(page), Line(line), Kind(kind), Text(std::move(text)) {}
    std::int16_t Person = 0;
    std::int16_t Page = 0;
    double Line = 0;
    std::int16_t Kind = 1;
    std::string Text;  // a chart position, written after the entry
};
struct IndexReport {
    std::string Code;
    std::string Title;
    std::int16_t FirstPage = 0;
    std::int16_t LastPage = 0;
    std::vector<IndexReference> References;
};

// In the current folder's report definition file: the report's definition edited, then TOCR
// and NDXR loaded again.
void EditReportDefinition(const std::string& code, const std::function<void(RdfReport&)>& edit);
// The same, replacing the report's options.
void ReplaceReportOptions(const std::string& code,
                          const std::vector<std::pair<std::string, std::int16_t>>& options);

class ReportIndexRun : public SampleReportRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the options of a report definition (TOCR or NDXR) in the folder's definition
    // file and loads TOCR and NDXR again.
    void SetOptions(const std::string& code,
                    const std::vector<std::pair<std::string, std::int16_t>>& options);
    // Sets the print width of a report definition (0: the page's) in the same way.
    void SetWidth(const std::string& code, std::int16_t width);
    // The sample report printed twice to its file with references: two reports, six pages.
    void RunSampleTwice();
    // The index file SAMPLE.NDX in the order of the ids.
    void WriteIndexFile(const std::vector<std::int16_t>& order = kSampleIndexOrder);
    // SAMPLE.REF holding the reports, each person's entries chained across them; the header's
    // report count may be given otherwise.
    void WriteReferenceFile(const std::vector<IndexReport>& reports, int headerCount = -1);
    // The relative work file's walk: the base person and the steps after it.
    void ScriptRelatives(std::int16_t base, const std::vector<RelationshipWalkStep>& steps);
    // Runs the program's PRINT phase for the setup to INDEX.TXT and gives the file's bytes. The
    // sample's printer setup is two-sided: queue '3' (all pages) where the output opens.
    std::string PrintIndex(const std::string& setup);
    void AllPages() { Ui().Answer('3'); }
};

}  // namespace jqv::testing
