#include "exchange/GedcomListing.h"

#include <cstddef>
#include <string_view>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::size_t kListedLineWidth = 255;
// Far more passes than strips and sides of any report.
constexpr int kMaxPasses = 1000;

// The level the line just read is listed at: the digit it begins with (0 for any other
// character).
std::size_t ListedLevel(std::string_view text) {
    const char first = text.empty() ? ' ' : text.front();
    return first >= '0' && first <= '9' ? static_cast<std::size_t>(first - '0') : 0;
}

// Writes the lines of the open file until its end or an Esc answer.
void ListLines(bool indented) {
    SharedState& s = state();
    const GedcomModuleState& g = Gedcom();
    GedcomReportOutput& report = gedcomReport();
    // An Esc answer is looked for before the first line and after each line written.
    if (GedcomEscAnswered(s)) return;
    while (g.GedcomEndFlag == 0) {
        ReadGedcomLineText();
        if (s.LastStatus != -1) break;
        const std::string_view text = g.GedcomLineText;
        report.WriteListedLine(text.substr(0, kListedLineWidth), indented ? ListedLevel(text) : 0);
        if (GedcomEscAnswered(s)) break;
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
