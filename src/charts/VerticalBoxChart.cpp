// The renderer of the vertical box chart: the run (questions, options, output), one pass per
// vertical strip, the rows of boxes with their frames and connecting lines, the level header
// row and the row numbers.

#include <algorithm>

#include "charts/VerticalBoxChartProgram.h"
#include "charts/VerticalBoxRun.h"
#include "charts/VerticalBoxWalker.h"
#include "core/CutNumbers.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kNumbersOn = 1;
constexpr std::int16_t kNumbersLeft = 2;
constexpr std::array<int, 10> kSymbolPositions = {7, 5, 4, 1, 8, 11, 9, 6, 3, 10};

std::int16_t Option(std::string_view code) {
    return GetReportOption(code);
}

std::int16_t NonNegative(std::int16_t value) {
    return std::max<std::int16_t>(value, 0);
}

// The digits of 2 to the power n, counted without computing the power.
int DigitsOfPowerOfTwo(int n) {
    // log10(2) = 0.30103 to five places: exact enough for the levels a chart can have.
    return static_cast<int>(static_cast<long long>(n) * 30103 / 100000) + 1;
}

int Digits(std::int32_t n) {
    return static_cast<int>(FormatLong(std::max(n, 0)).size());
}

std::string ReportWord(std::string_view name) {
    return RTrim(ReportTextAt(FindReportText(name)));
}

void ReadOptions(VerticalBoxRun& run, VerticalBoxChart& chart, std::int32_t persons) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    VBoxSettings& set = chart.Settings;
    const bool down = set.Direction == kVBoxDescendants;
    set.HighestLevel = std::min<std::int16_t>(NonNegative(Option(down ? "MXDL" : "MXAL")), 999);
    const std::int16_t filter = Option(down ? "DLNS" : "ALNS");
    set.LineFilter = filter == 2 || filter == 3 ? filter : 1;
    set.Adoptions = Option("ADOP") == 1;
    set.Nesting = Option("NEST") == 1;
    run.Ids = Option("PRID") == 1;
    run.Ahnentafel = !down && Option("ALIN") == 1;
    run.RelationCodes = !down && Option("PCOD") == 1;
    run.Heading = Option("HEAD") != 0;
    run.Centred = Option("SPBX") != 1;
    if (run.Compact) {
        int w = 2;
        if (run.Ids) w = std::max(w, Digits(persons));
        if (run.Ahnentafel) w = std::max(w, DigitsOfPowerOfTwo(set.HighestLevel));
        run.Width = w;
        set.Spouses = false;
        return;
    }
    run.Width = std::min<int>(NonNegative(Option("DWTH")), static_cast<int>(kLineTextLength));
    run.Split = Option("SPLT") == 1;
    run.SurnameFirst = Option("SURF") == 1;
    run.SurnameUpper = run.Split && Option("SURU") == 1;
    run.NoFrames = Option("NBOX") == 2;
    const std::int16_t dates = Option("DATE");
    run.Dates = dates == 1 || dates == 4 ? dates : 0;
    run.Combine = Option("CMBD");
    run.Places = f.Places != 0;
    set.Spouses = f.Marriages != 0;
    run.AllFamilies = f.Marriages == 2;
}

void ReadSymbols(VerticalBoxRun& run) {
    const std::string& line = Reports().CurrentPrinterSetup.LineSymbols;
    for (std::size_t k = 0; k < kSymbolPositions.size(); ++k) {
        const auto at = static_cast<std::size_t>(kSymbolPositions[k] - 1);
        run.Symbols[k + 1] = at < line.size() ? line[at] : ' ';
    }
}

// The geometry of one strip.
struct Strip {
    std::int32_t Offset = 0;  // chart columns left of the strip
    int Margin = 0;           // m
    int Width = 0;            // P
    int FirstColumn = 1;      // where chart column 1 of the strip goes in the line
    bool Numbers = false;
    bool Wide = false;
    bool Centred = false;
    bool More = false;  // some segment did not fit
};

// Places a segment of chart columns [start, start + length) into the line buffer.
void Place(Strip& strip, std::string& buffer, std::int32_t start, const std::string& segment) {
    const auto length = static_cast<std::int32_t>(segment.size());
    std::int32_t from = 0;
    std::int32_t to = length;
    if (!strip.Wide) {
        const std::int32_t left = strip.Offset + 1;
        const std::int32_t right = strip.Offset + strip.Width;
        if (start > right) {
            strip.More = true;
            return;
        }
        if (start + length - 1 < left) return;
        const bool cutLeft = start < left;
        const bool cutRight = start + length - 1 > right;
        if (cutRight) strip.More = true;
        if ((cutLeft || cutRight) && strip.Centred) return;
        if (cutLeft) from = left - start;
        if (cutRight) to = right - start + 1;
    }
    const std::int64_t at =
        std::int64_t{strip.FirstColumn} - 1 + start + from - 1 - (strip.Wide ? 0 : strip.Offset);
    if (at < 0) return;
    const auto pos = static_cast<std::size_t>(at);
    const auto n = static_cast<std::size_t>(to - from);
    if (buffer.size() < pos + n) buffer.resize(pos + n, ' ');
    buffer.replace(pos, n, segment, static_cast<std::size_t>(from), n);
}

bool NextGenerationShown(const VerticalBoxChart& chart, const VBoxLevel& lv) {
    return chart.Settings.Direction == kVBoxDescendants ? lv.FirstChild != 0
                                                        : (lv.Father != 0 || lv.Mother != 0);
}

// The segment of a level for its row: connector, incoming line, frame, text, outgoing line.
std::string Segment(const VerticalBoxRun& run, const VerticalBoxChart& chart, VBoxLevel& lv,
                    const BoxRow& row) {
    const BoxSymbols& y = run.Symbols;
    const int W = run.Width;
    std::string seg(static_cast<std::size_t>(run.ColumnWidth()), ' ');
    const bool open = lv.LineOpen;
    const bool follows = lv.Next != 0;
    if (row.Kind == BoxRowKind::Name) {
        seg[0] = open ? (follows ? y[8] : y[5]) : (follows ? y[7] : y[1]);
        lv.LineOpen = follows;
    } else {
        seg[0] = open ? y[3] : ' ';
    }
    const std::string text = CutToWidth(row.Text, static_cast<std::size_t>(std::max(W, 0)));
    const auto right = static_cast<std::size_t>(W + 3);
    const bool shown = NextGenerationShown(chart, lv);
    const char side = run.NoFrames ? ' ' : y[3];
    switch (row.Kind) {
        case BoxRowKind::Top:
        case BoxRowKind::Bottom: {
            const bool top = row.Kind == BoxRowKind::Top;
            seg[2] = top ? y[4] : y[5];
            std::fill_n(seg.begin() + 3, W, y[1]);
            seg[right] = top ? y[9] : y[10];
            break;
        }
        case BoxRowKind::Name:
            seg[1] = y[1];
            seg[2] = run.NoFrames ? y[1] : y[2];
            seg.replace(3, text.size(), text);
            if (run.NoFrames) {
                if (shown) {
                    const std::size_t rule = 3 + RTrim(text).size() + 1;
                    for (std::size_t k = rule; k < seg.size(); ++k)
                        seg[k] = y[1];
                }
            } else {
                seg[right] = shown ? y[8] : y[3];
                if (shown) seg[right + 1] = y[1];
            }
            break;
        case BoxRowKind::Text:
        case BoxRowKind::Separator:
            seg[2] = side;
            seg.replace(3, text.size(), text);
            seg[right] = side;
            break;
        case BoxRowKind::Blank:
            break;
    }
    return seg;
}

// The level header row: per level drawn "+" and W + 4 "-" with the level number.
void HeaderRow(const VerticalBoxRun& run, Strip& strip, std::string& buffer) {
    const int W = run.Width;
    const int cw = run.ColumnWidth();
    for (std::int16_t L = 0; L <= run.DeepestLevel; ++L) {
        std::string seg = "+" + std::string(static_cast<std::size_t>(W + 4), '-');
        const std::string number = FormatInteger(L);
        const int column = (W - static_cast<int>(number.size()) + 5) / 2 + 2;
        const auto at = static_cast<std::size_t>(std::max(column, 1) - 1);
        if (at < seg.size()) seg.replace(at, std::min(number.size(), seg.size() - at), number);
        Place(strip, buffer, std::int32_t{L} * cw + 1, seg);
    }
}

void PrepareBuffer(std::string& buffer, std::size_t width) {
    buffer.assign(std::max<std::size_t>(width + 1, 512), ' ');
}

// Walks the chart row by row from the base person until level 0 is idle at the start of a row.
// Each row begins with beginRow; the row of every level in use is composed and handed to
// place(level, row); endRow follows the row and ends the walk when it returns false. A walk
// that no longer moves on, or has drawn more rows than the tree can hold, ends as well.
template <typename BeginRow, typename PlaceRow, typename EndRow>
void WalkChartRows(VerticalBoxRun& run, VerticalBoxChart& chart, BeginRow beginRow, PlaceRow place,
                   EndRow endRow) {
    std::int16_t base = TextReports().ReportBaseRecordId;
    std::int16_t level = 0;
    NextBoxPerson(kWalkStart, base, level);
    const std::int64_t rowLimit =
        (std::int64_t{chart.PersonCount} + 1) * (chart.Settings.HighestLevel + 1) * 64 + 64;
    // Rows in which no level draws anything: a walk that no longer moves on ends the chart.
    std::int32_t idleRows = 0;
    while (!chart.Levels.empty() && chart.Levels[0].State != kLevelIdle && run.Rows < rowLimit) {
        beginRow();
        bool drawn = false;
        for (std::int16_t L = 0; L <= chart.Settings.HighestLevel; ++L) {
            VBoxLevel& lv = chart.Levels[static_cast<std::size_t>(L)];
            if (lv.State == kLevelIdle) break;
            const BoxRow row = NextBoxRow(run, chart, L);
            if (row.Kind != BoxRowKind::Blank) drawn = true;
            const auto length = static_cast<std::int32_t>(RTrim(row.Text).size());
            run.LongestText = std::max(run.LongestText, length);
            lv.LongestText = std::max(lv.LongestText, static_cast<int>(length));
            place(L, row);
            if (lv.State == kLevelFinished) {
                chart.CurrentLevel = L;
                std::int16_t person = lv.Person;
                std::int16_t at = L;
                NextBoxPerson(kWalkNext, person, at);
                L = at;
            }
        }
        idleRows = drawn ? 0 : idleRows + 1;
        if (idleRows > chart.Settings.HighestLevel + 2) break;
        const bool goOn = endRow();
        ++run.Rows;
        if (!goOn) return;
    }
}

// Walks the chart once without printing it, to learn how deep it goes and how long its
// longest box text is: the level header row and the strips reach only as far as the deepest
// level drawn, and a compact box is as wide as the prefix and id it holds.
void MeasureChart(VerticalBoxRun& run, VerticalBoxChart& chart) {
    VerticalBoxRun dry = run;
    dry.References = false;
    dry.Rows = 0;
    dry.LongestText = 0;
    std::int16_t deepest = 0;
    ResetVerticalBoxTables(chart, chart.PersonCount);
    try {
        WalkChartRows(
            dry, chart, [] {},
            [&deepest](std::int16_t L, const BoxRow&) { deepest = std::max(deepest, L); },
            [] { return true; });
    } catch (const RunTimeError&) {
        // The printing pass meets the same error and reports it.
    }
    run.DeepestLevel = deepest;
    if (run.Compact) {
        const int longest = std::min(dry.LongestText, static_cast<std::int32_t>(kLineTextLength));
        run.Width = std::max(run.Width, longest);
    }
}

// The number of a tenth row at the start of the buffer, right-aligned in the margin.
void PutRowNumber(const Strip& strip, std::int32_t row, std::string& buffer) {
    const std::string number = FormatLong(row);
    const auto room = static_cast<std::size_t>(strip.Margin - 1);
    const std::string field =
        number.size() >= room ? number : std::string(room - number.size(), ' ') + number;
    buffer.replace(0, field.size() + 1, field + ">");
}

// The page engine's geometry for a pass: headings, titles and footers stand between both
// margins m, laid out over the strip's width or the page less both margins, whichever is
// narrower (a wide text has no page: they span the chart, or the page when the chart is
// narrower, so that a chart of one level still has room for them); the chart's rows carry
// their own margin (and row numbers) in the line.
void SetPassGeometry(const Strip& strip) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    const auto m = static_cast<std::int16_t>(strip.Margin);
    page.InsideMarginChars = m;
    page.OutsideMarginChars = m;
    page.LeftMarginChars = m;
    page.RightMarginChars = m;
    page.BodyCarriesMargin = -1;
    const std::int64_t pageRoom = std::int64_t{out.PageWidth} - 2 * m;
    const std::int64_t headingWidth = strip.Wide ? std::max<std::int64_t>(strip.Width, pageRoom)
                                                 : std::min<std::int64_t>(strip.Width, pageRoom);
    page.PrintWidth = Clamp16(std::max<std::int64_t>(headingWidth, 1));
    page.FullLineWidth =
        Clamp16(std::int64_t{m} +
                (strip.Wide ? std::max<std::int64_t>(strip.Width, headingWidth) : strip.Width));
    out.PageWidth = std::max(out.PageWidth, page.FullLineWidth);
    out.StripOffset = 0;
}

// One pass: the chart drawn for one strip. Returns false when the run was ended.
bool DrawPass(VerticalBoxRun& run, VerticalBoxChart& chart, Strip& strip, std::int16_t firstPage,
              std::int16_t lineNumbers) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    ResetVerticalBoxTables(chart, chart.PersonCount);
    run.Rows = 0;
    const bool firstStrip = strip.Offset < 1;
    strip.Numbers =
        firstStrip && (lineNumbers & kNumbersOn) != 0 && (lineNumbers & kNumbersLeft) != 0;
    strip.Margin = firstStrip ? page.InsideMarginChars : 0;
    if (strip.Numbers) strip.Margin = std::max(strip.Margin, 6);
    if (!firstStrip) {
        for (std::string& line : ReportRun().HeadingLines)
            line = line.substr(0, std::min<std::size_t>(line.size(), 3));
    }
    const int cw = run.ColumnWidth();
    const std::int32_t chartWidth = std::int32_t{run.DeepestLevel + 1} * cw;
    strip.Width =
        s.CurrentReport.PrintWidth > 0 ? s.CurrentReport.PrintWidth : out.PageWidth - strip.Margin;
    if (strip.Wide) strip.Width = chartWidth;
    strip.Width = std::max(strip.Width, 1);
    // A print width that holds no whole column cannot be cut into whole columns.
    strip.Centred = run.Centred && strip.Width >= cw;
    strip.FirstColumn = strip.Margin + 1 + (strip.Centred ? (strip.Width % cw) / 2 : 0);
    strip.More = false;
    // The chart lays out its rows itself: the page engine's line numbers and strips are off for
    // the pass.
    SetPassGeometry(strip);
    s.ReportOptions.LineReferences = 0;
    page.PageLineCount = 0;
    std::string& buffer = ReportRun().LineBuffer;
    PrepareBuffer(buffer, static_cast<std::size_t>(page.FullLineWidth));
    // A wide text is one page: its progress message names the page it prints.
    page.PageNumber = firstPage;
    if (strip.Wide) ShowReportSlotMessage(1);
    page.PageNumber = static_cast<std::int16_t>(firstPage - 1);
    if (run.Heading) {
        StartReportPage();
        if (AnsweredEsc()) return false;
        HeaderRow(run, strip, buffer);
        OutputReportLine();
        if (run.NoFrames) OutputBlankLines(1);
        if (AnsweredEsc()) return false;
    }
    bool written = false;
    try {
        WalkChartRows(
            run, chart,
            [&] {
                PrepareBuffer(buffer, static_cast<std::size_t>(page.FullLineWidth));
                if (strip.Numbers && (run.Rows + 1) % 10 == 0)
                    PutRowNumber(strip, run.Rows + 1, buffer);
            },
            [&](std::int16_t L, const BoxRow& row) {
                VBoxLevel& lv = chart.Levels[static_cast<std::size_t>(L)];
                Place(strip, buffer, std::int32_t{L} * cw + 1, Segment(run, chart, lv, row));
            },
            [&] {
                OutputReportLine();
                written = true;
                run.PageLinesLeft = Clamp16(std::int64_t{page.BodyLineLimit} - page.PageLineCount);
                return !AnsweredEsc();
            });
    } catch (const RunTimeError& error) {
        ShowErrorMessage("VBOXM009", error.Number(), error.Line());
        if (!chart.Levels.empty()) chart.Levels[0].State = kLevelIdle;
    }
    if (AnsweredEsc()) return false;
    if (written || run.Heading) EndReportPage();
    if (s.ReportOptions.ReportReferences == -1) {
        CloseReportReference();
        s.ReportOptions.ReportReferences = 0;
    }
    return !AnsweredEsc();
}

bool OpenChartData(VerticalBoxChart& chart) {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    chart.PersonCount = std::max(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
    if (!KnownPerson(chart, TextReports().ReportBaseRecordId)) return false;
    return ReadPersonRecord(TextReports().ReportBaseRecordId);
}

}  // namespace

void RenderVerticalBoxChart() {
    SharedState& s = state();
    VerticalBoxChart& chart = CurrentVerticalBoxChart();
    VerticalBoxRun run;
    BeginReport(s.Programs.ReportSetupCode);
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return;
    }
    s.AnswerKey = 0;
    ShowMessage("VBOXM002");
    if (AnsweredEsc()) {
        CloseFamilyFile();
        return;
    }
    run.Compact = s.AnswerKey == '1';
    OpenReportOutput();
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return;
    }
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    const std::int16_t firstPage = page.FirstPageNumber;
    const std::int16_t references = s.ReportOptions.ReportReferences;
    const std::int16_t lineNumbers = s.ReportOptions.LineReferences;
    const std::int16_t inside = page.InsideMarginChars;
    const std::int16_t outside = page.OutsideMarginChars;
    run.References = references == -1;
    if (run.References) References().CurrentReportEntry.FirstPage = firstPage;
    if (!OpenChartData(chart)) {
        CloseFamilyFile();
        return;
    }
    s.MessageVars.SUBJECT = RTrim(FormatPersonName(kNameGivenFirst));
    SubstituteReportTitle();
    LoadVerticalBoxChartLabels();
    ReadOptions(run, chart, chart.PersonCount);
    ReadSymbols(run);
    run.UnknownWord = ReportWord("UNKNOWN");
    run.SameAsWord = ReportWord("SAMEAS");
    Strip strip;
    if (out.OutputDestination == kFileDestination) {
        s.AnswerKey = 0;
        ShowMessage("XXXXM070");
        if (AnsweredEsc()) {
            CloseFamilyFile();
            return;
        }
        if (s.AnswerKey != '1') {
            strip.Wide = true;
            out.ContinuousForm = -1;
            run.Centred = true;
        }
    }
    strip.Offset = std::max<std::int16_t>(out.StripOffset, 0);
    MeasureChart(run, chart);
    while (true) {
        page.InsideMarginChars = inside;
        page.OutsideMarginChars = outside;
        if (!DrawPass(run, chart, strip, firstPage, lineNumbers)) break;
        if (!strip.More || strip.Wide) break;
        const int cw = run.ColumnWidth();
        const std::int32_t step = strip.Centred ? strip.Width / cw * cw : strip.Width;
        s.MessageVars.NVAR[1] = strip.Offset + step + 1;
        s.MessageVars.NVAR[2] = run.Rows;
        s.AnswerKey = 0;
        ShowMessage("VBOXM004");
        if (!AnsweredYes()) break;
        strip.Offset += std::max(step, 1);
    }
    if (!run.Compact && run.LongestText > run.Width && !AnsweredEsc()) {
        s.MessageVars.NVAR[1] = run.LongestText;
        s.MessageVars.NVAR[2] = run.Width;
        ShowMessage("VBOXM005");
    }
    out.RepeatPass = 0;
    EndReport();
    s.ReportOptions.ReportReferences = references;
    s.ReportOptions.LineReferences = lineNumbers;
    page.InsideMarginChars = inside;
    page.OutsideMarginChars = outside;
    page.BodyCarriesMargin = 0;
    out.RepeatPass = 0;
    CloseFamilyFile();
}

}  // namespace jqv
