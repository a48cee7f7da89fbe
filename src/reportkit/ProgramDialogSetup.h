#pragma once
// What the report and utility program dialogs decide without their windows: the captions by
// program code, the destination a printer setup chooses and what a destination puts into the
// report output, and the report file name typed into the dialog.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

// Windows and commands of other parts that the dialogs look up in the program registry: the
// node work-file window, and the printer setup window (shown without waiting, or waiting with
// its Report button disabled).
inline constexpr const char* kNodeWorkWindow = "frmJQVWNdWk";
inline constexpr const char* kPrinterWindow = "frmJQVWPrinter";
inline constexpr const char* kPrinterWindowModal = "frmJQVWPrinter.ShowModal";
inline constexpr std::int16_t kPrinterWindowWithoutReport = 1;

// The destinations in the order of the dialogs' list.
constexpr int kScreenEntry = 0;
constexpr int kPrinterEntry = 1;
constexpr int kFileEntry = 2;

// The report program dialog's caption for a report program code; the plain caption for a code
// it does not know.
std::string ReportProgramCaption(std::string_view programCode);
// The utility program dialog's caption for a utility program code.
std::string UtilityProgramCaption(std::string_view programCode);

// What the report program dialog's input button does for a program.
enum class InputButton { WorkFile, Select, NodeFile, Disabled };
InputButton InputButtonOf(std::string_view programCode);
// The button's caption for each kind ("WorkFile" for a disabled button too).
std::string_view InputButtonCaption(InputButton button);
// False for the setups that need no input window.
bool SetupTakesInput(std::string_view setupCode);

// A report setup's description as the dialogs show it: a chart's title names its base person
// through [SUBJECT], which is not known before the chart runs, so the dialog reads "the Base
// Person" there.
std::string DescriptionAsShown(std::string_view description);

// The destination entry that the current printer setup's destination chooses: "SCRN:" Screen,
// "FILE" File, anything else Printer.
int DestinationOfCurrentSetup();
// Puts the destination entry (0 to 2) into ReportOutput: its type and output name (the screen's
// report file, the printer setup's destination, or the report file name), and the report file
// name. Another entry changes nothing.
void ApplyDestination(int entry, std::string_view reportFileName);

// The report file name as typed: upper case, and the extension (".TXT", ".RPT") added after the
// trailing blanks when the text holds no "."; a name typed with an extension of its own in front
// of the added one ("REPORT.LST.TXT") loses the added one.
std::string WithReportExtension(std::string_view typed, std::string_view extension);
// True when the name is a plain file name of the report folder: not empty, at most 14
// characters, without a separator or "..". Otherwise it shows why (XXXXM093 or XXXXM094).
bool IsReportFileName(std::string_view name);

}  // namespace jqv
