/*
 * Prints the printer setup report and runs the program around it, either straight to print or
 * through the report dialog. The user chooses the current setup or all of them, and each report
 * pass then prints the default setup's line and walks the setup list in memory, one block a setup.
 * Lines are put together in the shared LineBuffer and handed to the page engine, with
 * HeadingSelector set before the lines or titles it belongs to. Printing a block makes its setup
 * current, so the name of the setup current at the start is kept and selected again at the end.
 */
#include "reportkit/PrinterSetupReport.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"

namespace jqv {

namespace {

constexpr std::string_view kCode = "PRTC";
constexpr std::size_t kPdfNameWidth = 8;
constexpr std::size_t kDescriptionWidth = 50;
constexpr std::size_t kDestinationWidth = 5;
constexpr int kLeftColumn = 8;
constexpr int kRightColumn = 40;
constexpr int kCodesColumn = 25;

// The report words of one pass, by the names of the report texts.
struct Words {
    std::string Default, Setup, Descript, Dest, Width, Length, TopMgn, BotMgn, InsMgn, OutMgn,
        Options, OptSSide, OptFrmFd, OptPgWt, LineSymb, RegBox, HiBox;
};

std::string Word(std::string_view name) {
    return ReportTextAt(FindReportText(name));
}

// The values fill Words by position, so their order here must follow the order of its members; a
// word added in one place only shifts the captions after it.
Words LoadWords() {
    return {Word("DEFAULT"), Word("SETUP"),    Word("DESCRIPT"), Word("DEST"),    Word("WIDTH"),
            Word("LENGTH"),  Word("TOPMGN"),   Word("BOTMGN"),   Word("INSMGN"),  Word("OUTMGN"),
            Word("OPTIONS"), Word("OPTSSIDE"), Word("OPTFRMFD"), Word("OPTPGWT"), Word("LINESYMB"),
            Word("REGBOX"),  Word("HIBOX")};
}

// Puts pieces at their 1-based columns into LineBuffer and writes it; a line wider than the
// buffer widens it, so that nothing is cut before the page engine sees it.
void WriteLine(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string& line = ReportRun().LineBuffer;
    std::fill(line.begin(), line.end(), ' ');
    for (const auto& [column, text] : pieces) {
        // Column is 1-based: a text of 20 characters at column 40 ends at 59, so the buffer must
        // be at least 59 wide. Where pieces overlap, the later one wins.
        const std::size_t end = static_cast<std::size_t>(column - 1) + text.size();
        if (line.size() < end) line.resize(end, ' ');
        PutText(line, column, text);
    }
    WriteReportLine();
}

// Sends the blanks through OutputReportLine, where WriteLine uses WriteReportLine. The buffer
// keeps whatever width it has grown to.
void BlankLine() {
    std::string& line = ReportRun().LineBuffer;
    std::fill(line.begin(), line.end(), ' ');
    OutputReportLine();
}

// The selector has to be in place before PrintTitleBlock runs, and it stays set for the lines that
// follow.
void Titles(char selector) {
    state().ReportOutput.HeadingSelector.assign(1, selector);
    PrintTitleBlock();
}

std::string Inches(std::int16_t hundredths) {
    return FormatReportNumber(static_cast<float>(hundredths) / 100.0F) + " inches";
}

// Entry 1 of the key table is the word for a set bit, entry 2 for a clear one; a table too short
// gives an empty text.
std::string YesNo(const PrinterSetup& setup, std::int16_t bit) {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    const std::size_t entry = (setup.SetupOptions & bit) != 0 ? 1 : 2;
    return entry < keys.size() ? keys[entry] : std::string();
}

// Builds the form FormatCodeList reads, a count character followed by the codes. With a count of
// 11, no more than 11 codes of the 12-character LineSymbols are printed.
std::string CountPrefixed(std::string_view symbols, std::size_t count) {
    const std::string codes = Fit(symbols, count);
    return std::string(1, Chr(static_cast<int>(count))) + codes;
}

// An empty name means the slot holds nothing, and PrintPrinterSetupReport then has no setup to go
// back to.
std::string SlotName(std::int16_t slot) {
    const ReportState& r = Reports();
    return slot > 0 && static_cast<std::size_t>(slot) < r.PrinterSetups.size()
               ? r.PrinterSetups[slot].SetupName
               : std::string();
}

// A negative slot turns into a huge unsigned number in the cast, so it fails the same test as one
// past the end.
std::string SlotText(const std::vector<std::string>& names, std::int16_t slot) {
    return static_cast<std::size_t>(slot) < names.size() ? names[slot] : std::string();
}

void PrintBlock(const Words& w, std::int16_t slot) {
    SharedState& s = state();
    ReportState& r = Reports();
    MakePrinterSetupCurrent(slot);
    // Must be a copy: the SelectPrinterSetup call below changes CurrentPrinterSetup while the
    // block is still being printed. If two setups share a name, that call takes the first along
    // the list, yet the lines still show this slot's values.
    const PrinterSetup setup = r.CurrentPrinterSetup;
    s.ReportOutput.HeadingSelector = "0";
    WriteLine({{1, w.Setup + " " + Fit(setup.SetupName, kPrinterSetupNameWidth) + "  " +
                       w.Descript + " " + RTrim(setup.Description)}});
    WriteLine({{1, w.Dest + " " + Fit(setup.Destination, kDestinationWidth) +
                       "   Printer: " + SlotText(r.PrinterDeviceNames, slot)}});
    SelectPrinterSetup(setup.SetupName);
    // Style 0 prints "Normal ", 1 "Bold ", 2 "Normal Italic" and 3 "Bold Italic".
    std::string style = (setup.FontStyle & 1) != 0 ? "Bold " : "Normal ";
    if ((setup.FontStyle & 2) != 0) style += "Italic";
    WriteLine({{1, "Font: " + SlotText(r.PrinterFontNames, slot) + "     Font Size: " +
                       FormatReportNumber(setup.FontSize) + "     Font Style: " + style}});
    Titles('F');
    const bool landscape = (setup.SetupOptions & kSetupLandscape) != 0;
    WriteLine(
        {{kLeftColumn, std::string("Orientation: ") + (landscape ? "Landscape" : "Portrait")}});
    WriteLine({{kLeftColumn, w.Width + Inches(setup.FormWidth)},
               {kRightColumn, w.Length + Inches(setup.FormLength)}});
    WriteLine({{kLeftColumn, w.TopMgn + Inches(setup.TopMargin)},
               {kRightColumn, w.BotMgn + Inches(setup.BottomMargin)}});
    WriteLine({{kLeftColumn, w.InsMgn + Inches(setup.InsideMargin)},
               {kRightColumn, w.OutMgn + Inches(setup.OutsideMargin)}});
    WriteLine({{kLeftColumn, w.Options + "   " + w.OptSSide + " " + YesNo(setup, kSetupSingleSide) +
                                 "  " + w.OptFrmFd + " " + YesNo(setup, kSetupFormFeed) + "  " +
                                 w.OptPgWt + " " + YesNo(setup, kSetupPageWait)}});
    Titles('S');
    // Captions are cut so that they end before the codes: 12 characters from column 8 reach column
    // 19, and the codes start at 25.
    WriteLine({{kLeftColumn, w.LineSymb.substr(0, 12)},
               {kCodesColumn, FormatCodeList(CountPrefixed(setup.LineSymbols, 11))}});
    WriteLine({{kLeftColumn, w.RegBox.substr(0, 11)},
               {kCodesColumn, FormatCodeList(CountPrefixed(setup.RegularBoxSymbols, 10))}});
    WriteLine({{kLeftColumn, w.HiBox.substr(0, 11)},
               {kCodesColumn, FormatCodeList(CountPrefixed(setup.HilitedBoxSymbols, 10))}});
    BlankLine();
    BlankLine();
}

// Runs once for each pass of RunReportPasses, so it sets up everything it prints from, words and
// file name included, and carries nothing over from the pass before.
void PrintPass(bool all, const std::string& rememberedName) {
    SharedState& s = state();
    const ReportState& r = Reports();
    s.ReportOutput.HeadingSelector = "0";
    const Words w = LoadWords();
    s.MessageVars.FILENAME = Fit(s.Configuration.PdfName, kPdfNameWidth) + ".PDF";
    const std::int16_t defaultSlot = r.LoadedPdfHeader.DefaultSetup;
    // The two arms make this a temporary copy that the reference keeps alive to the end of the
    // function. Without a valid default slot it is an empty record, and the default line shows
    // blanks for its name.
    const PrinterSetup& byDefault =
        static_cast<std::size_t>(defaultSlot) < r.PrinterSetups.size() && defaultSlot > 0
            ? r.PrinterSetups[defaultSlot]
            : PrinterSetup{};
    WriteLine({{1, w.Default + " " + Fit(byDefault.SetupName, kPrinterSetupNameWidth) + "  " +
                       w.Descript + " " + Fit(byDefault.Description, kDescriptionWidth)}});
    BlankLine();
    // The smaller size bounds the walk, since a slot is used as an index into both arrays.
    const auto size =
        static_cast<std::int16_t>(std::min(r.PrinterSetupLinks.size(), r.PrinterSetups.size()));
    // Ends the walk when links form a loop: with arrays of 4 elements, no more than 4 slots are
    // visited.
    int guard = size;
    for (std::int16_t slot = r.PrinterSetupList.Head; slot > 0 && slot < size && guard-- > 0;
         slot = r.PrinterSetupLinks[slot].Next) {
        // Matched by name and not by slot, because that is what was remembered; setups sharing the
        // name are all printed.
        if (all || r.PrinterSetups[slot].SetupName == rememberedName) PrintBlock(w, slot);
    }
}

// PRTCM015 until it is answered 1 or 2; 0 for Esc.
int AskWhichSetups() {
    // Answer 1 prints the setup that was current, 2 prints them all. Anything else sounds the
    // alert and asks again, so the caller sees only 0, 1 or 2.
    SharedState& s = state();
    for (;;) {
        ShowMessage("PRTCM015");
        if (AnsweredEsc()) return 0;
        if (s.AnswerText == "1") return 1;
        if (s.AnswerText == "2") return 2;
        SoundAlert(0);
    }
}

}  // namespace

std::string FormatCodeList(std::string_view codes) {
    if (codes.empty()) return {};
    // The count character is not relied on beyond the text: characters 3, 65, 66 promise three
    // codes but hold two, so only 65 and 66 are listed.
    const std::size_t count = std::min<std::size_t>(Asc(codes[0]), codes.size() - 1);
    std::string out;
    for (std::size_t i = 1; i <= count; ++i) {
        if (i > 1) out += ',';
        out += Decimal(Asc(codes[i]));
    }
    return out;
}

// Uses the fewest digits that read back as the same float, drops the zero before the point and
// puts a blank where a minus would stand: 11 gives " 11", 0.5 gives " .5" and -0.25 gives "-.25".
std::string FormatReportNumber(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general);
    std::string digits(text, result.ec == std::errc() ? result.ptr : text);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return (negative ? "-" : " ") + digits;
}

void PrintPrinterSetupReport() {
    SharedState& s = state();
    // Taken before anything prints, because every block changes the current setup.
    const std::int16_t remembered = s.ProgramContext.CurrentPrinterIndex;
    const std::string rememberedName = SlotName(remembered);
    const int answer = AskWhichSetups();
    if (answer == 0) return;
    BeginReport(kCode);
    if (s.LastStatus == -1) {
        OpenReportOutput();
        if (s.LastStatus == -1) RunReportPasses([&] { PrintPass(answer == 2, rememberedName); });
    }
    // Reached after a failed start or open as well, so the output is closed and the setup selected
    // again on each way out except Esc, which leaves before the report begins.
    CloseReportOutput();
    if (!rememberedName.empty()) SelectPrinterSetup(rememberedName);
}

// The definitions and the PRINTERS table are loaded for both ways of running. The print phase goes
// straight to the report; any other phase enters the program context, names PRTC as report and
// setup program, and leaves the rest to the dialog.
void RunPrinterSetupTableProgram(ProgramPhase phase) {
    SharedState& s = state();
    LoadReportDefinitions(kCode);
    std::int16_t table = 0;
    LoadSystemTable("PRINTERS", table, 0);
    if (phase == ProgramPhase::Print) {
        PrintPrinterSetupReport();
        return;
    }
    StartProgramContext("JQVPRTC");
    LoadReportDefinitions(kCode);
    s.Programs.ReportProgramCode = std::string(kCode);
    s.Programs.ReportSetupCode = std::string(kCode);
    ShowReportDialog({std::string(kCode)});
}

}  // namespace jqv
