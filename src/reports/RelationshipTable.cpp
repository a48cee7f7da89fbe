// The relationship table RELS: how many distinct persons of a relative work file stand in each
// relationship to the base person, by relative generation level (rows) and generations up to
// the common ancestor (columns), with row, column, grand and cumulative totals.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reports/ColumnModel.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/SummaryColumns.h"
#include "reports/TextReportState.h"
#include "store/PersonTexts.h"

namespace jqv {

namespace {

// Holds the counts between CountCells, which fills them, and PrintTable, which reads them. Up and
// Levels must be set before the count, because they fix both the size of Cells and the index
// arithmetic.
struct RelationshipTable {
    std::int32_t Up = 0;      // a: the highest ancestor generation
    std::int32_t Levels = 0;  // r: the highest relative generation level
    // Rows by level -a to r, columns by minus the generations up 0 to -a.
    std::vector<std::int32_t> Cells;
    bool Names = false;
    std::string TotalText;
    std::string CumulativeText;

    // The caller keeps level and minusUp in range, since nothing is checked here. With Up 2 and
    // Levels 3 there are 6 rows of 3 columns; level -1 with minusUp -2 is row 1, column 2, and so
    // entry 1 * 3 + 2 = 5.
    std::int32_t& Cell(std::int32_t level, std::int32_t minusUp) {
        const auto row = static_cast<std::size_t>(level + Up);
        const auto column = static_cast<std::size_t>(-minusUp);
        return Cells[row * static_cast<std::size_t>(Up + 1) + column];
    }
    bool InTable(std::int32_t level, std::int32_t minusUp) const {
        return level >= -Up && level <= Levels && minusUp <= 0 && minusUp >= -Up;
    }
};

// Gives an empty text when the report field is not found, so the line is then printed without its
// label.
std::string Label(std::string_view key) {
    const std::int16_t cell = FindReportField(key);
    return cell != 0 ? FieldLabelVariant(cell, 'L') : std::string();
}

// Counts the first occurrence of each person in its cell; Esc stops the count.
void CountCells(RelationshipTable& table) {
    // Sized from the header's two maxima and set to zero, with one extra row for level 0 and one
    // extra column for 0 generations up.
    table.Cells.assign(static_cast<std::size_t>(table.Up + table.Levels + 1) *
                           static_cast<std::size_t>(table.Up + 1),
                       0);
    std::int16_t kind = 0;
    std::int32_t position = 0;
    // The base record is read first and goes through the same counting as the work records after
    // it. A kind outside 1 to 8 ends the loop.
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    while (kind >= 1 && kind <= 8 && !AnsweredEsc()) {
        const RelationshipWorkState& work = RelationshipWork();
        // Records whose PersonId is zero or negative are passed over and add nothing to the table.
        if (work.CurrentDescendantRecord.PersonId > 0) {
            // The sign of Generation does not matter: 2 and -2 both give -2.
            const std::int32_t minusUp =
                -std::abs(std::int32_t{work.CurrentAncestorLevel.Generation});
            // The level is the steps down added to the negative steps up: 2 up and 1 down give -2
            // + 1 = -1, and 2 up and 3 down give 1. A negative depth counts as 0, so the level is
            // never below minusUp.
            const std::int32_t level =
                std::max<std::int32_t>(work.CurrentDescendantLevel.Depth, 0) + minusUp;
            // The range is tested before Cell is called, because a record beyond the header's
            // maxima would otherwise index outside Cells.
            if (table.InTable(level, minusUp)) ++table.Cell(level, minusUp);
        }
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    }
}

// Gives 0 for a position that has no start column laid out.
std::int32_t Start(std::size_t position) {
    const std::vector<std::int16_t>& starts = TextReports().ColumnStarts;
    return position < starts.size() ? starts[position] : 0;
}

// Text right-aligned in the column at the position.
void PutRight(std::string& line, std::size_t position, const std::string& text) {
    // The position also serves as the slot number here, which holds because PlaceTableSlots
    // appends slot k as position k. A text longer than the column keeps its end: with width 6, a
    // text of 11 characters keeps its last 6.
    const std::int32_t width = SlotWidth(position);
    const std::string fitted = text.size() > static_cast<std::size_t>(width) && width > 0
                                   ? text.substr(text.size() - static_cast<std::size_t>(width))
                                   : PadLeft(text, width, ' ');
    PutText(line, std::int64_t{Start(position)} + width - static_cast<std::int64_t>(fitted.size()),
            fitted);
}

// Unlike PutRight, this keeps all the digits of a number that is too wide and lets it run out to
// the left. With start 10 and width 6, "42" goes to columns 14 and 15, while a number of seven
// digits begins at column 9.
void PutCount(std::string& line, std::size_t position, std::int64_t value) {
    const std::int32_t width = SlotWidth(position);
    // Totals are summed in 64 bits, but FormatLong is given 32, so a larger value is shown as the
    // limit instead of wrapping round.
    const std::string text = FormatLong(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
    PutText(line, std::int64_t{Start(position)} + width - static_cast<std::int64_t>(text.size()),
            text);
}

void WriteLine(const std::string& text) {
    // The text is laid over the front of the buffer without changing the buffer's length;
    // characters beyond the end of the text stay as they were.
    std::string& line = ReportRun().LineBuffer;
    line.replace(0, std::min(line.size(), text.size()), text, 0,
                 std::min(line.size(), text.size()));
    WriteReportLine();
}

// Runs inside RunRelationshipPasses. The totals are local, so a further pass would add up from
// zero again, and the counts themselves are only read.
void PrintTable(RelationshipTable& table) {
    SharedState& s = state();
    ShowMessage("XXXXM015");
    s.AnswerKey = 0;
    const std::size_t lineLength = ReportRun().LineBuffer.size();
    // Position 1 is the level and positions 2 to Up + 2 are the generations up, so the total comes
    // next: with Up 2 the columns are 2, 3 and 4 and the total is 5.
    const std::size_t totalPosition = static_cast<std::size_t>(table.Up) + 3;
    std::vector<std::int64_t> columnTotals(static_cast<std::size_t>(table.Up) + 1, 0);
    std::int64_t grandTotal = 0;
    // Esc is looked at between rows. The totals below are still written and then cover the rows
    // printed so far.
    for (std::int32_t level = -table.Up; level <= table.Levels && !AnsweredEsc(); ++level) {
        OutputReportLine();
        std::string counts(lineLength, ' ');
        std::string names(lineLength, ' ');
        PutText(counts, Start(1), PadLeft(FormatLong(level), SlotWidth(1), ' '));
        std::int64_t rowTotal = 0;
        for (std::int32_t u = 0; u >= -table.Up; --u) {
            const auto position = static_cast<std::size_t>(2 - u);
            const std::int32_t c = table.Cell(level, u);
            // A level below u would mean a negative number of steps down, which CountCells never
            // produces. Such cells get the same dot as a zero count, placed in the column's last
            // character.
            if (level >= u && c != 0) {
                if (table.Names) {
                    PutRight(names, position,
                             RTrim(FormatRelationshipName("S", "*", Clamp16(u), Clamp16(level),
                                                          s.RelationWords)));
                }
                PutCount(counts, position, c);
                columnTotals[static_cast<std::size_t>(-u)] += c;
                rowTotal += c;
            } else {
                PutText(counts, std::int64_t{Start(position)} + SlotWidth(position) - 1, ".");
            }
        }
        PutCount(counts, totalPosition, rowTotal);
        // The names line goes out before the counts, so each name stands above its number.
        if (table.Names) WriteLine(names);
        WriteLine(counts);
        grandTotal += rowTotal;
    }
    OutputReportLine();
    std::string totals(lineLength, ' ');
    PutText(totals, Start(1), table.TotalText);
    std::string cumulative(lineLength, ' ');
    PutText(cumulative, Start(1), table.CumulativeText);
    std::int64_t running = 0;
    for (std::int32_t u = 0; u >= -table.Up; --u) {
        const auto position = static_cast<std::size_t>(2 - u);
        PutCount(totals, position, columnTotals[static_cast<std::size_t>(-u)]);
        // Column totals of 10, 4 and 3 give 10, 14 and 17. The last figure equals the grand total,
        // which is why the cumulative line has no entry in the total column.
        running += columnTotals[static_cast<std::size_t>(-u)];
        PutCount(cumulative, position, running);
    }
    PutCount(totals, totalPosition, grandTotal);
    WriteLine(totals);
    WriteLine(cumulative);
    CloseMessageWindow();
}

// A table wider than the page of a report file or the screen: keep the page, or print it on a
// continuous form as wide as the table. False on Esc.
bool FitTableToPage() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    PageState& page = s.ReportPage;
    const std::int32_t margins = std::int32_t{page.InsideMarginChars} + page.OutsideMarginChars;
    // No question is asked for the printer or when the table fits. A page of 80 with margins of 4
    // leaves 76, so a table of 100 goes on to the message.
    if (out.OutputDestination == kPrinterDestination ||
        std::int32_t{out.PageWidth} - margins >= page.PrintWidth)
        return true;
    // Cleared so that an earlier key is not taken for the answer to this message.
    s.AnswerKey = 0;
    ShowMessage("XXXXM070");
    if (AnsweredEsc()) return false;
    if (s.AnswerKey == '1') return true;
    out.ContinuousForm = -1;
    // The margins are added back, so a table of 100 with margins of 4 makes a page of 104.
    out.PageWidth = Clamp16(std::int32_t{page.PrintWidth} + margins);
    std::string& line = ReportRun().LineBuffer;
    // The buffer only grows here. This must happen before PrintTable, which takes the length of
    // its lines from the buffer.
    if (line.size() < static_cast<std::size_t>(out.PageWidth))
        line.resize(static_cast<std::size_t>(out.PageWidth), ' ');
    return true;
}

// Opens the output and prints the counted table.
void PrintCountedTable(RelationshipTable& table) {
    SharedState& s = state();
    // The length before opening is kept as a minimum, so the blank buffer made after
    // OpenReportOutput is not shorter than the one the columns were laid out with.
    const std::size_t length = ReportRun().LineBuffer.size();
    OpenReportOutput();
    if (s.LastStatus != -1) return;
    ReportRun().LineBuffer.assign(std::max(length, ReportRun().LineBuffer.size()), ' ');
    if (FitTableToPage()) {
        BuildSummaryHeading();
        RunRelationshipPasses([&table] { PrintTable(table); });
    } else {
        CloseReportOutput();
    }
}

}  // namespace

void PrintRelationshipTable(std::int16_t direction) {
    if (direction != 3) return;
    // WorkHeader is read after this succeeds, and from here on each path reaches
    // CloseRelationshipReportData.
    if (!OpenRelationshipReportData("RELS", direction)) return;
    SharedState& s = state();
    RelationshipTable table;
    const RelWorkHeader& header = RelationshipWork().WorkHeader;
    table.Up = header.HighestGeneration;
    table.Levels = header.HighestRelativeGeneration;
    s.MessageVars.SUBJECT = RTrim(FormatPersonName(1));
    table.Names = s.ReportOptions.Relationships != 0;
    table.TotalText = Label("08001");
    table.CumulativeText = Label("08008");
    LayoutSummaryColumns();
    if (s.LastStatus == -1) {
        ShowMessage("XXXXM015");
        ShowMessage("XXXXM064");
        s.AnswerKey = 0;
        CountCells(table);
        // Cleared so that an Esc that ended the count does not also end the printing at its first
        // row.
        s.AnswerKey = 0;
        // A count cut short by a read error would print a table that looks complete.
        if (!RelationshipWork().ReadFailed) PrintCountedTable(table);
    }
    CloseRelationshipReportData();
}

}  // namespace jqv
