/*
 * Holds the decisions behind the program dialogs: captions and input buttons looked up by program
 * code, the report's destination, and the file name typed for it. Lookups go through constant
 * tables and fall back to a general answer for an unknown code. DestinationOfCurrentSetup turns
 * the current printer setup into a list entry, and ApplyDestination turns an entry into the shared
 * report output settings. A typed name is completed by WithReportExtension and judged by
 * IsReportFileName, which shows a message when it refuses.
 */
#include "reportkit/ProgramDialogSetup.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

// The width of the output name field and also the longest report file name that IsReportFileName
// accepts.
constexpr std::size_t kOutputNameWidth = 14;
constexpr std::string_view kReportCaption = "JQVWRPT - ";
constexpr std::string_view kUtilityCaption = "JQVWUTIL - ";

struct ReportProgramRow {
    std::string_view code;
    std::string_view name;
    InputButton button;
};

constexpr std::array<ReportProgramRow, 10> kReportPrograms{{
    {"RELR", "Ancestor/Descendant/Relative Report Program", InputButton::WorkFile},
    {"GRPR", "Family Group Report Program", InputButton::Select},
    {"REGR", "Register Report Program", InputButton::WorkFile},
    {"ACHT", "Ancestor Chart Program", InputButton::WorkFile},
    {"VBOX", "Vertical Box Chart Program", InputButton::Disabled},
    {"HBOX", "Horizontal Box Chart Program", InputButton::NodeFile},
    {"LIST", "Search/Select/LIST Program", InputButton::Select},
    {"PRTC", "Printer Setup Program", InputButton::Disabled},
    {"FILE", "File Setup Program", InputButton::Disabled},
    {"RPIX", "Report Index Program", InputButton::Disabled},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kUtilityPrograms{{
    {"GDCM", "GEDCOM Import/Export Program"},
    {"MLMG", "MailMerge Export Program"},
    {"TTFL", "Tiny Tafel Program"},
    {"VLDT", "File Validation Program"},
}};

constexpr std::array<std::string_view, 6> kSetupsWithoutInput{"AVBX", "DVBX", "TOCR",
                                                              "NDXR", "PRTC", "FILE"};

// The codes must match exactly, case included. Null means an unknown code, for which each caller
// has its own default; a found row lies in the constant table and stays valid.
const ReportProgramRow* ReportProgramOf(std::string_view code) {
    for (const ReportProgramRow& row : kReportPrograms) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

// Fills the message variables before showing the message: the refused name and the greatest
// length. The result is false in every case, so that a check can return it directly.
bool Refused(std::string_view code, std::string_view name) {
    state().MessageVars.MVAR = std::string(name);
    state().MessageVars.NVAR[1] = static_cast<std::int32_t>(kOutputNameWidth);
    ShowMessage(code);
    return false;
}

}  // namespace

std::string ReportProgramCaption(std::string_view programCode) {
    const ReportProgramRow* row = ReportProgramOf(programCode);
    return std::string(kReportCaption) +
           std::string(row != nullptr ? row->name : "Print Report/Chart");
}

std::string UtilityProgramCaption(std::string_view programCode) {
    for (const auto& [code, name] : kUtilityPrograms) {
        if (code == programCode) return std::string(kUtilityCaption) + std::string(name);
    }
    return std::string(kUtilityCaption) + "Utility Program";
}

// An unknown program code gets the work-file button.
InputButton InputButtonOf(std::string_view programCode) {
    const ReportProgramRow* row = ReportProgramOf(programCode);
    return row != nullptr ? row->button : InputButton::WorkFile;
}

std::string_view InputButtonCaption(InputButton button) {
    switch (button) {
        case InputButton::Select:
            return "Select";
        case InputButton::NodeFile:
            return "NodeFile";
        default:
            return "WorkFile";
    }
}

bool SetupTakesInput(std::string_view setupCode) {
    for (const std::string_view code : kSetupsWithoutInput) {
        if (code == setupCode) return false;
    }
    return true;
}

std::string DescriptionAsShown(std::string_view description) {
    constexpr std::string_view kSubject = "[SUBJECT]";
    std::string shown = RTrim(description);
    // The search goes on from the place of the replacement, whose text does not contain the
    // marker, so the loop ends after the last marker.
    for (std::size_t at = shown.find(kSubject); at != std::string::npos;
         at = shown.find(kSubject, at))
        shown.replace(at, kSubject.size(), "the Base Person");
    return shown;
}

int DestinationOfCurrentSetup() {
    // Only a field of five characters is compared, just enough for "SCRN:"; "FILE" is matched once
    // its padding is trimmed.
    const std::string destination = RTrim(Fit(Reports().CurrentPrinterSetup.Destination, 5));
    if (destination == "SCRN:") return kScreenEntry;
    if (destination == "FILE") return kFileEntry;
    return kPrinterEntry;
}

void ApplyDestination(int entry, std::string_view reportFileName) {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    switch (entry) {
        case kScreenEntry:
            out.OutputFileName = Fit(kScreenReportFile, kOutputNameWidth);
            break;
        case kPrinterEntry:
            out.OutputFileName = Fit(Reports().CurrentPrinterSetup.Destination, kOutputNameWidth);
            break;
        case kFileEntry:
            out.OutputFileName = Fit(reportFileName, kOutputNameWidth);
            break;
        default:
            return;
    }
    // The list entries count from 0 but the stored destination counts from 1: File is entry 2 and
    // is stored as 3.
    out.OutputDestination = static_cast<std::int16_t>(entry + 1);
    // The report file name is kept for the screen and the printer too, not only when it is the
    // output name.
    out.ReportFileName = RTrim(reportFileName);
}

// With ".TXT", "report" becomes "REPORT.TXT" and "report.lst.txt" becomes "REPORT.LST". The typed
// text is put in upper case but the extension is not, so it must be given in upper case for the
// comparison to match.
std::string WithReportExtension(std::string_view typed, std::string_view extension) {
    std::string text = UpperAscii(typed);
    if (text.find('.') == std::string::npos) return RTrim(text) + std::string(extension);
    // A name typed with its own extension drops the one added while it was typed.
    const std::size_t stem = text.size() - std::min(text.size(), extension.size());
    // The first point must lie before the added extension: in "REPORT.TXT" both are at position 6,
    // so the name keeps its only extension.
    if (std::string_view(text).substr(stem) == extension && text.find('.') < stem)
        text.resize(stem);
    return text;
}

// Tests the name without its surrounding blanks but does not change the caller's text. An empty
// name, a separator or ".." gives XXXXM094; only then is the length tested, giving XXXXM093.
bool IsReportFileName(std::string_view name) {
    const std::string plain = Trim(name);
    // The colon is refused along with the slashes, which also rules out drive letters and "SCRN:".
    if (plain.empty() || plain.find_first_of("\\/:") != std::string::npos ||
        plain.find("..") != std::string::npos)
        return Refused("XXXXM094", plain);
    if (plain.size() > kOutputNameWidth) return Refused("XXXXM093", plain);
    return true;
}

}  // namespace jqv
