#include "exchange/GedcomListing.h"

#include <cstring>
#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomText.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::size_t kListedLineWidth = 255;
// Far more passes than strips and sides of any report.
constexpr int kMaxPasses = 1000;

// The report line of the line just read, composed in line: from column 2 * L + 1, where L is
// the digit the line begins with (0 for any other character), or from column 1. The caller
// keeps line from one line to the next, so that its room is made once.
std::string_view PutListedLine(std::string& line, std::string_view text, bool indented) {
    constexpr GedcomTextForm kPrintable{.Printable = true};
    constexpr std::size_t kIndentRoom = 2 * 9;
    const char first = text.empty() ? ' ' : text.front();
    const std::size_t level = indented && first >= '0' && first <= '9' ? first - '0' : 0;
    const std::string_view shown = text.substr(0, kListedLineWidth);
    const std::size_t room = kIndentRoom + GedcomTextRoom(shown.size(), kPrintable);
    if (line.size() < room) line.resize(room);
    char* const start = line.data();
    // The room of the deepest indent is blanked whole, which takes no library call.
    std::memset(start, ' ', kIndentRoom);
    char* const end = PutGedcomText(start + 2 * level, shown, kPrintable);
    return {start, static_cast<std::size_t>(end - start)};
}

// Writes the lines of the open file until its end or an Esc answer.
void ListLines(bool indented) {
    SharedState& s = state();
    GedcomReportOutput& report = gedcomReport();
    std::string line;
    while (Gedcom().GedcomEndFlag == 0 && !GedcomEscAnswered()) {
        ReadGedcomLineText();
        if (s.LastStatus != -1) break;
        report.WriteLine(PutListedLine(line, Gedcom().GedcomLineText, indented));
        if (GedcomEscAnswered()) break;
    }
}

void ListPasses() {
    SharedState& s = state();
    GedcomReportOutput& report = gedcomReport();
    if (!report.Begin("GDLS")) return;
    OpenGedcomFile(TransferFileMode::Read);
    if (s.LastStatus != -1 || AnsweredEsc()) return;
    ShowMessage("GDCMM040");
    if (GedcomEscAnswered()) return;
    const bool indented = !AnsweredNo();
    if (!report.Open()) return;
    NameGedcomFileInHeadings();
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        ListLines(indented);
        const bool further = report.End();
        if (!further || GedcomEscAnswered()) return;
        OpenGedcomFile(Quietly(TransferFileMode::Read));
        if (s.LastStatus != -1) return;
    }
}

}  // namespace

void ListGedcomFile() {
    Gedcom().GedcomTagTable[kGedcomFillerSlot].clear();
    ListPasses();
    CloseFamilyFile();
}

}  // namespace jqv
