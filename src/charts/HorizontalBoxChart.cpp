// The horizontal box chart: the questions and options of a run, the fitting of the chart to the
// page (centred, one pass of wide lines, or strips of whole columns or of the page width), and
// the generation levels as rows of boxes joined by stem and connector lines.

#include <algorithm>
#include <cmath>

#include "charts/HorizontalBoxChartProgram.h"
#include "charts/HorizontalChartBoxes.h"
#include "charts/HorizontalChartLayout.h"
#include "charts/HorizontalChartTree.h"
#include "charts/NodeWorkFile.h"
#include "charts/NodeWorkState.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"

namespace jqv {

namespace {

// The value of an option, and whether it was defined anywhere.
std::int16_t Option(std::string_view code, bool* defined = nullptr) {
    const std::int16_t value = GetReportOption(code);
    if (defined != nullptr) *defined = state().FoundFlag == -1;
    return value;
}

char SymbolAt(const std::string& set, std::size_t position) {
    return position >= 1 && position <= set.size() ? set[position - 1] : ' ';
}

// The first character of RELATION word n from its third character.
char RelationCode(std::size_t n) {
    const auto& words = state().RelationWords;
    if (n >= words.size() || words[n].size() < 3) return ' ';
    return Trim(words[n].substr(2)).empty() ? ' ' : Trim(words[n].substr(2))[0];
}

// The width of the longest Ahnentafel number of levels 0 to hiGL as the boxes print it.
std::int32_t HighestNumberDigits(std::int32_t hiGL) {
    return static_cast<std::int32_t>(LineageNumberWidth(hiGL));
}

void ReadOptions(ChartBoxes& run, bool full) {
    ChartBoxOptions& o = run.Options;
    o.Full = full;
    const bool ancestor = run.Layout.AncestorChart;
    o.ParentCodes = ancestor && Option("PCOD") == 1;
    o.AhnentafelNumbers = ancestor && Option("ALIN") == 1;
    o.ChildNumbers = run.ChartType == 2 && Option("CHNM") == 1;
    bool headDefined = false;
    o.Ruler = Option("HEAD", &headDefined) == 1 && headDefined;
    o.BoxWidth = 15;
    if (full) {
        o.Unknown = ReportTextAt(FindReportText("UNKNOWN"));
        o.BoxWidth = BoxWidthOption(Option("DWTH"));
        o.SameAs = ReportTextAt(FindReportText("SAMEAS"));
        o.PersonIds = Option("PRID") == 1;
        o.SurnameFirst = Option("SURF") == 1;
        o.SurnameUpper = Option("SURU") == 1;
        o.SplitName = Option("SPLT") == 1;
        bool dateDefined = false;
        const std::int16_t date = Option("DATE", &dateDefined);
        if (!dateDefined) {
            o.Dates = state().ReportOptions.Dates != 0;
        } else {
            o.Dates = date == 1 || date == 4;
            o.EndDates = date == 4;
        }
        bool combineDefined = false;
        const std::int16_t combine = Option("CMBD", &combineDefined);
        o.Combine = combineDefined && combine != 2 ? (combine == 4 ? 4 : 1) : 0;
    }
    o.StripsSplitBoxes = Option("SPBX") == 1;
    o.Gap = std::max<std::int16_t>(Option("BSEP"), 0);
    o.StemLines = std::max<std::int16_t>(Option("STEM"), 0);
    const ReportOptionFlags& f = state().ReportOptions;
    o.Places = f.Places != 0;
    o.Spouses = f.Marriages != 0;
    o.AllFamilies = f.Marriages == 2;
    if (!full) {
        // The compact box holds a short code only.
        if (o.AhnentafelNumbers) {
            o.BoxWidth = HighestNumberDigits(run.Tree.Header.HiGL) + 1;
        } else {
            o.BoxWidth = ancestor && !o.ParentCodes ? 1 : 3;
        }
    }
    run.Layout.ChartColumnWidth = o.BoxWidth + o.Gap + 2;
    const PrinterSetup& p = Reports().CurrentPrinterSetup;
    for (std::size_t i = 1; i <= 11; ++i) {
        run.Symbols.Line[i] = SymbolAt(p.LineSymbols, i);
        if (i <= 10) {
            run.Symbols.Box[i] = SymbolAt(p.RegularBoxSymbols, i);
            run.Symbols.Hilited[i] = SymbolAt(p.HilitedBoxSymbols, i);
        }
    }
}

bool OpenChartFiles(ChartBoxes& run) {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    OpenNodeWorkFile(Quietly(NodeWorkFileMode::Read));
    if (s.LastStatus != -1) return false;
    const NodeFileHeader& h = NodeWork().NodeHeader;
    if (h.BaseId == 0) return false;
    switch (run.ChartType) {
        case 1:
            if (!h.AncestorFile()) return false;
            break;
        case 3:
            if (!h.FamilyPathFile()) return false;
            break;
        default:
            if (h.AncestorFile() || h.FamilyPathFile()) return false;
    }
    return true;
}

// Line-number switch bits: on, and the edges the marks go on.
constexpr std::int16_t kMarksOn = 1;
constexpr std::int16_t kMarksLeft = 2;
constexpr std::int16_t kMarksRight = 4;
constexpr std::int16_t kMarksInside = 8;
constexpr std::int16_t kMarksOutside = 16;
// A marked edge takes this much room in the fitting, and the mark itself five characters.
constexpr std::int64_t kMarkRoom = 8;
constexpr std::int64_t kMarkWidth = 5;

// The edges carrying line-number marks; inside and outside swap on even strips.
struct MarkEdges {
    bool Left = false;
    bool Right = false;
    int Count() const { return (Left ? 1 : 0) + (Right ? 1 : 0); }
};

MarkEdges EdgesOf(std::int16_t bits, bool evenStrip) {
    if ((bits & kMarksOn) == 0) return {};
    const std::int16_t leftSide = evenStrip ? kMarksOutside : kMarksInside;
    const std::int16_t rightSide = evenStrip ? kMarksInside : kMarksOutside;
    return {(bits & (kMarksLeft | leftSide)) != 0, (bits & (kMarksRight | rightSide)) != 0};
}

// The page's strips and the offset before the chart.
struct StripPlan {
    bool Wide = false;  // one pass of lines as wide as the chart
    std::int32_t Count = 1;
    std::int64_t ColumnsPerStrip = 0;  // whole-column strips; 0 for strips of page width
    std::int64_t LeftOffset = 0;
    bool MarginsDropped = false;
    std::int16_t Marks = 0;  // the line-number switch bits, 0 when the marks were dropped
};

// False on Esc.
bool FitChart(ChartBoxes& run, StripPlan& plan) {
    SharedState& s = state();
    const std::int64_t w = run.ChartWidth;
    const std::int64_t page = s.ReportOutput.PageWidth;
    const std::int64_t m1 = run.InsideMargin;
    const std::int64_t m2 = run.OutsideMargin;
    const std::int64_t W = run.Layout.ChartColumnWidth;
    const std::int16_t bits = plan.Marks;
    const MarkEdges edges = EdgesOf(bits, false);
    const std::int64_t k = kMarkRoom * edges.Count();
    if (w + m1 + k <= page) {
        std::int64_t spare = CentringBlanks(page, w, m1, m2);
        // The left mark sits in the spare room, which is then at least its width.
        if (edges.Count() > 0) spare = std::max(spare, kMarkWidth);
        plan.LeftOffset = m1 + spare - (edges.Left ? kMarkWidth : 0);
        return true;
    }
    if (s.ReportOutput.OutputDestination != kPrinterDestination) {
        s.AnswerKey = 0;
        ShowMessage("XXXXM070");
        if (AnsweredEsc()) return false;
        if (s.AnswerKey != '1') {
            plan.Wide = true;
            return true;
        }
    }
    const std::int64_t columns = ChartColumnCount(run.Layout.HiHalfColumn);
    if (!run.Options.StripsSplitBoxes) {
        // Too narrow a page drops the margins first, then the marks.
        std::int64_t perStrip = (page - k - std::max(m1, m2)) / W;
        if (perStrip < 1) {
            plan.MarginsDropped = true;
            perStrip = (page - k) / W;
        }
        if (perStrip < 1) {
            plan.Marks = 0;
            perStrip = page / W;
        }
        if (perStrip >= 1) {
            plan.ColumnsPerStrip = perStrip;
            plan.Count = static_cast<std::int32_t>((columns - 1) / perStrip + 1);
            return true;
        }
        run.Options.StripsSplitBoxes = true;
        plan.MarginsDropped = false;
        plan.Marks = bits;
    }
    const std::int64_t marks = kMarkWidth * edges.Count();
    const std::int64_t pageWidth = std::max<std::int64_t>(page, 1);
    plan.Count = static_cast<std::int32_t>((w + m1 + marks + pageWidth - 1) / pageWidth);
    // The spare room of the last strip, halved, goes before the chart when no mark is there.
    const std::int64_t spare = std::int64_t{plan.Count} * page - w - m1 - marks;
    plan.LeftOffset = m1 + (edges.Left ? 0 : std::max<std::int64_t>(spare / 2, 5));
    plan.Count =
        static_cast<std::int32_t>((w + plan.LeftOffset + marks + pageWidth - 1) / pageWidth);
    return true;
}

// Asks before strip i; false when the strip is skipped, and AnswerKey 27 on Esc.
struct StripChoice {
    bool All = false;
    int Parity = 0;  // 2 even strips only, 1 odd strips only
};

bool ParityWanted(const StripChoice& choice, std::int32_t i) {
    return (i % 2 == 0) == (choice.Parity == 2);
}

bool StripWanted(StripChoice& choice, std::int32_t i, std::int32_t count) {
    SharedState& s = state();
    if (choice.Parity != 0) return ParityWanted(choice, i);
    if (choice.All) return true;
    s.MessageVars.NVAR[1] = i;
    s.MessageVars.NVAR[2] = count;
    s.AnswerKey = 0;
    ShowMessage("HBOXM026");
    if (AnsweredEsc()) return false;
    if (AnswerIsKey(2)) return false;
    if (AnswerIsKey(4)) choice.All = true;
    if (AnswerIsKey(16)) choice.Parity = 2;
    if (AnswerIsKey(17)) choice.Parity = 1;
    if (choice.Parity != 0) return ParityWanted(choice, i);
    return true;
}

// The first strip from `from` on that is to print, asking where needed; 0 when none is, or on
// Esc.
std::int32_t NextWantedStrip(StripChoice& choice, std::int32_t from, std::int32_t count) {
    for (std::int32_t j = from; j <= count; ++j) {
        if (StripWanted(choice, j, count)) return j;
        if (AnsweredEsc()) return 0;
    }
    return 0;
}

// The part of the chart strip i shows, where it stands and which edges carry marks.
ChartStrip StripOf(const ChartBoxes& run, const StripPlan& plan, std::int32_t i) {
    const std::int64_t page = state().ReportOutput.PageWidth;
    const std::int64_t W = run.Layout.ChartColumnWidth;
    ChartStrip strip;
    strip.Wide = plan.Wide;
    if (plan.Wide || plan.Count == 1) {
        const MarkEdges edges = EdgesOf(plan.Marks, false);
        strip.From = 0;
        strip.Width = run.ChartWidth;
        strip.LeftOffset = plan.Wide ? 0 : plan.LeftOffset;
        strip.LeftMark = edges.Left;
        strip.RightMark = edges.Right;
    } else if (plan.ColumnsPerStrip > 0) {
        const bool even = i % 2 == 0;
        const MarkEdges edges = EdgesOf(plan.Marks, even);
        strip.From = std::int64_t{i - 1} * plan.ColumnsPerStrip * W;
        strip.Width = plan.ColumnsPerStrip * W;
        const std::int64_t margin = plan.MarginsDropped ? 0
                                    : even              ? run.OutsideMargin
                                                        : run.InsideMargin;
        strip.LeftOffset = margin + (edges.Left ? kMarkRoom - kMarkWidth : 0);
        strip.LeftMark = edges.Left;
        strip.RightMark = edges.Right;
    } else {
        // Strips of the page width over the chart with its offset and left mark before it;
        // the left marks go on the first strip only, the right marks on the last.
        const MarkEdges edges = EdgesOf(plan.Marks, false);
        const std::int64_t before = plan.LeftOffset + (edges.Left ? kMarkWidth : 0);
        const std::int64_t at = std::int64_t{i - 1} * page;
        strip.LeftOffset = i == 1 ? plan.LeftOffset : 0;
        strip.LeftMark = i == 1 && edges.Left;
        strip.RightMark = i == plan.Count && edges.Right;
        strip.From = i == 1 ? 0 : at - before;
        strip.Width = i == 1 ? page - before : page;
    }
    return strip;
}

void PrintChart(ChartBoxes& run, const StripPlan& plan) {
    SharedState& s = state();
    StripChoice choice;
    s.ReportOutput.ProgramPasses = -1;
    // The next strip is chosen before the pass of this one ends, so that the pass is repeated
    // only for a strip that prints.
    std::int32_t i = plan.Count > 1 ? NextWantedStrip(choice, 1, plan.Count) : 1;
    while (i > 0 && !AnsweredEsc()) {
        const ChartStrip strip = StripOf(run, plan, i);
        if (plan.Wide) {
            s.MessageVars.MVAR.clear();
            ShowMessage("HBOXM029");
        } else if (plan.Count > 1) {
            s.MessageVars.NVAR[1] = i;
            s.MessageVars.NVAR[2] = plan.Count;
            ShowMessage("HBOXM027");
        } else {
            s.MessageVars.MVAR.clear();
            ShowMessage("HBOXM029");
        }
        run.PrintLevels(strip);
        if (AnsweredEsc()) break;
        const std::int32_t next = i < plan.Count ? NextWantedStrip(choice, i + 1, plan.Count) : 0;
        // Esc at the next strip's question ends the chart after this strip's pass.
        const bool escaped = AnsweredEsc();
        if (escaped) s.AnswerKey = 0;
        s.ReportOutput.RepeatPass = next > 0 ? -1 : 0;
        EndReport();
        if (escaped) s.AnswerKey = kEscKey;
        i = next;
    }
    s.ReportOutput.ProgramPasses = 0;
    // A chart ended by Esc leaves the output open.
    if (ReportOutputOpen()) CloseReportOutput();
}

}  // namespace

void PrintHorizontalBoxChart(std::int16_t chartType) {
    SharedState& s = state();
    s.AnswerKey = 0;
    ShowMessage("HBOXM020");
    if (AnsweredEsc()) return;
    const bool full = s.AnswerKey == '2';
    ChartBoxes run;
    run.ChartType = chartType;
    run.Layout.AncestorChart = chartType == 1;
    if (run.Layout.AncestorChart) {
        run.FatherCode = RelationCode(3);
        run.MotherCode = RelationCode(4);
    }
    BeginReport(ChartSetupOf(chartType));
    if (s.LastStatus != -1) return;
    LoadHorizontalChartLabels();
    if (!OpenChartFiles(run)) {
        CloseFamilyFile();
        return;
    }
    const NodeFileHeader header = NodeWork().NodeHeader;
    run.Layout.BaseId = header.BaseId;
    run.Layout.AlignmentState = header.AlignmentState();
    run.Layout.HiHalfColumn = header.HiHalfColumn;
    run.Layout.BaseName =
        ReadPersonRecord(header.BaseId) ? RTrim(FormatPersonName(1)) : std::string{};
    s.MessageVars.SUBJECT = run.Layout.BaseName;
    SubstituteReportTitle();
    if (run.Layout.AlignmentState < 1 || run.Layout.AlignmentState == kNotAligned) {
        ShowMessage("HBOXM021");
        CloseFamilyFile();
        return;
    }
    if (!AskChartLayout(run.Layout)) {
        CloseFamilyFile();
        return;
    }
    run.Tree.Header = header;
    if (!ReadChartTree(run.Tree, run.Layout.ChartArrangement)) {
        CloseFamilyFile();
        return;
    }
    CloseNodeWorkChannel();
    ReadOptions(run, full);
    if (run.Layout.AlignmentState == 3 || run.Layout.AlignmentState == 7)
        run.Options.StripsSplitBoxes = true;
    run.ChartWidth = HorizontalChartWidth(run.Layout.HiHalfColumn, run.Layout.ChartColumnWidth);
    OpenReportOutput();
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return;
    }
    // The chart places its own lines within the page; the page headings and footers stand
    // between the report's side margins, as the chart does.
    PageState& pageState = s.ReportPage;
    run.InsideMargin = pageState.InsideMarginChars;
    run.OutsideMargin = pageState.OutsideMarginChars;
    pageState.BodyCarriesMargin = -1;
    pageState.FullLineWidth = s.ReportOutput.PageWidth;
    pageState.PrintWidth = Clamp16(std::max<std::int64_t>(
        std::int64_t{s.ReportOutput.PageWidth} - run.InsideMargin - run.OutsideMargin, 1));
    ReportRun().LineBuffer.assign(
        static_cast<std::size_t>(std::max<std::int16_t>(s.ReportOutput.PageWidth, 1)) + 1, ' ');
    // The chart puts its own line-number marks at the strip edges.
    std::int16_t& lineNumbers = s.ReportOptions.LineReferences;
    StripPlan plan;
    plan.Marks = lineNumbers;
    const std::int16_t keptLineNumbers = lineNumbers;
    lineNumbers = 0;
    // FitChart is false on Esc, which also passes over the message below.
    if (FitChart(run, plan)) PrintChart(run, plan);
    lineNumbers = keptLineNumbers;
    pageState.BodyCarriesMargin = 0;
    if (full && run.LongestContent > static_cast<std::size_t>(run.Options.BoxWidth) &&
        !AnsweredEsc()) {
        s.MessageVars.NVAR[1] = static_cast<std::int32_t>(run.LongestContent);
        s.MessageVars.NVAR[2] = run.Options.BoxWidth;
        ShowMessage("HBOXM030");
    }
    CloseFamilyFile();
}

}  // namespace jqv
