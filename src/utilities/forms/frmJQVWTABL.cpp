#include "utilities/forms/frmJQVWTABL.h"

#include "core/SharedState.h"
#include "platform/Text.h"
#include "utilities/SystemTableList.h"

namespace jqv {

namespace {

const ViewerDesign kDesign = {
    .WindowName = "frmJQVWTABL",
    .Caption = "JQVWTABL - JQV Customization",
    .Section = "frmTABL",
    .Width = 10410,
    .ToolWindow = false,
    .ListFrame = "frameTABLES",
    .ListTitle = "System TABLES",
    .FileLabel = "TABLE Definition File: ",
    .PrefixBox = "TDFPFX",
    .FileName = "TABLE.TDF",
    .ListGrid = "grdTABLS",
    .ItemFrame = "frameTABLE",
    .ItemTitle = "System TABLE",
    .ItemLabel = "Processing TABLE:",
    .ItemNameBox = "TableNM",
    .CountLabel = "# ENTRIES:",
    .ItemGrid = "grdTABL",
    .DataArray = "TDATA",
    .ButtonArray = "TCMD",
    .ItemPrint = false,
};

}  // namespace

frmJQVWTABL::frmJQVWTABL() : CustomizationViewer(kDesign) {
    LoadViewer("JQVTABL", "TABLS");
    lines_ = BuildTableList();
    ShowTABLES();
}

void frmJQVWTABL::ShowTABLES() {
    const SharedState& s = state();
    ShowList(s.Configuration.TablePrefix, s.Tables.LoadedTdfHeader.EntryTotal,
             s.Tables.LoadedTdfHeader.FileSize, TableListGrid(lines_));
}

void frmJQVWTABL::OpenRow(int row, const std::string& name, const std::string& description) {
    const auto table = static_cast<std::int16_t>(row + 1);
    if (!TableCanBeShown(table) || Trim(name).empty()) return;
    chosenTable_ = table;
    chosenDescription_ = description;
    ShowTABLE();
}

void frmJQVWTABL::ShowTABLE() {
    if (!TableCanBeShown(chosenTable_)) return;
    const GridContent grid = TableGrid(chosenTable_);
    ShowItem(RTrim(state().Tables.SystemTableDirectory[chosenTable_].Name),
             static_cast<int>(grid.Rows.size()), chosenDescription_, grid);
}

}  // namespace jqv
