/*
 * Resets the mail-merge state on entry, then either offers the two setups in the utility dialog or
 * runs the one whose code is current; another code runs nothing.
 */
#include "exchange/MailMergeProgram.h"

#include <string>

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "exchange/MailMergeExport.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeListing.h"
#include "exchange/MailMergeState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/UtilityDialog.h"

namespace jqv {

void RunMailMergeProgram(ProgramPhase phase) {
    SharedState& s = state();
    MailMergeState& mm = MailMerge();
    mm.MailMergeCounters.fill(0);
    // Kept before a dialog can change the slot: OpenMailMergeFile writes this name back after a
    // successful open with the dialog, unless the drive is A or B.
    mm.MailMergeFileName = s.Setups.FileNameTable[kMailMergeFileSlot];
    mm.MailMergePath = s.Setups.TransferFilePath + RTrim(mm.MailMergeFileName);
    const std::string setup = RTrim(s.Programs.ReportSetupCode);

    if (phase != ProgramPhase::Process && phase != ProgramPhase::Print) {
        StartProgramContext("JQVMLMG");
        LoadReportDefinitions("MMEX");
        LoadReportDefinitions("MMLS");
        ShowUtilityDialog({"MMEX", "MMLS"});
        return;
    }
    if (setup == "MMEX") ExportMailMergeFile();
    if (setup == "MMLS") ListMailMergeFile();
}

}  // namespace jqv
