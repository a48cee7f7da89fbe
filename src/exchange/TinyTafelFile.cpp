#include "exchange/TinyTafelFile.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CallStatus.h"
#include "core/DateTexts.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "core/Soundex.h"
#include "exchange/TinyTafelGroups.h"
#include "exchange/TinyTafelState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kSetupNameWidth = 8;
constexpr std::size_t kHeaderTexts = 10;
constexpr std::string_view kNoPhone = "(000)000-0000";
constexpr std::size_t kZItemColumn = 8;            // column 9
constexpr std::size_t kSurnameColumn = 15;         // column 16
constexpr std::size_t kCountedSurnameColumn = 22;  // column 23
constexpr std::string_view kEndOfText = "   ";

// The line types of the ten header texts, in the dialog's box order.
constexpr std::array<char, kHeaderTexts> kHeaderLineTypes = {'N', 'A', 'A', 'A', 'T',
                                                             'S', 'B', 'R', 'R', 'R'};

// Which groups are listed.
struct ListRules {
    std::int16_t MinimumLevel = 0;
    std::int16_t MinimumPersons = 0;
    bool Counted = false;  // TTCT: the person count before the surname
};

ListRules ReadListOptions() {
    ListRules rules;
    rules.MinimumLevel = std::min<std::int16_t>(GetReportOption("MNLV"), 3);
    if (rules.MinimumLevel <= 0)
        rules.MinimumPersons = std::max<std::int16_t>(GetReportOption("MNSG"), 0);
    rules.Counted = GetReportOption("TTCT") == 1;
    return rules;
}

bool Listed(const SurnameGroup& group, const ListRules& rules) {
    if ((group.Flags & kGroupDeleted) != 0 || group.PersonCount < rules.MinimumPersons)
        return false;
    if (rules.MinimumLevel <= 0) return true;
    return ((group.Flags >> 2) & 3) >= rules.MinimumLevel ||
           (group.Flags & 3) >= rules.MinimumLevel;
}

void WriteLine(std::string_view text) {
    std::string& line = ReportRun().LineBuffer;
    FitInto(line, text, line.size());
    WriteReportLine();
}

// The order of the build: each group in its own place.
void RestoreBuildOrder() {
    TinyTafelState& t = TinyTafel();
    const auto count = static_cast<std::size_t>(std::max<std::int16_t>(t.SurnameGroupCount, 0));
    for (std::size_t g = 1; g <= count && g < t.SurnameGroups.size(); ++g)
        t.SurnameGroups[g].Order = static_cast<std::int16_t>(g);
}

// The order of the groups; false after Esc. Every print starts from the build's order, which an
// earlier print may have sorted.
bool ChooseOrder() {
    SharedState& s = state();
    RestoreBuildOrder();
    if (TinyTafel().GroupingMode >= 2) return true;
    ShowMessage("TTFLM010");
    if (AnsweredEsc()) return false;
    if (s.AnswerText == "2") {
        ShowMessage("TTFLM012");
        SortGroupsBySoundex();
    }
    return true;
}

// The header texts of the dialog, the first three from the user's address lines.
std::vector<std::string> AskHeaderTexts() {
    const SharedState& s = state();
    std::vector<std::string> texts(kHeaderTexts + 1);
    for (std::size_t i = 1; i <= 3; ++i)
        texts[i] = s.UserAddressLines[i];
    GetTTHdrInfo(texts, "GET");
    texts.resize(kHeaderTexts + 1);
    return texts;
}

// The header lines that have a text, then the F line.
void WriteHeaderLines(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < kHeaderTexts; ++i) {
        const std::string& text = texts[i + 1];
        if (RTrimView(text).empty()) continue;
        if (kHeaderLineTypes[i] == 'T' && RTrim(text) == kNoPhone) continue;
        WriteLine(std::string(1, kHeaderLineTypes[i]) + " " + text);
    }
    WriteLine("F Velmora (" + Fit(state().Setups.CurrentSetup.Name, kSetupNameWidth) + " File)");
}

// The count line of the listed groups.
void WriteCountLine(const ListRules& rules) {
    const TinyTafelState& t = TinyTafel();
    std::int32_t groups = 0;
    std::int32_t persons = 0;
    for (std::int16_t g = 1; g <= t.SurnameGroupCount; ++g) {
        if (!Listed(t.SurnameGroups[g], rules)) continue;
        ++groups;
        persons += t.SurnameGroups[g].PersonCount;
    }
    std::string line = "Z " + FormatLong(groups);
    if (line.size() < kZItemColumn) line.resize(kZItemColumn, ' ');
    if (rules.MinimumLevel >= 1) {
        line += "I=" + FormatInteger(rules.MinimumLevel) + "  ";
    } else if (rules.MinimumPersons >= 2) {
        line += "M=" + FormatInteger(rules.MinimumPersons) + "  ";
    }
    line += "T=" + FormatLong(persons) +
            "  F=" + FormatLong(DecodeRecordNumber(Store().NameHeader.PersonCount));
    WriteLine(line);
}

// A birth year in four digits, blank when 0 or less.
void AppendYear(std::string& line, std::int16_t year) {
    const std::span<char> field = AppendBlanks(line, 4);
    if (year > 0) PutUnsignedZeroPadded(field, year);
}

// Puts marker and text at the first run of three blanks at or after from.
void AppendAtEnd(std::string& line, std::size_t from, char marker, std::string_view text) {
    if (text.empty()) return;
    std::size_t end = line.find(kEndOfText, from);
    if (end == std::string::npos) end = line.size();
    line.resize(end);
    line += marker;
    line += text;
    line += kEndOfText;
}

// The line of a group with entry i of list, composed in line; its text without the trailing
// blanks.
std::string_view GroupLine(const SurnameGroup& group, const GroupPersonsList& list, std::size_t i,
                           const ListRules& rules, std::string& line) {
    const GroupPersons& persons = list.Entries[i];
    // Tafel matching programs compare the standard's codes, not the system's own.
    line.assign(AmericanSoundex(TextOf(persons.Surname)));
    line += ' ';
    AppendYear(line, persons.EarliestYear);
    line += InterestMark(group.Flags >> 2);
    AppendYear(line, persons.LatestYear);
    line += InterestMark(group.Flags);
    if (rules.Counted) {
        line += '(';
        PutUnsignedRightAligned(AppendBlanks(line, 4), group.PersonCount);
        line += ") ";
    }
    const std::size_t surnameStart = rules.Counted ? kCountedSurnameColumn : kSurnameColumn;
    AppendFitted(line, TextOf(persons.Surname), 20);
    line += kEndOfText;
    AppendAtEnd(line, surnameStart, '\\', list.PlaceText(persons.EarliestPlace));
    AppendAtEnd(line, surnameStart, '/', list.PlaceText(persons.LatestPlace));
    return RTrimView(line);
}

// The numbers of the listed groups in the output order.
std::vector<std::int16_t> ListedGroups(const ListRules& rules) {
    const TinyTafelState& t = TinyTafel();
    std::vector<std::int16_t> listed;
    listed.reserve(static_cast<std::size_t>(std::max<std::int16_t>(t.SurnameGroupCount, 0)));
    for (std::int16_t i = 1; i <= t.SurnameGroupCount; ++i) {
        const std::int16_t g = t.SurnameGroups[i].Order;
        if (g >= 1 && g <= t.SurnameGroupCount && Listed(t.SurnameGroups[g], rules))
            listed.push_back(g);
    }
    return listed;
}

// The lines of the file.
void WriteFileLines(const ListRules& rules, const std::vector<std::string>& headerTexts,
                    const std::string& dateLine) {
    const TinyTafelState& t = TinyTafel();
    WriteHeaderLines(headerTexts);
    WriteCountLine(rules);
    const std::vector<std::int16_t> listed = ListedGroups(rules);
    const GroupPersonsList persons = ReadGroupPersons(listed, true);
    std::string line;
    for (std::size_t i = 0; i < listed.size() && !AnsweredEsc(); ++i) {
        const SurnameGroup& group = t.SurnameGroups[static_cast<std::size_t>(listed[i])];
        WriteLine(GroupLine(group, persons, i, rules, line));
    }
    if (!AnsweredEsc()) WriteLine(dateLine);
}

// Tafel matching programs read the line type in column 1 and the Soundex code in columns 1 to
// 4, so the file is written under the current printer setup without its margins, on one side
// and without page waits; the setup comes back as it was when the file is done.
class PlainPrinterSetup {
public:
    PlainPrinterSetup() : kept_(Reports().CurrentPrinterSetup) {
        PrinterSetup& setup = Reports().CurrentPrinterSetup;
        setup.TopMargin = 0;
        setup.BottomMargin = 0;
        setup.InsideMargin = 0;
        setup.OutsideMargin = 0;
        setup.SetupOptions = static_cast<std::int16_t>(
            (setup.SetupOptions & (kSetupPortrait | kSetupLandscape)) | kSetupSingleSide);
    }
    ~PlainPrinterSetup() { Reports().CurrentPrinterSetup = kept_; }
    PlainPrinterSetup(const PlainPrinterSetup&) = delete;
    PlainPrinterSetup& operator=(const PlainPrinterSetup&) = delete;

private:
    PrinterSetup kept_;
};

// Whatever the options of the setup say, the file is one run of lines: no headings, footers or
// page breaks, no blank page at its end, no columns cut off, no page left out and no line that
// is not a record of the file.
void UsePlainPages() {
    SharedState& s = state();
    s.ReportOutput.DataFile = -1;
    s.ReportOptions.Headings = 0;
    s.ReportOptions.Footers = 0;
    s.ReportOptions.OddPageSections = 0;
    s.ReportOutput.ContinuousForm = -1;
    s.ReportOutput.StripOffset = 0;
    s.ReportOutput.FirstPrintedPage = s.ReportPage.FirstPageNumber;
}

}  // namespace

void SortGroupsBySoundex() {
    std::vector<SurnameGroup>& groups = TinyTafel().SurnameGroups;
    const std::int32_t n = TinyTafel().SurnameGroupCount;
    const auto key = [&groups](std::int16_t order) {
        return groups[static_cast<std::size_t>(order)].SoundexKey;
    };
    std::int32_t gap = 1;
    while (gap * 2 + 1 <= n)
        gap = gap * 2 + 1;
    for (; gap >= 1 && n > 1; gap /= 2) {
        for (std::int32_t start = 1; start <= gap; ++start) {
            for (std::int32_t i = start + gap; i <= n; i += gap) {
                const std::int16_t moving = groups[static_cast<std::size_t>(i)].Order;
                std::int32_t j = i;
                while (j - gap >= start &&
                       key(groups[static_cast<std::size_t>(j - gap)].Order) > key(moving)) {
                    groups[static_cast<std::size_t>(j)].Order =
                        groups[static_cast<std::size_t>(j - gap)].Order;
                    j -= gap;
                }
                groups[static_cast<std::size_t>(j)].Order = moving;
            }
        }
    }
}

void WriteTinyTafelFile() {
    SharedState& s = state();
    const TodayStamp today = Today();
    const std::string dateLine = "W " + FormatDateWithMonthName(today.MonthDay, today.Year, 0);
    if (TinyTafel().SurnameGroupCount <= 0) {
        ShowMessage("TTFLM009");
        CloseFamilyFile();
        return;
    }
    s.MessageVars.SUBJECT = Fit(s.Setups.CurrentSetup.Name, kSetupNameWidth);
    BeginReport(RTrim(s.Programs.ReportSetupCode));
    if (!LastCallSucceeded()) return;
    OpenFamilyFile(FamilyFileMode::Read);
    if (!LastCallSucceeded() || !ChooseOrder()) {
        CloseFamilyFile();
        return;
    }
    const ListRules rules = ReadListOptions();
    const std::vector<std::string> headerTexts = AskHeaderTexts();
    if (AnsweredEsc()) {
        CloseFamilyFile();
        return;
    }
    {
        const PlainPrinterSetup plain;
        OpenReportOutput();
        if (LastCallSucceeded()) {
            s.ReportOutput.RepeatPass = 0;
            UsePlainPages();
            WriteFileLines(rules, headerTexts, dateLine);
            EndReport();
            if (RunMetDamage() && !AnsweredEsc()) ShowMessage("TTFLM015");
        }
    }
    s.ReportOutput.RepeatPass = 0;
    CloseFamilyFile();
}

}  // namespace jqv
