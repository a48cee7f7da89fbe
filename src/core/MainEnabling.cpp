#include "core/MainEnabling.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

MainEnabling ComputeEnabling(const EnablingInputs& in) {
    const bool v = in.FamilyFileValid;
    const bool free = in.NoProgramWindowOpen && !in.Busy;
    const bool validAndFree = v && free;
    MainEnabling e;
    e.Free = free;
    e.UpdateFamilyInformation = validAndFree;
    e.FamilyFileSetup = free;
    e.PrinterSetup = !in.Busy;
    e.Relationships = validAndFree;
    e.SelectRecords = validAndFree;
    e.ReportsCharts = validAndFree;
    e.Utilities = free;
    e.ExportImport = validAndFree;
    e.FamilyFileValidation = validAndFree;
    e.Calculator = validAndFree;
    e.IndexFile = !in.IndexWindowOpen;
    e.FamilyLabels = v;
    e.RelationLabels = in.RelationCodesValid;
    e.IndexLabel = in.IndexFileOK;
    e.SetupCombo = free;
    e.NamesButton = validAndFree;
    return e;
}

EnablingInputs CurrentEnablingInputs() {
    const SharedState& s = state();
    EnablingInputs in;
    in.FamilyFileValid = s.ProgramContext.FamilyFileValid != 0;
    in.Busy = s.MainWindow.ProgramBusy != 0;
    in.NoProgramWindowOpen = s.OpenFormFlags[1] == 0;
    in.RelationCodesValid = s.MainWindow.RelationCodesValid != 0;
    in.IndexFileOK = s.MainWindow.IndexFileOK != 0;
    in.IndexWindowOpen = FormIsOpen(forms::INDX);
    return in;
}

std::string SelectionCaption(std::int16_t kind) {
    switch (kind) {
        case kSelectFullFile:
            return "Full File";
        case kSelectAncestors:
            return "Ancestors";
        case kSelectDescendants:
            return "Descendants";
        case kSelectRelatives:
            return "Relatives";
        case kSelectSelectFile:
            return state().Setups.FileNameTable[10];
        case kSelectSearch:
            return "Search";
        case kSelectPointerErrors:
            return "PtrErrs";
        case kSelectDataErrors:
            return "DataErrs";
        default:
            return "";
    }
}

StatusTexts RefreshStatusTexts() {
    SharedState& s = state();
    MainWindowState& main = s.MainWindow;
    main.SelectionName = SelectionCaption(main.SelectionKind);
    StatusTexts t;
    t.SelectionName = main.SelectionName;
    if (s.ProgramContext.FamilyFileValid == -1 && !RTrim(main.SelectionName).empty())
        t.SelectedCount = Decimal(s.Selection.SelectedCount);
    t.ShowRelation = main.RelationCodesValid != 0;
    if (t.ShowRelation) {
        t.BasePersonName = main.BasePersonName;
        t.RelativeCount = Decimal(s.Setups.CurrentSetup.RelativeCount);
    }
    t.IndexFileName = s.Setups.FileNameTable[4];
    return t;
}

void RefreshMainWindow() {
    if (const Command* refresh = FindCommand(kChangeEnableCommand)) (*refresh)(0);
}

void RefreshMainWindowCounts() {
    if (const Command* refresh = FindCommand(kRefreshCountsCommand)) (*refresh)(0);
}

}  // namespace jqv
