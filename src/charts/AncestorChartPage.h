#pragma once
// One ancestor chart page in the page image: the template of rules, connectors and labels, the
// heading lines, and the texts of each node. Every write is cut to its field and to the image.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relations/AhnentafelNumber.h"

namespace jqv {

// The columns from a fifth-generation node's ">" that its continuation reference takes at the
// least.
inline constexpr std::int64_t kLeastReferenceRoom = 50;

// What a chart run decides once and the pages read.
struct AncestorChartRun {
    std::int16_t Format = 1;
    bool Blank = false;
    bool AhnentafelNumbers = false;  // ALIN 1
    bool LinkByPage = false;         // LKPG 1
    bool IdsOnNames = false;
    bool IdsInHeading = false;
    bool AllStrips = false;  // "all" answered at a strip question: no further strip is asked
    // The pages one chart may take (more than 1 when the page body is shorter than the image);
    // each chart's page numbers are reserved, so that page links name the pages printed.
    std::int16_t PagesPerChart = 1;
    std::string AtAge, For, ContinuedFrom, Chart, Page, PersonNumber, Prepared, SpouseOfOne;
    std::string SameAs, OnChart, OnPage, Unknown;
    // Where the heading texts start on line 0, and how much each heading line holds now.
    std::int16_t HeadingStart = 1;
    // A format-1 chart longer than the page body writes its heading lines after the first one
    // row lower, beside the top of the tree, so that its second row stays blank and is not
    // printed: with headings on, the page's top part leaves the chart a line short.
    bool HeadingBesideTree = false;
    std::vector<std::int16_t> HeadingLengths = std::vector<std::int16_t>(4, 0);
    // The columns from a fifth-generation node's ">" that its continuation reference may take:
    // the least room, or as many as the run's longest reference needs.
    std::int64_t ReferenceRoom = kLeastReferenceRoom;
};

// The image: text put at a 1-based column of a line, cut at the line's end; a field of width n
// takes the text cut or blank-padded to n (nothing for n below 1). A number the cut splits is
// marked cut (CutToWidth).
void PutImageText(int line, std::int64_t column, std::string_view text);
void PutImageField(int line, std::int64_t column, std::int64_t width, std::string_view text);
void BlankPageImage();

// The node's text column, name and data widths, name line and data column in the run's layout.
struct ChartNodeGeometry {
    std::int64_t TextColumn = 0;
    std::int64_t NameWidth = 0;
    std::int64_t DataWidth = 0;
    int NameLine = 0;
    std::int64_t DataColumn = 0;
    int Row = 0;
    bool MarriageLines = false;
};
ChartNodeGeometry NodeGeometry(const AncestorChartRun& run, int node);

// Draws the template: description, rules and connectors, every node's empty fields and labels,
// "1.", the spouse heading and the crossing lines; blank charts get their heading words too.
void DrawAncestorChartTemplate(AncestorChartRun& run);
// Writes nodes 1 to 15 and 33 (with the fifth generation of 8 to 15) back to their template.
void ResetAncestorChartNodes(const AncestorChartRun& run);
// The heading lines of a filled chart: line 0 after the description, then the root's number,
// the chart it continues and the date; what the previous chart wrote is blanked first. A chart
// that other charts name by its page (pageText, else empty) carries that page on line 0.
void WriteAncestorChartHeadings(AncestorChartRun& run, const AhnentafelNumber& rootNumber,
                                std::int16_t rootId, const std::string& continuedFrom,
                                const std::string& pageText);

// How many lines of the page image a filled chart may print at most: the lines the template
// holds something on, the heading lines and every node's name line (the image's blank lines
// are not printed). Read after the template is drawn.
std::int64_t AncestorChartLinesAtMost(const AncestorChartRun& run);
// Lets a format-1 chart's heading lines stand beside the top of the tree when the line that
// saves takes the chart onto fewer pages of bodyLines lines (HeadingBesideTree).
void FitAncestorChartHeadings(AncestorChartRun& run, std::int64_t bodyLines);

// The person of a node as the run found it.
struct ChartNodePerson {
    AhnentafelNumber Number;  // Ahnentafel number
    std::int16_t Id = 0;      // record id, without sign
    bool Repeated = false;    // shown before in the work file
    std::string Name;         // report style
    std::string BirthDate, BirthPlace, DeathDate, DeathPlace, Age;
    bool HasMarriage = false;  // the marriage looked for was found
    std::string MarriageDate, MarriagePlace;
    std::string SameAsText;    // repeated persons: "(... )"
    std::string Continuation;  // nodes 16 to 31: the reference text, empty for none
};
// The first column of a fifth-generation node's (16 to 31) continuation reference.
std::int64_t ContinuationColumn(const AncestorChartRun& run, int node);
// Gives the continuation references room for the longest of them, whole: the room after the
// ">" grows past its 50 columns, and the image past its 160, as far as that one reaches.
void HoldContinuationRoom(AncestorChartRun& run, std::size_t longest);
void FillAncestorChartNode(const AncestorChartRun& run, int node, const ChartNodePerson& person);
// Node 33 of a family whose other spouse is not recorded.
void FillUnknownSpouse(const AncestorChartRun& run);

}  // namespace jqv
