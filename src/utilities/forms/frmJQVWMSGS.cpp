#include "utilities/forms/frmJQVWMSGS.h"

#include "core/SharedState.h"
#include "utilities/MessageGroupList.h"

namespace jqv {

namespace {

const ViewerDesign kDesign = {
    .WindowName = "frmJQVWMSGS",
    .Caption = "JQVWMSGS - JQV Customization",
    .Section = "frmMSGS",
    .Width = 10350,
    .ToolWindow = true,
    .ListFrame = "frameGROUPS",
    .ListTitle = "Message GROUPS",
    .FileLabel = "MESSAGE Definition File: ",
    .PrefixBox = "MDFPFX",
    .FileName = "MSGS.MDF",
    .ListGrid = "grdGROUPS",
    .ItemFrame = "frameGROUP",
    .ItemTitle = "GROUP Messages",
    .ItemLabel = "Processing GROUP:",
    .ItemNameBox = "GroupNM",
    .CountLabel = "# Messages:",
    .ItemGrid = "grdMSGS",
    .DataArray = "MDATA",
    .ButtonArray = "MCMD",
    .ItemPrint = true,
};

}  // namespace

frmJQVWMSGS::frmJQVWMSGS() : CustomizationViewer(kDesign) {
    LoadViewer("JQVMSGS", "MSGS");
    lines_ = BuildGroupList();
    ShowGROUPS();
}

void frmJQVWMSGS::ShowGROUPS() {
    const SharedState& s = state();
    ShowList(s.Configuration.MessagePrefix, s.Messages.LoadedMdfHeader.EntryTotal,
             s.Messages.LoadedMdfHeader.FileSize, GroupListGrid(lines_));
}

void frmJQVWMSGS::OpenRow(int, const std::string& name, const std::string& description) {
    chosenCode_ = name;
    chosenDescription_ = description;
    ShowGroupMessages();
}

void frmJQVWMSGS::ShowGroupMessages() {
    const std::int16_t group = GroupToShow(chosenCode_);
    if (group == 0) return;
    ShowItem(chosenCode_, state().Messages.MessageGroups[group].MessageCount, chosenDescription_,
             MessageGrid(group));
}

}  // namespace jqv
