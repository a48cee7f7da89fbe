// The ancestor chart run: blank charts, or the filled charts of a relationship work file of
// ancestors, planned one chart per root at every fourth generation, each asked for, walked,
// filled and printed in strips when the image is wider than the page.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "charts/AncestorChartPage.h"
#include "charts/AncestorChartProgram.h"
#include "charts/AncestorChartState.h"
#include "charts/AncestorWorkRecords.h"
#include "charts/ChartNumbers.h"
#include "core/DateTexts.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "store/ChainWalk.h"
#include "store/FamilyFile.h"
#include "store/FamilyPlaces.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kYesKey = 1;
constexpr int kNoKey = 2;
constexpr int kAllKey = 4;
constexpr int kSkipKey = 13;
constexpr int kChartDepth = 4;

std::string Word(std::string_view name) {
    return RTrim(ReportTextAt(FindReportText(name)));
}

// The number-to-text form: a leading blank, then the digits.
std::string NumberText(std::int64_t n) {
    return (n < 0 ? "" : " ") + Decimal(n);
}

// The answer to the last question as a SingleKeyTable entry, 0 for another key.
int AnswerEntry() {
    for (const int entry : {kYesKey, kNoKey, kAllKey, kSkipKey})
        if (AnswerIsKey(entry)) return entry;
    return 0;
}

// Ends the chart's strip on the last page reserved for it: a chart that ended sooner (its last
// rows blank, as when its last node is a repeat) is followed by blank pages up to there, so that
// every later chart starts on the sheet its page links name.
void FillReservedPages(std::int16_t basePage, std::int16_t pages) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (s.ReportOutput.ContinuousForm == -1) return;
    const std::int64_t last = std::int64_t{basePage} + pages;
    for (std::int16_t k = 0; k < pages && page.PageNumber < last && !AnsweredEsc(); ++k) {
        OutputBlankLines(1);
        EndReportPage();
    }
}

// Copies an image line into the line buffer, as far as the buffer reaches; true when that
// part holds something, so that the line is printed.
bool TakeImageLine(const std::string& line) {
    std::string& buffer = ReportRun().LineBuffer;
    const std::size_t n = std::min(buffer.size(), line.size());
    buffer.replace(0, n, line, 0, n);
    return !RTrimView(std::string_view(buffer).substr(0, n)).empty();
}

// The image lines the chart prints: those that hold something within the line buffer.
std::int64_t PrintedImageLines() {
    const std::size_t width = ReportRun().LineBuffer.size();
    std::int64_t lines = 0;
    for (const std::string& line : AncestorChart().PageImage)
        if (!RTrimView(std::string_view(line).substr(0, std::min(width, line.size()))).empty())
            ++lines;
    return lines;
}

// The lines each page of a chart takes when the chart takes more than one: an even share of
// them, so that no page holds a stray line or two of the chart. 0 when a chart takes one.
std::int64_t PageShare(const AncestorChartRun& run) {
    if (run.PagesPerChart <= 1) return 0;
    return (PrintedImageLines() + run.PagesPerChart - 1) / run.PagesPerChart;
}

// Prints the page image, strip by strip while the image is wider than the page. Each further
// strip is asked for unless every chart or every further strip was chosen: "all" at a strip
// question holds for the rest of the run, until an Esc. False after an Esc.
bool PrintPageImage(AncestorChartRun& run, bool allCharts) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    OutputControl& out = s.ReportOutput;
    s.AnswerKey = 0;
    const std::int16_t basePage = page.PageNumber;
    const std::int16_t offset = out.StripOffset;
    s.MessageVars.MVAR = RTrim(s.MessageVars.CHARTID);
    bool escaped = false;
    const std::int64_t share = PageShare(run);
    for (;;) {
        std::int64_t onPage = 0;
        for (const std::string& line : AncestorChart().PageImage) {
            if (!TakeImageLine(line)) continue;
            // A page of the chart ends after its share of lines, the last one with the chart.
            if (share > 0 && onPage == share) {
                EndReportPage();
                onPage = 0;
            }
            WriteReportLine();
            ++onPage;
            if (AnsweredEsc()) break;
        }
        EndReportPage();
        if (!AnsweredEsc()) FillReservedPages(basePage, run.PagesPerChart);
        escaped = AnsweredEsc();
        if (escaped) {
            run.AllStrips = false;
            break;
        }
        const std::int64_t total =
            std::int64_t{page.PrintWidth} + page.InsideMarginChars + page.OutsideMarginChars;
        if (out.PageWidth < 1 || std::int64_t{out.StripOffset} + out.PageWidth >= total) break;
        if (!allCharts && !run.AllStrips) {
            s.MessageVars.NVAR[1] = out.StripOffset + out.PageWidth;
            ShowMessage("XXXXM007");
            if (AnsweredEsc()) {
                escaped = true;
                break;
            }
            if (AnsweredNo()) break;
            run.AllStrips = AnswerIsKey(kAllKey);
        }
        page.PageNumber = basePage;
        out.StripOffset = Clamp16(std::int64_t{out.StripOffset} + out.PageWidth);
    }
    out.StripOffset = offset;
    // Pages never end by length on a continuous form: the chart's page numbers stay reserved.
    if (!escaped)
        page.PageNumber =
            std::max(page.PageNumber, Clamp16(std::int64_t{basePage} + run.PagesPerChart));
    return !escaped;
}

// The pages a chart may take: the lines it may print, on pages whose body is what the page
// start leaves (a top margin, headings and titles come with headings on), the chart's heading
// lines set beside the tree when that saves a page. One page when pages never end by length.
std::int16_t PagesPerChart(AncestorChartRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (s.ReportOutput.ContinuousForm == -1) return 1;
    std::int64_t top = 0;
    if (s.ReportOptions.Headings == -1) {
        PrintHeadingGroup("HC");
        PrintHeadingGroup("TC");
        top = std::int64_t{page.TopMarginLines} + page.HeadingLineTotal + page.TitleLineTotal;
    }
    PrintHeadingGroup("FC");
    const std::int64_t footer = s.ReportOptions.Footers == -1 ? page.FooterLineTotal : 0;
    const std::int64_t body =
        std::int64_t{s.ReportOutput.PageLength} - page.BottomMarginLines - footer - top;
    if (body < 1) return 1;
    FitAncestorChartHeadings(run, body);
    const std::int64_t lines = AncestorChartLinesAtMost(run);
    return Clamp16(std::max<std::int64_t>((lines + body - 1) / body, 1));
}

void EndChartReport() {
    SharedState& s = state();
    s.ReportOutput.RepeatPass = 0;
    EndReport();
}

void PrintBlankCharts(AncestorChartRun& run) {
    SharedState& s = state();
    OpenReportOutput();
    if (s.LastStatus != -1) return;
    std::int64_t count = 1;
    if (s.ReportOutput.OutputDestination != kScreenDestination) {
        ShowMessage("ACHTM004");
        count = AnsweredEsc() ? 0 : Val(s.AnswerText);
        if (count < 1) {
            CloseMessageWindow();
            s.ReportOutput.RepeatPass = 0;
            EndReport();
            return;
        }
    }
    s.MessageVars.CHARTID.clear();
    s.MessageVars.NVAR[2] = static_cast<std::int32_t>(count);
    run.Blank = true;
    DrawAncestorChartTemplate(run);
    for (std::int64_t i = 1; i <= count; ++i) {
        s.MessageVars.NVAR[1] = static_cast<std::int32_t>(i);
        ShowMessage("ACHTM005");
        if (!PrintPageImage(run, false)) break;
    }
    EndChartReport();
    CloseMessageWindow();
}

// ---- filled charts ----

struct ChartRoot {
    std::int16_t Level = 0;
    std::int32_t Position = 0;
    std::int16_t PlannedPage = 0;
    AhnentafelNumber Number;
};

struct FilledRun {
    AncestorChartRun* Chart = nullptr;
    std::int32_t PersonCount = 0;
    std::int64_t RecordLimit = 0;
    std::vector<std::int16_t> PlannedPage;  // by person id
    std::vector<ChartRoot> Roots;
    std::int16_t RootLevel = 0;
    // The longest continuation reference: the name (or planned page) of a chart above level 0,
    // which a fifth-generation node of the chart below points to, or in format 1 the chart
    // and number of a repeated person's first occurrence.
    std::size_t LongestReference = 0;
    // The records of repeated persons at the generations that root charts: the fifth
    // generation of the chart below.
    std::vector<std::int64_t> RepeatsAtRoots;
    // The records' exact numbers, which name the charts and the nodes.
    AncestorNumbers Numbers;
};

bool ReadRecord(std::int64_t position, RelAncestorRecord& record) {
    return ReadChartAncestorRecord(position, record);
}

bool KnownPerson(const FilledRun& f, std::int32_t id) {
    return id >= 1 && id <= f.PersonCount;
}

std::int16_t Planned(const FilledRun& f, std::int32_t id) {
    return KnownPerson(f, id) ? f.PlannedPage[static_cast<std::size_t>(id)] : 0;
}

// One chart per person id at generations 0, 4, 8 ... up to the work file's highest generation.
void PlanCharts(FilledRun& f, std::int16_t highest) {
    SharedState& s = state();
    std::int16_t page = s.ReportPage.FirstPageNumber;
    f.PlannedPage.assign(static_cast<std::size_t>(f.PersonCount) + 1, 0);
    RelAncestorRecord base;
    if (!ReadRecord(kBaseRecordPosition, base)) return;
    const std::int32_t baseId = std::abs(base.PersonId);
    if (KnownPerson(f, baseId)) f.PlannedPage[static_cast<std::size_t>(baseId)] = page;
    f.Roots.push_back({0, kBaseRecordPosition, page, AhnentafelNumber::Exact(1)});
    RelGenLevelRecord level;
    if (!ReadChartLevelRecord(kBaseLevelPosition, level)) return;
    std::int16_t previous = 0;
    for (std::int16_t steps = 0; level.Next != 0 && steps < highest; ++steps) {
        // A damaged chain of levels ends the plan where it breaks.
        if (!ReadChartLevelRecord(level.Next, level)) return;
        // Each generation once, upwards: a damaged chain that turns back ends the plan.
        if (level.Generation <= previous || level.Generation > highest) break;
        previous = level.Generation;
        if (level.Generation % 4 != 0) continue;
        for (std::int32_t i = 0; i < level.Records; ++i) {
            const std::int64_t position =
                std::int64_t{level.First} + std::int64_t{i} * kRelAncestorRecordSize;
            RelAncestorRecord record;
            if (!ReadRecord(position, record)) break;
            if (record.PersonId < 0) f.RepeatsAtRoots.push_back(position);
            if (record.PersonId <= 0 || !KnownPerson(f, record.PersonId)) continue;
            page = Clamp16(std::int64_t{page} + f.Chart->PagesPerChart);
            f.PlannedPage[static_cast<std::size_t>(record.PersonId)] = page;
            const AhnentafelNumber number = f.Numbers.Of(position, record);
            f.Roots.push_back({static_cast<std::int16_t>(level.Generation / 4),
                               static_cast<std::int32_t>(position), page, number});
            const std::string reference = f.Chart->LinkByPage
                                              ? NumberText(page)
                                              : GenerationPositionText(level.Generation, number);
            f.LongestReference = std::max(f.LongestReference, reference.size());
        }
    }
}

// The generation of a number: the position of its highest bit.
int GenerationOf(const AhnentafelNumber& number) {
    if (!number.IsExact()) {
        const double n = number.Approximate();
        return n >= 1 ? std::ilogb(n) : 0;
    }
    int g = 0;
    for (AhnentafelBits n = number.Value(); n > 1; n >>= 1)
        ++g;
    return g;
}

// The chart that shows the first occurrence of a repeated record: its name and the first
// occurrence's number on it.
struct FirstOccurrence {
    std::string ChartName;
    AhnentafelNumber Number;
};

FirstOccurrence FindFirstOccurrence(FilledRun& f, std::int64_t position,
                                    const RelAncestorRecord& repeated) {
    const AncestorChartRun& run = *f.Chart;
    RelAncestorRecord first = repeated;
    std::int64_t firstAt = position;
    for (std::int64_t steps = 0; first.PreviousOccurrence != 0 && steps < f.RecordLimit; ++steps) {
        RelAncestorRecord previous;
        if (!ReadRecord(first.PreviousOccurrence, previous)) break;
        firstAt = first.PreviousOccurrence;
        first = previous;
    }
    const AhnentafelNumber firstNumber = f.Numbers.Of(firstAt, first);
    const int g = GenerationOf(firstNumber);
    int d = g % 4;
    if (run.Format == 2 && d == 0 && g >= 4) d = 4;
    RelAncestorRecord root = first;
    AhnentafelNumber rootNumber = firstNumber;
    int walked = 0;
    for (; walked < d && root.Child != 0; ++walked) {
        RelAncestorRecord child;
        if (!ReadRecord(root.Child, child)) break;
        root = child;
        rootNumber = rootNumber.Child();
    }
    FirstOccurrence o;
    o.Number = run.AhnentafelNumbers ? firstNumber : firstNumber.FromRoot(rootNumber, walked);
    o.ChartName = run.LinkByPage
                      ? NumberText(Planned(f, std::abs(root.PersonId)))
                      : GenerationPositionText(static_cast<std::int16_t>(g - walked), rootNumber);
    return o;
}

std::string SameAsText(const FilledRun& f, const FirstOccurrence& o) {
    const AncestorChartRun& run = *f.Chart;
    std::string text = "(" + run.SameAs + AhnentafelNumberText(o.Number) + " ";
    if (run.LinkByPage)
        text += run.OnPage + o.ChartName;
    else
        text += run.OnChart + " " + o.ChartName;
    return text + ")";
}

// A repeated fifth-generation person's continuation reference (format 1): the chart that
// shows the first occurrence, and its number there.
std::string RepeatContinuation(const FirstOccurrence& o) {
    return o.ChartName + "(" + Trim(AhnentafelNumberText(o.Number)) + ")";
}

// Takes the references of the repeated fifth-generation persons into the longest one, once
// every chart has its planned page.
void MeasureRepeatReferences(FilledRun& f) {
    if (f.Chart->Format != 1) return;
    for (const std::int64_t position : f.RepeatsAtRoots) {
        RelAncestorRecord record;
        if (!ReadRecord(position, record)) break;
        const std::string reference = RepeatContinuation(FindFirstOccurrence(f, position, record));
        f.LongestReference = std::max(f.LongestReference, reference.size());
    }
}

void ReadPersonTexts(ChartNodePerson& p) {
    p.Name = FormatPersonName(kNameStyleReport);
    p.BirthDate.assign(12, ' ');
    p.BirthPlace.assign(41, ' ');
    p.DeathDate.assign(12, ' ');
    p.DeathPlace.assign(41, ' ');
    p.Age.assign(3, ' ');
    FormatVitalEvents(p.BirthDate, p.BirthPlace, p.DeathDate, p.DeathPlace, p.Age);
    p.BirthDate = RTrim(p.BirthDate);
    p.BirthPlace = RTrim(p.BirthPlace);
    p.DeathDate = RTrim(p.DeathDate);
    p.DeathPlace = RTrim(p.DeathPlace);
}

// The family of the person whose other spouse is wanted (any for wanted < 0); its other spouse
// in spouse. False when none.
bool FindFamily(std::int16_t person, RecordNumber firstFamily, std::int32_t wanted,
                RecordNumber& spouse) {
    RecordNumber family = firstFamily;
    ChainWalk families(ChainDataset::Misc);
    while (family > 0 && families.Visit(family)) {
        if (!ReadMiscRecord(family)) return false;
        const FamilyRecord fam = Store().CurrentFamily;
        const bool first = fam.FirstSpouse == person;
        if (!first && fam.SecondSpouse != person) return false;
        const RecordNumber other = first ? fam.SecondSpouse : fam.FirstSpouse;
        if (wanted < 0 || other == wanted) {
            spouse = other;
            return true;
        }
        family = first ? fam.FirstSpouseNextFamily : fam.SecondSpouseNextFamily;
    }
    return false;
}

void ReadMarriage(ChartNodePerson& p) {
    const FamilyRecord fam = Store().CurrentFamily;
    p.HasMarriage = true;
    p.MarriageDate = FormatDateWithMonthName(fam.MarriageMonthDay, fam.MarriageYear, 1);
    p.MarriagePlace = ReadFamilyPlaces(fam.PlaceRecord).Marriage;
}

// A reference written at once, with the person's generation as its first code byte (0 for the
// spouse of node 1).
void RecordReference(std::int16_t person, std::int16_t kind, double position,
                     std::int16_t generation) {
    SharedState& s = state();
    if (s.ReportOptions.ReportReferences == 0) return;
    References().CurrentReference.Code1 = static_cast<std::uint8_t>(generation);
    References().CurrentReference.Code2 = 0;
    PageState& page = s.ReportPage;
    page.ReferencePerson = person;
    page.ReferenceKind = kind;
    page.ReferencePosition = position;
    CollectLineReference();
    WriteLineReferences();
}

void FillSpouse(const FilledRun& f, RecordNumber spouse) {
    const AncestorChartRun& run = *f.Chart;
    if (spouse == 0) {
        FillUnknownSpouse(run);
        return;
    }
    if (!KnownPerson(f, spouse)) return;
    if (!ReadPersonRecord(spouse)) return;
    ChartNodePerson p;
    p.Id = spouse;
    ReadPersonTexts(p);
    FillAncestorChartNode(run, kSpouseNode, p);
    RecordReference(spouse, 3, kSpouseNode, 0);
}

// Places the record at position as the node, of Ahnentafel number number, fills it, and walks
// its parents.
void PlaceNode(FilledRun& f, std::int64_t position, const AhnentafelNumber& number, int node,
               int depth, std::int32_t childMother) {
    SharedState& s = state();
    const AncestorChartRun& run = *f.Chart;
    RelAncestorRecord record;
    if (!ReadRecord(position, record)) return;
    const std::int32_t id = std::abs(record.PersonId);
    if (!KnownPerson(f, id)) return;
    if (!ReadPersonRecord(static_cast<RecordNumber>(id))) return;
    const PersonRecord person = Store().CurrentPerson;
    ChartNodePerson p;
    p.Number = number;
    p.Id = static_cast<std::int16_t>(id);
    p.Repeated = record.PersonId < 0;
    ReadPersonTexts(p);
    const bool marriageLines = node == 1 || (node >= 2 && node <= 14 && node % 2 == 0);
    RecordNumber spouse = 0;
    bool hasFamily = false;
    if (marriageLines && !p.Repeated) {
        hasFamily = FindFamily(p.Id, person.FirstFamily, node == 1 ? -1 : childMother, spouse);
        if (hasFamily) ReadMarriage(p);
    }
    const int rootGeneration = 4 * f.RootLevel;
    if (p.Repeated) {
        const FirstOccurrence o = FindFirstOccurrence(f, position, record);
        p.SameAsText = SameAsText(f, o);
        if (node >= 16) p.Continuation = RepeatContinuation(o);
    } else if (node >= 16) {
        p.Continuation =
            run.LinkByPage
                ? NumberText(Planned(f, id))
                : GenerationPositionText(static_cast<std::int16_t>(rootGeneration + 4), number);
    }
    FillAncestorChartNode(run, node, p);
    if (run.Format == 2 || node <= 15) {
        if (s.ReportOptions.ReportReferences != 0 && node == 1)
            References().ReferenceText = run.LinkByPage ? "" : RTrim(s.MessageVars.CHARTID);
        RecordReference(p.Id, 1, node, static_cast<std::int16_t>(rootGeneration + depth));
    }
    if (node == 1 && hasFamily) FillSpouse(f, spouse);
    if (depth >= kChartDepth || p.Repeated || record.FirstParent == 0) return;
    const std::int32_t mother = person.Mother;
    RelAncestorRecord first;
    if (!ReadRecord(record.FirstParent, first)) return;
    if (mother != 0 && std::abs(first.PersonId) == mother) {
        PlaceNode(f, record.FirstParent, number.Parent(true), 2 * node + 1, depth + 1, mother);
        return;
    }
    PlaceNode(f, record.FirstParent, number.Parent(false), 2 * node, depth + 1, mother);
    const std::int64_t next = std::int64_t{record.FirstParent} + kRelAncestorRecordSize;
    RelAncestorRecord second;
    if (mother != 0 && ReadRecord(next, second) && second.Child == position &&
        std::abs(second.PersonId) == mother)
        PlaceNode(f, next, number.Parent(true), 2 * node + 1, depth + 1, mother);
}

// A chart printed past the column where continuation references start holds the longest of
// them whole: the print width grows to its last column. A chart asked to fit a narrower page
// stays as it is.
void HoldContinuationReferences(const FilledRun& f) {
    if (f.LongestReference == 0) return;
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = 0;
    for (int node = 16; node <= 31; ++node) {
        const std::int64_t column = ContinuationColumn(*f.Chart, node);
        first = std::min(first, column);
        last = std::max(last, column + static_cast<std::int64_t>(f.LongestReference) - 1);
    }
    const std::int16_t width = state().ReportPage.PrintWidth;
    if (width >= first) WidenReportPrintWidth(Clamp16(last));
}

// The chart four generations down from the root: the one it continues.
std::string ContinuedFromText(const FilledRun& f, const RelAncestorRecord& root,
                              const AhnentafelNumber& rootNumber) {
    const AncestorChartRun& run = *f.Chart;
    if (f.RootLevel == 0) return {};
    RelAncestorRecord child = root;
    AhnentafelNumber childNumber = rootNumber;
    for (int i = 0; i < 4; ++i) {
        RelAncestorRecord next;
        if (child.Child == 0 || !ReadRecord(child.Child, next)) return {};
        child = next;
        childNumber = childNumber.Child();
    }
    if (run.LinkByPage) return run.Page + NumberText(Planned(f, std::abs(child.PersonId)));
    return run.Chart + " " +
           GenerationPositionText(static_cast<std::int16_t>(4 * (f.RootLevel - 1)), childNumber);
}

// The page a chart linked by pages carries: the planned one, which the page links of the other
// charts name, whichever charts before it were skipped. Empty when charts are linked by name.
std::string OwnPageText(const FilledRun& f, const ChartRoot& root) {
    const AncestorChartRun& run = *f.Chart;
    if (!run.LinkByPage) return {};
    return run.Page + NumberText(root.PlannedPage);
}

// A chart answered "skip but keep its page": the report entry starts at the chart's reference
// page if nothing came before, and the page counter moves to the last page reserved for it.
// With references on that is the chart's planned page; otherwise the page of the last line
// printed, and nothing changes.
void KeepSkippedChartPage(const AncestorChartRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (s.ReportOptions.ReportReferences == 0) return;
    ReferenceReportHeader& entry = References().CurrentReportEntry;
    if (entry.FirstPage == 0) entry.FirstPage = page.ReferencePage;
    page.PageNumber = Clamp16(std::int64_t{page.ReferencePage} + run.PagesPerChart - 1);
}

// Asks for the chart; the entry answered, or 0 after Esc.
int AskForChart() {
    for (;;) {
        state().AnswerText.clear();
        ShowMessage("ACHTM006");
        if (AnsweredEsc()) return 0;
        const int entry = AnswerEntry();
        if (entry != 0) return entry;
        SoundAlert(0);
        ui().Beep();
    }
}

void RunFilledCharts(FilledRun& f) {
    SharedState& s = state();
    AncestorChartRun& run = *f.Chart;
    int mode = kNoKey;
    std::int32_t ordinal = 1;
    for (const ChartRoot& root : f.Roots) {
        RelAncestorRecord record;
        if (!ReadRecord(root.Position, record)) break;
        f.RootLevel = root.Level;
        s.MessageVars.CHARTID =
            GenerationPositionText(static_cast<std::int16_t>(4 * root.Level), root.Number);
        s.MessageVars.NVAR[1] = ordinal;
        s.MessageVars.NVAR[2] = static_cast<std::int32_t>(f.Roots.size());
        ++ordinal;
        if (mode != kAllKey) {
            mode = AskForChart();
            if (mode == 0) return;
            if (mode == kNoKey) continue;
        }
        ShowMessage("XXXXM045");
        if (s.ReportOptions.ReportReferences != 0) {
            References().ReferenceText = run.LinkByPage ? "" : RTrim(s.MessageVars.CHARTID);
            s.ReportPage.ReferencePage = root.PlannedPage;
        }
        WriteAncestorChartHeadings(run, root.Number, std::abs(record.PersonId),
                                   ContinuedFromText(f, record, root.Number), OwnPageText(f, root));
        ResetAncestorChartNodes(run);
        PlaceNode(f, root.Position, root.Number, 1, 0, 0);
        if (mode == kSkipKey) {
            KeepSkippedChartPage(run);
            continue;
        }
        if (!PrintPageImage(run, mode == kAllKey)) mode = kNoKey;
    }
}

// The filled charts of the work file; false when the work file turned out damaged on the way
// (reported once), so that the run is not taken for a clean one.
bool PrintFilledCharts(AncestorChartRun& run) {
    SharedState& s = state();
    run.AhnentafelNumbers = GetReportOption("ALIN") == 1;
    run.LinkByPage = GetReportOption("LKPG") == 1;
    const std::int16_t ids = s.ReportOptions.PersonIds;
    run.IdsInHeading = ids == 2;
    run.IdsOnNames = ids != 0 && ids != 2;
    if (run.IdsInHeading) s.ReportOptions.PersonIds = 0;
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return true;
    std::int16_t kind = 1;
    OpenRelationshipWorkFile(WorkFileMode::Read, kind);
    if (s.LastStatus != -1) return true;
    run.SameAs = Word("SAMEAS");
    run.OnChart = Word("ONCHART");
    run.OnPage = Word("ONPAGE");
    run.Unknown = Word("UNKNOWN");
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    const std::int16_t highest = header.HighestGeneration;
    header.HighestDepth = 0;
    References().ReferenceText.clear();
    OpenReportOutput();
    if (s.LastStatus != -1) return true;
    std::int16_t recordKind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, recordKind, position);
    if (recordKind == workrecord::kFailure) return false;
    s.MessageVars.SUBJECT = RTrim(FormatPersonName(kNameGivenFirst));
    DrawAncestorChartTemplate(run);
    run.PagesPerChart = PagesPerChart(run);
    FilledRun f;
    f.Chart = &run;
    f.PersonCount = std::max<std::int32_t>(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
    f.RecordLimit = std::max<std::int64_t>(header.RecordCount, 1);
    PlanCharts(f, highest);
    MeasureRepeatReferences(f);
    HoldContinuationRoom(run, f.LongestReference);
    HoldContinuationReferences(f);
    RunFilledCharts(f);
    EndChartReport();
    return !WorkFileDamageMet();
}

}  // namespace

void PrintAncestorChartPages(const std::string& choice) {
    SharedState& s = state();
    BeginReport("ACHT");
    if (s.LastStatus != -1) {
        CloseFamilyFileAndAll();
        return;
    }
    AncestorChartRun run;
    run.AtAge = Word("ATAGE");
    run.For = Word("FOR");
    run.ContinuedFrom = Word("CONTFROM");
    run.Chart = Word("CHART");
    run.Page = Word("PAGE");
    run.PersonNumber = Word("IND1LIN");
    run.Prepared = Word("DATEPREP");
    run.SpouseOfOne = Word("SPOUSE1");
    ShowMessage("ACHTM003");
    if (AnsweredEsc() || s.AnswerText == std::string(1, Chr(kEscKey))) {
        CloseFamilyFileAndAll();
        return;
    }
    const std::int64_t format = Val(s.AnswerText);
    run.Format = format == 2 ? 2 : 1;
    LoadAncestorChartLabels(run.Format);
    bool sound = true;
    if (choice == "1")
        PrintBlankCharts(run);
    else
        sound = PrintFilledCharts(run);
    CloseFamilyFileAndAll();
    if (!sound) s.LastStatus = 0;
}

}  // namespace jqv
