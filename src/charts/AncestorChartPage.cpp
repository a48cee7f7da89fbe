/*
 * Draws a five-generation ancestor chart as text into the shared page image, where node k has its
 * father at 2k and its mother at 2k + 1. A table of node columns and rows per format gives the
 * positions, and NodeGeometry turns them into name and data fields. The image is blanked first,
 * then widened for the continuation references, then given its template of connectors and labels;
 * headings and persons are written over that. Resetting the nodes returns their fields to blanks
 * and labels while the connectors stay. Columns count from 1 and image lines from 0, and writes
 * that start off the image are dropped.
 */
#include "charts/AncestorChartPage.h"

#include <algorithm>

#include "charts/AncestorChartState.h"
#include "charts/ChartNumbers.h"
#include "core/CutNumbers.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportRunState.h"
#include "reports/ColumnModel.h"

namespace jqv {

namespace {

// Longest run of the horizontal symbol that Rule draws; a longer rule is filled up with blanks.
constexpr int kRuleSymbols = 52;
// In format 2 the column of the ">" mark, where the rules of nodes 16 to 31 are aimed to end.
constexpr std::int64_t kFifthGenerationEnd = 125;
// One less than the name's limit because data starts one column further right: with both widths
// counted from the text column, name and data end at column 124 and leave 125 to the mark.
constexpr std::int64_t kFifthGenerationDataEnd = 124;
constexpr std::size_t kHeadingLines = 4;  // image lines 0 to 3 hold the chart's headings
// Counted from the column of the first value, not from its end, to the second label on a format 2
// line.
constexpr std::int64_t kPairGap = 13;
// The empty template sets the death label one column further right than a filled node does, so the
// two gaps are kept apart.
constexpr std::int64_t kBirthDeathGapTemplate = 16;
constexpr std::int64_t kBirthDeathGapFilled = 15;

namespace slot {
// The slot numbers are indexes into the report's label texts; a slot past the end of that list
// gives an empty label.
constexpr std::size_t kId = 3;
constexpr std::size_t kBirthDate = 5;
constexpr std::size_t kBirthPlace = 6;
constexpr std::size_t kMarriageDate = 8;
constexpr std::size_t kMarriagePlace = 9;
constexpr std::size_t kDeathDate = 11;
constexpr std::size_t kDeathPlace = 12;
}  // namespace slot

AncestorChartState& Chart() {
    return AncestorChart();
}

// Formats other than 2 use the first table. The node number is clamped to the table, so a wrong
// number reads the first or last node instead of running outside it.
const ChartNodePosition& Node(const AncestorChartRun& run, int node) {
    return Chart().Nodes[static_cast<std::size_t>(run.Format == 2 ? 2 : 1)]
                        [static_cast<std::size_t>(std::clamp(node, 1, kChartNodeCount))];
}

std::int64_t Col(const AncestorChartRun& run, int node) {
    return Node(run, node).Column;
}
int Row(const AncestorChartRun& run, int node) {
    return Node(run, node).Row;
}

// A symbol string that is too short gives a blank, so a missing symbol leaves a gap in the line
// and does not stop the chart. Number 1 is the horizontal, 3 the vertical, 2 the branch to the
// parents, 4 and 5 the father's and mother's corners, 6 the crossing.
char Symbol(int number) {
    const std::string& symbols = Chart().LineSymbols;
    return static_cast<std::size_t>(number) < symbols.size()
               ? symbols[static_cast<std::size_t>(number)]
               : ' ';
}

// The view points into the shared label list, so it holds only while that list is unchanged.
std::string_view Label(std::size_t slotNumber) {
    const std::vector<std::string>& texts = ReportRun().ReportLabelText;
    return slotNumber < texts.size() ? RTrimView(texts[slotNumber]) : std::string_view();
}

// The rule: up to 52 horizontal symbols, blanks after them.
std::string Rule(std::int64_t length) {
    if (length < 1) return {};
    std::string rule(static_cast<std::size_t>(length), ' ');
    // A length of 60 gives 52 symbols and 8 blanks; the blanks are written too and clear what
    // stood in those columns.
    std::fill_n(rule.begin(), std::min<std::int64_t>(length, kRuleSymbols), Symbol(1));
    return rule;
}

// Text from column, cut so that it ends by the last column of its field.
void PutWithin(int line, std::int64_t column, std::int64_t last, std::string_view text) {
    // Both ends count: column 10 with last 14 leaves five characters. A start beyond the last
    // column writes nothing.
    if (column > last) return;
    const auto width = static_cast<std::size_t>(last - column + 1);
    // A text that fits goes in as it is; only a cut may mark a number.
    if (RTrimView(text).size() <= width) {
        PutImageText(line, column, text.substr(0, std::min(text.size(), width)));
        return;
    }
    PutImageText(line, column, CutToWidth(text, width));
}

// The column of a label's value: one blank after the label text.
std::int64_t ValueColumn(std::int64_t column, std::string_view label) {
    // A two-letter label at column 10 puts its value at 13; without a label the value takes the
    // label's own column.
    return label.empty() ? column : column + static_cast<std::int64_t>(label.size()) + 1;
}

// One label with its value; the slot picks the label text.
struct DataItem {
    std::size_t Slot = 0;
    std::string Value;
};

// A data line: the field blanked, the first label at its start, a second one the gap after the
// first value's column, each value after its label.
void WriteDataLine(int line, std::int64_t column, std::int64_t width, const DataItem& first,
                   const DataItem* second, std::int64_t gap) {
    if (width < 1) return;
    const std::int64_t last = column + width - 1;
    // Blanking the whole field first removes the rest of a longer text from an earlier fill.
    PutImageField(line, column, width, "");
    const std::string_view firstLabel = Label(first.Slot);
    PutWithin(line, column, last, firstLabel);
    const std::int64_t firstValue = ValueColumn(column, firstLabel);
    PutWithin(line, firstValue, last, first.Value);
    if (second == nullptr) return;
    const std::string_view secondLabel = Label(second->Slot);
    // With a one-letter label at column 10 the value starts at 12 and, with a gap of 13, the
    // second label at 25. The second item is written last, so from there on it covers a longer
    // first value.
    const std::int64_t secondColumn = firstValue + gap;
    PutWithin(line, secondColumn, last, secondLabel);
    PutWithin(line, ValueColumn(secondColumn, secondLabel), last, second->Value);
}

std::string NodePrefix(int node) {
    std::string number = Decimal(node);
    // Padding to two digits keeps the names aligned: 5 gives " 5." and 12 gives "12.".
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    return number + ".";
}

// Node 1 is left out because the template writes its "1." outside the name field; the spouse has
// no number.
bool Prefixed(const AncestorChartRun& run, int node) {
    return !run.AhnentafelNumbers && node >= 2 && node <= 31;
}

// The values of a node's data lines in the layout, in line order from row + 1.
struct NodeValues {
    std::string BirthDate, BirthPlace, MarriageDate, MarriagePlace, DeathDate, DeathPlace;
};

// Writes the lines under a node's name. A sameAs text stands in for the lines it displaces, and
// lines left over are blanked so that no labels remain under it. The filled flag affects only the
// fifth generation of format 2.
void WriteNodeData(const AncestorChartRun& run, int node, const NodeValues& v,
                   const std::string* sameAs, bool filled) {
    const ChartNodeGeometry g = NodeGeometry(run, node);
    const int r = g.Row;
    const std::int64_t c = g.DataColumn;
    const std::int64_t w = g.DataWidth;
    // The fifth generation has a single data line in format 2, so birth and death dates share it,
    // and a sameAs text takes it whole.
    if (run.Format == 2 && node >= 16 && node <= 31) {
        if (sameAs != nullptr) {
            PutImageField(r + 1, c, w, *sameAs);
            return;
        }
        const DataItem death{slot::kDeathDate, v.DeathDate};
        WriteDataLine(r + 1, c, w, {slot::kBirthDate, v.BirthDate}, &death,
                      filled ? kBirthDeathGapFilled : kBirthDeathGapTemplate);
        return;
    }
    if (run.Format == 2) {
        const DataItem birthPlace{slot::kBirthPlace, v.BirthPlace};
        WriteDataLine(r + 1, c, w, {slot::kBirthDate, v.BirthDate}, &birthPlace, kPairGap);
        // The birth line stays for a repeated person; the sameAs text begins on the line after it.
        int line = r + 2;
        if (sameAs != nullptr) {
            PutImageField(line, c, w, *sameAs);
            if (g.MarriageLines) PutImageField(line + 1, c, w, "");
            return;
        }
        // The marriage line moves the death line down by one, which is why the line counter
        // advances only here.
        if (g.MarriageLines) {
            const DataItem place{slot::kMarriagePlace, v.MarriagePlace};
            WriteDataLine(line++, c, w, {slot::kMarriageDate, v.MarriageDate}, &place, kPairGap);
        }
        const DataItem deathPlace{slot::kDeathPlace, v.DeathPlace};
        WriteDataLine(line, c, w, {slot::kDeathDate, v.DeathDate}, &deathPlace, kPairGap);
        return;
    }
    WriteDataLine(r + 1, c, w, {slot::kBirthDate, v.BirthDate}, nullptr, 0);
    WriteDataLine(r + 2, c, w, {slot::kBirthPlace, v.BirthPlace}, nullptr, 0);
    int line = r + 3;
    if (sameAs != nullptr) {
        PutImageField(line, c, w, *sameAs);
        // Six data lines with marriage and four without; birth takes two and the sameAs text one,
        // which leaves three or one to blank.
        for (int blank = 1; blank <= (g.MarriageLines ? 3 : 1); ++blank)
            PutImageField(line + blank, c, w, "");
        return;
    }
    if (g.MarriageLines) {
        WriteDataLine(line++, c, w, {slot::kMarriageDate, v.MarriageDate}, nullptr, 0);
        WriteDataLine(line++, c, w, {slot::kMarriagePlace, v.MarriagePlace}, nullptr, 0);
    }
    WriteDataLine(line++, c, w, {slot::kDeathDate, v.DeathDate}, nullptr, 0);
    WriteDataLine(line, c, w, {slot::kDeathPlace, v.DeathPlace}, nullptr, 0);
}

// The empty fields of a node: the name field with its prefix, the labels.
void WriteEmptyNode(const AncestorChartRun& run, int node) {
    const ChartNodeGeometry g = NodeGeometry(run, node);
    PutImageField(g.NameLine, g.TextColumn, g.NameWidth,
                  Prefixed(run, node) ? NodePrefix(node) : "");
    WriteNodeData(run, node, NodeValues{}, nullptr, false);
}

// Nodes 2k and 2k + 1 of the fifth generation, at the column of node 2k.
void WriteEmptyFifthGeneration(const AncestorChartRun& run, int k) {
    const std::int64_t column = Col(run, 2 * k);
    for (const int node : {2 * k, 2 * k + 1}) {
        if (run.Format == 2) WriteEmptyNode(run, node);
        // Blanks the ">" mark and its reference from an earlier page. The width is the reference
        // room, so HoldContinuationRoom has to set that before the nodes are reset.
        const std::int64_t from = run.Format == 2 ? kFifthGenerationEnd : column + 1;
        PutImageField(Row(run, node), from, run.ReferenceRoom, "");
    }
}

// Draws parents after children, from node 1 outward. The loops rely on the father's row lying
// above the child's and the mother's below it.
void DrawConnectors(const AncestorChartRun& run) {
    for (int k = 1; k <= 15; ++k) {
        const int father = 2 * k;
        const int mother = 2 * k + 1;
        // The rule runs up to and including the father's column, and the branch symbol then
        // replaces its last character. From column 1 to 11 it fills 2 to 11, and 11 becomes the
        // branch, so the order matters.
        PutImageText(Row(run, k), Col(run, k) + 1, Rule(Col(run, father) - Col(run, k)));
        PutImageText(Row(run, k), Col(run, father), std::string(1, Symbol(2)));
        for (int r = Row(run, k) - 1; r > Row(run, father); --r)
            PutImageText(r, Col(run, father), std::string(1, Symbol(3)));
        PutImageText(Row(run, father), Col(run, father), std::string(1, Symbol(4)));
        for (int r = Row(run, k) + 1; r < Row(run, mother); ++r)
            PutImageText(r, Col(run, mother), std::string(1, Symbol(3)));
        PutImageText(Row(run, mother), Col(run, mother), std::string(1, Symbol(5)));
        // Nodes 16 to 31 have no parents on the chart to draw a rule towards, so in format 2 their
        // own rules are drawn here, towards the reference column.
        if (run.Format == 2 && k >= 8) {
            for (const int node : {father, mother})
                PutImageText(Row(run, node), Col(run, node) + 1,
                             Rule(kFifthGenerationEnd - Col(run, node)));
        }
    }
}

// Symbol 6 where the node's line crosses its parents' connector, and the rule under its text.
void CrossLine(const AncestorChartRun& run, int node) {
    // This is the column where DrawConnectors put the branch symbol, so the crossing has to be
    // drawn after it or it would be overwritten.
    const std::int64_t column = Col(run, 2 * node);
    PutImageText(Row(run, node), column, std::string(1, Symbol(6)));
    PutImageText(Row(run, node), column + 1, Rule(kRuleSymbols));
}

}  // namespace

// Writes over the characters of one image line without changing its length. A line or column
// outside the image is ignored, and a text too long for the rest of the line is cut.
void PutImageText(int line, std::int64_t column, std::string_view text) {
    std::vector<std::string>& image = Chart().PageImage;
    if (line < 0 || static_cast<std::size_t>(line) >= image.size() || column < 1) return;
    std::string& target = image[static_cast<std::size_t>(line)];
    const auto from = static_cast<std::size_t>(column - 1);
    if (from >= target.size()) return;
    const std::size_t room = target.size() - from;
    if (text.size() <= room) {
        // Same length over same length: the characters are moved in place.
        std::char_traits<char>::move(target.data() + from, text.data(), text.size());
        return;
    }
    const std::string cut = CutToWidth(text, room);
    target.replace(from, cut.size(), cut);
}

// Writes a text and blanks the rest of its field, so unlike PutImageText it also erases: "Anna" in
// a field of 10 leaves six blanks after it. An empty text clears the field.
void PutImageField(int line, std::int64_t column, std::int64_t width, std::string_view text) {
    if (width < 1) return;
    // No field reaches past the image, which PutImageText cuts at.
    const std::vector<std::string>& image = Chart().PageImage;
    const auto widest = static_cast<std::int64_t>(image.empty() ? 0 : image.front().size());
    // Bounding the width by the image keeps a very wide field from building a long padded copy.
    const auto n = static_cast<std::size_t>(std::min(width, widest));
    if (line < 0 || static_cast<std::size_t>(line) >= image.size() || column < 1) return;
    const auto from = static_cast<std::size_t>(column - 1);
    const std::string& target = image[static_cast<std::size_t>(line)];
    if (from >= target.size()) return;
    // The part of the field the line holds; a text that fits it is written there in place, its
    // blanks after it, as the cut and padded copy would put it.
    const std::size_t shown = std::min(n, target.size() - from);
    if (RTrimView(text).size() > shown) {
        PutImageText(line, column, Fit(CutToWidth(text, n), n));
        return;
    }
    std::string& field = Chart().PageImage[static_cast<std::size_t>(line)];
    // Trailing blanks may still make the text longer than the field, so the copy is bounded here
    // as well.
    const std::size_t taken = std::min(text.size(), shown);
    field.replace(from, taken, text.substr(0, taken));
    std::fill_n(field.begin() + static_cast<std::ptrdiff_t>(from + taken), shown - taken, ' ');
}

void BlankPageImage() {
    // Sets the lines back to their standard width, so any widening by HoldContinuationRoom is lost
    // and has to be done again afterwards.
    Chart().PageImage.assign(kPageImageLines, std::string(kPageImageWidth, ' '));
}

// Derives the fields of a node from the columns of the nodes to its right, so that text stops
// before the next connector. The name stands on the row above the node's rule and the data starts
// on the row below it.
ChartNodeGeometry NodeGeometry(const AncestorChartRun& run, int node) {
    ChartNodeGeometry g;
    const bool two = run.Format == 2;
    g.Row = Row(run, node);
    g.NameLine = g.Row - 1;
    // Marriage lines belong to node 1 and to the fathers 2 to 14; mothers, the fifth generation
    // and the spouse have none.
    g.MarriageLines = node == 1 || (node >= 2 && node <= 14 && node % 2 == 0);
    if (node == 1) {
        g.TextColumn = Col(run, 2) + 2;
        g.NameWidth = Col(run, 16) - g.TextColumn;
        g.DataWidth = Col(run, two ? 8 : 4) - g.TextColumn - 1;
        g.DataColumn = g.TextColumn;
    } else if (node == kSpouseNode) {
        g.TextColumn = Col(run, kSpouseNode) + 1;
        g.NameWidth = Col(run, two ? 14 : 7) - g.TextColumn - 2;
        g.DataWidth = g.NameWidth;
        // The spouse's name is on the node's own row, since the row above holds the text saying
        // whose spouse it is.
        g.NameLine = g.Row;
        g.DataColumn = g.TextColumn;
    } else if (two && node <= 3) {
        // Nodes 2 and 3 of format 2 start right of their parents' connector, where the names may
        // run on up to the fifth generation.
        g.TextColumn = Col(run, 2 * node) + 1;
        g.NameWidth = Col(run, 16) - g.TextColumn;
        g.DataWidth = Col(run, 8) - g.TextColumn - 1;
        g.DataColumn = g.TextColumn + 1;
    } else if (node <= 15) {
        // With the node at column 20 and its father at 50, the name takes 21 to 49 and the data 22
        // to 49; both end just before the connector.
        g.TextColumn = Col(run, node) + 1;
        g.NameWidth = Col(run, 2 * node) - g.TextColumn;
        g.DataWidth = g.NameWidth - 1;
        g.DataColumn = g.TextColumn + 1;
    } else {
        g.TextColumn = Col(run, node) + 1;
        // Zero widths make the field writers do nothing, as format 1 shows no names or data in the
        // fifth generation.
        g.NameWidth = two ? kFifthGenerationEnd - g.TextColumn : 0;
        g.DataWidth = two ? kFifthGenerationDataEnd - g.TextColumn : 0;
        g.DataColumn = g.TextColumn + 1;
    }
    return g;
}

// Puts the person fields back to blanks and labels between pages without redrawing the connectors.
void ResetAncestorChartNodes(const AncestorChartRun& run) {
    for (int k = 1; k <= 15; ++k) {
        WriteEmptyNode(run, k);
        if (k >= 8) WriteEmptyFifthGeneration(run, k);
    }
    WriteEmptyNode(run, kSpouseNode);
}

// Needs a page image that already has lines, as it reads the first one directly. Also sets the
// heading's start column, which WriteAncestorChartHeadings uses.
void DrawAncestorChartTemplate(AncestorChartRun& run) {
    SharedState& s = state();
    PutImageText(0, 1, Fit(s.CurrentReport.Description, 40));
    const std::string& line0 = Chart().PageImage[0];
    // The first pair of blanks marks the end of the description. For nine letters the pair is at
    // index 9 and the heading starts at column 11, one blank after the text; with no pair it
    // starts at column 1.
    const std::size_t pair = line0.find("  ");
    run.HeadingStart = static_cast<std::int16_t>(pair == std::string::npos ? 1 : pair + 2);
    DrawConnectors(run);
    ResetAncestorChartNodes(run);
    if (!run.AhnentafelNumbers) PutImageText(Row(run, 1) - 1, Col(run, 1) + 2, "1.");
    const ChartNodeGeometry spouse = NodeGeometry(run, kSpouseNode);
    PutImageField(Row(run, kSpouseNode) - 1, Col(run, kSpouseNode) - 1, spouse.NameWidth + 2,
                  run.SpouseOfOne);
    // Comes after the connectors, whose branch symbol it replaces.
    CrossLine(run, 1);
    if (run.Format == 2) {
        CrossLine(run, 2);
        CrossLine(run, 3);
    }
    if (run.Blank) {
        PutImageText(0, run.HeadingStart + 20, run.For);
        PutImageText(1, 1, run.ContinuedFrom);
        PutImageText(3, 1, run.Prepared);
    }
}

namespace {

// The image row of heading line i (0 the chart's name, then the root's number, the chart it
// continues and the date).
int HeadingRow(const AncestorChartRun& run, std::size_t i) {
    return static_cast<int>(i > 0 && run.HeadingBesideTree ? i + 1 : i);
}

// The columns a heading line beside the tree may take: up to two before the first connector
// of the fourth generation.
std::int64_t HeadingRoomBesideTree(const AncestorChartRun& run) {
    return std::max<std::int64_t>(Col(run, 8) - 2, 1);
}

}  // namespace

// Writes up to four heading lines for a page. Lines that do not apply are skipped and the later
// ones move up, so the date follows directly on the last one used.
void WriteAncestorChartHeadings(AncestorChartRun& run, const AhnentafelNumber& rootNumber,
                                std::int16_t rootId, const std::string& continuedFrom,
                                const std::string& pageText) {
    SharedState& s = state();
    std::vector<std::string> lines(4);
    std::string subject = RTrim(s.MessageVars.SUBJECT);
    if (subject.size() > 52) subject.resize(52);
    lines[0] = Trim(s.MessageVars.CHARTID) + " " + run.For + " " + subject;
    if (!pageText.empty()) lines[0] += "  " + pageText;
    std::size_t next = 1;
    if (!run.AhnentafelNumbers) {
        std::string& text = lines[next++];
        text = run.PersonNumber + AhnentafelNumberText(rootNumber);
        if (run.IdsOnNames || run.IdsInHeading)
            text.append("  (")
                .append(Label(slot::kId))
                .append(" ")
                .append(Decimal(rootId))
                .append(")");
    }
    if (!continuedFrom.empty()) lines[next++] = run.ContinuedFrom + " " + continuedFrom;
    lines[next] = run.Prepared + " " + RTrim(s.MessageVars.DATE);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t column = i == 0 ? run.HeadingStart : 1;
        const int row = HeadingRow(run, i);
        // Clears as many columns as the previous page's text had, since a shorter heading would
        // otherwise leave the old ending behind.
        PutImageField(row, column, run.HeadingLengths[i], "");
        if (i > 0 && run.HeadingBesideTree)
            PutImageField(row, column, HeadingRoomBesideTree(run), lines[i]);
        else
            PutImageText(row, column, lines[i]);
        // Kept for the next page's clearing. An unused line stores 0, which clears nothing.
        run.HeadingLengths[i] = static_cast<std::int16_t>(lines[i].size());
    }
}

// Moves the headings beside the tree only if that saves a page. With 60 body lines, 61 chart lines
// need two pages and 60 need one, so the move is kept; at equal page counts they stay apart. It
// has to run before the headings are written, as their text would count in both placements.
void FitAncestorChartHeadings(AncestorChartRun& run, std::int64_t bodyLines) {
    run.HeadingBesideTree = false;
    if (run.Format != 1 || bodyLines < 1) return;
    const auto pages = [&run, bodyLines] {
        // The division rounds up, and the lambda reads the run by reference, so the second call
        // sees the changed placement.
        return (AncestorChartLinesAtMost(run) + bodyLines - 1) / bodyLines;
    };
    const std::int64_t apart = pages();
    run.HeadingBesideTree = true;
    if (pages() == apart) run.HeadingBesideTree = false;
}

namespace {

// The column of the ">" before a fifth-generation node's continuation reference.
std::int64_t ContinuationMark(const AncestorChartRun& run, int node) {
    return run.Format == 2 ? kFifthGenerationEnd : Col(run, node) + 1;
}

}  // namespace

// Counts the image lines that hold something or may get a heading or a name later, so the result
// is an upper limit for the filled chart. Data lines count through the labels already in the
// template.
std::int64_t AncestorChartLinesAtMost(const AncestorChartRun& run) {
    const std::vector<std::string>& image = AncestorChart().PageImage;
    std::vector<bool> used(image.size(), false);
    for (std::size_t line = 0; line < image.size(); ++line)
        used[line] = !RTrimView(image[line]).empty();
    for (std::size_t i = 0; i < kHeadingLines; ++i) {
        const int row = HeadingRow(run, i);
        // Heading rows count even while blank, and a row past the image is left out.
        if (static_cast<std::size_t>(row) < used.size()) used[static_cast<std::size_t>(row)] = true;
    }
    for (int node = 1; node <= kChartNodeCount; ++node) {
        if (node == kChartNodeCount - 1) continue;  // node 32 is not drawn
        // Format 1 shows the fifth generation by its references, on the node's own row.
        const bool referenceOnly = run.Format == 1 && node >= 16 && node <= 31;
        const ChartNodeGeometry g = NodeGeometry(run, node);
        const int line = referenceOnly ? g.Row : g.NameLine;
        if (line >= 0 && static_cast<std::size_t>(line) < used.size())
            used[static_cast<std::size_t>(line)] = true;
    }
    return std::count(used.begin(), used.end(), true);
}

std::int64_t ContinuationColumn(const AncestorChartRun& run, int node) {
    // Format 2 puts the reference directly after the mark, at 126; format 1 leaves a blank
    // between, so a mark at 41 has its reference at 43.
    return ContinuationMark(run, node) + (run.Format == 2 ? 1 : 2);
}

// Reserves the same room for the references of all fifth-generation nodes, from the mark to the
// end of the longest text. In format 2 a longest text of 6 needs 7 columns, 125 to 131, unless the
// least room is larger.
void HoldContinuationRoom(AncestorChartRun& run, std::size_t longest) {
    run.ReferenceRoom = kLeastReferenceRoom;
    for (int node = 16; node <= 31; ++node)
        run.ReferenceRoom = std::max(run.ReferenceRoom, ContinuationColumn(run, node) -
                                                            ContinuationMark(run, node) +
                                                            static_cast<std::int64_t>(longest));
    std::int64_t widest = kPageImageWidth;
    for (int node = 16; node <= 31; ++node)
        widest = std::max(widest, ContinuationMark(run, node) + run.ReferenceRoom - 1);
    // Lines only grow here. Without the added columns PutImageText would cut the references at the
    // image's edge.
    for (std::string& line : Chart().PageImage)
        if (static_cast<std::int64_t>(line.size()) < widest)
            line.resize(static_cast<std::size_t>(widest), ' ');
}

// Writes one person over the node's empty fields: first the reference to a continuing chart, then
// the name, then the data lines.
void FillAncestorChartNode(const AncestorChartRun& run, int node, const ChartNodePerson& person) {
    const ChartNodeGeometry g = NodeGeometry(run, node);
    const bool fifth = node >= 16 && node <= 31;
    // In format 2 a repeated person gets no reference, only the sameAs text; format 1 has no room
    // for that text in this generation and shows the reference in either case.
    if (fifth && !person.Continuation.empty() && (run.Format == 1 || !person.Repeated)) {
        const std::int64_t mark = ContinuationMark(run, node);
        PutImageText(g.Row, mark, ">");
        PutWithin(g.Row, ContinuationColumn(run, node), mark + run.ReferenceRoom - 1,
                  person.Continuation);
    }
    // The reference is all that format 1 shows of this generation.
    if (fifth && run.Format == 1) return;
    std::string name;
    if (run.AhnentafelNumbers && node != kSpouseNode)
        name = AhnentafelNumberText(person.Number) + " ";
    else if (Prefixed(run, node))
        name = NodePrefix(node);
    // The id follows the prefix and precedes the name without blanks, as in " 5.(123)" and then
    // the name.
    if (run.IdsOnNames) name += "(" + Decimal(person.Id) + ")";
    name += person.Name;
    PutImageField(g.NameLine, g.TextColumn, g.NameWidth, name);
    NodeValues v;
    v.BirthDate = person.BirthDate;
    v.BirthPlace = person.BirthPlace;
    v.DeathDate = person.DeathDate;
    v.DeathPlace = person.DeathPlace;
    // Without a marriage the values stay empty, and the lines show their labels alone.
    if (person.HasMarriage) {
        v.MarriageDate = person.MarriageDate;
        v.MarriagePlace = person.MarriagePlace;
    }
    const std::string age = Trim(person.Age);
    if (run.Format == 1 && !Trim(person.DeathDate).empty() && !age.empty() && age != "??")
        v.DeathDate = RTrim(person.DeathDate) + " " + run.AtAge + " " + age;
    WriteNodeData(run, node, v, person.Repeated ? &person.SameAsText : nullptr, true);
}

// Fills the name field alone; the spouse's data lines keep what they hold, so the nodes must have
// been reset if an earlier page named a spouse.
void FillUnknownSpouse(const AncestorChartRun& run) {
    const ChartNodeGeometry g = NodeGeometry(run, kSpouseNode);
    PutImageField(g.NameLine, g.TextColumn, g.NameWidth, "(" + run.Unknown + ")");
}

}  // namespace jqv
