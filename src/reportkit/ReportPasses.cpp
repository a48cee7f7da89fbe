// The end of each pass of a report and the decision whether another follows: the next strip of
// a printer report wider than the paper, or the even pages of a two-sided report whose odd pages
// came first.

#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportVariables.h"

namespace jqv {

namespace {

constexpr int kProgressSlot = 1;
constexpr int kCancelSlot = 4;
constexpr std::int16_t kStripsAsked = 1;
constexpr std::int16_t kAllStripsAnswer = 4;

bool StripsOn() {
    const std::int16_t option = state().ReportOutput.StripOption;
    return option == kStripsAsked || option == kAllStripsAnswer;
}

// A report of a run that could not read all of the family file says so in its last line, as its
// reader would otherwise take it for whole. A program that prints its own strips as passes
// says so once, after its last strip. A data file holds no such line.
void NoteUnreadRecords() {
    SharedState& s = state();
    if (s.RunResult.DamagedReads == 0 || AnsweredEsc()) return;
    const OutputControl& out = s.ReportOutput;
    if (out.DataFile == -1) return;
    if (out.ProgramPasses == -1 && out.RepeatPass == -1) return;
    const std::string note = MessageText("XXXXM059");
    if (!note.empty()) OutputClosingLine(note);
}

// The last page, the title's variables, and the reference entry completed (so that later
// passes write no references).
void CompletePass() {
    SharedState& s = state();
    NoteUnreadRecords();
    EndReportSection("EOF");
    if (!RTrim(ReportRun().ReportTitle).empty()) SubstituteReportTitle();
    if (s.ReportOptions.ReportReferences == -1) {
        CloseReportReference();
        s.ReportOptions.ReportReferences = 0;
    }
}

// After a pass of a printer report: another strip while part of the line is still unprinted,
// asked with XXXXM007 unless all strips were chosen.
void DecideNextStrip() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    const PageState& page = s.ReportPage;
    const bool unprinted =
        out.OutputDestination == kPrinterDestination && out.PageWidth > 0 &&
        std::int64_t{out.StripOffset} + out.PageWidth < std::int64_t{page.FullLineWidth};
    out.RepeatPass = unprinted ? -1 : 0;
    out.AllStrips = out.AllStrips == -1 && out.RepeatPass == -1 ? -1 : 0;
    if (out.RepeatPass != -1) return;
    out.StripOffset = Clamp16(std::int64_t{out.StripOffset} + out.PageWidth);
    if (out.AllStrips == -1) return;
    s.MessageVars.NVAR[1] = out.StripOffset;
    ShowMessage("XXXXM007");
    if (AnswerIsKey(kAllStripsAnswer)) out.AllStrips = -1;
    out.RepeatPass = AnsweredYes() || out.AllStrips == -1 ? -1 : 0;
}

// After the odd pages (and their strips): XXXXM081 offers the even pages, from the first strip.
void OfferSecondSide() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    ShowMessage("XXXXM081");
    out.RepeatPass = AnsweredYes() ? -1 : 0;
    if (out.RepeatPass != -1) return;
    out.StripOffset = GetReportOption("FOFS");
    out.SideSelection = kEvenPagesOnly;
    out.AllStrips = out.StripOption == kAllStripsAnswer ? -1 : 0;
}

}  // namespace

void EndReport() {
    SharedState& s = state();
    OutputControl& out = s.ReportOutput;
    CloseMessageWindow();
    if (AnsweredEsc()) {
        // The answer to the cancel message does not undo the cancel.
        ShowReportSlotMessage(kCancelSlot);
        s.AnswerKey = kEscKey;
        s.AnswerText = std::string(1, '\x1b');
    } else {
        CompletePass();
    }
    if (!AnsweredEsc()) {
        if (out.ProgramPasses == -1) {
            // The program prints its own strips and has said whether another follows.
        } else if (out.RepeatPass == -1 && StripsOn()) {
            DecideNextStrip();
        } else {
            out.RepeatPass = 0;
        }
        if (!AnsweredEsc() && out.SideSelection == kOddPagesFirst && out.RepeatPass == 0)
            OfferSecondSide();
    }
    if (AnsweredEsc()) {
        out.RepeatPass = 0;
        out.AllStrips = 0;
    }
    if (out.RepeatPass == -1) {
        // The progress names the page the pass reached, before the next pass starts the count
        // again.
        ShowReportSlotMessage(kProgressSlot);
        s.ReportPage.PageNumber = Clamp16(std::int64_t{s.ReportPage.FirstPageNumber} - 1);
    } else {
        CloseReportOutput();
    }
    out.ReportEnded = 0;
}

void RunReportPasses(const std::function<void()>& pass) {
    do {
        pass();
        EndReport();
    } while (state().ReportOutput.RepeatPass == -1);
}

}  // namespace jqv
