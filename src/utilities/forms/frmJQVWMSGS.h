#pragma once
// The message group viewer: the message groups of the table GROUPS with their flags, message
// counts and descriptions, and the stored messages of one group. A tool window, without a
// task-bar button.

#include <string>
#include <vector>

#include "utilities/forms/CustomizationViewer.h"

namespace jqv {

class frmJQVWMSGS : public CustomizationViewer {
    Q_OBJECT
public:
    frmJQVWMSGS();

    // Fills the list frame from the list lines.
    void ShowGROUPS();
    // Shows the group of the list row last chosen in the group frame; a group that is not
    // loaded or holds no messages is not shown.
    void ShowGroupMessages();

    // The list lines, one per entry of GROUPS, built when the window loads.
    const std::vector<std::string>& ListLines() const { return lines_; }

protected:
    void OpenRow(int row, const std::string& name, const std::string& description) override;

private:
    std::vector<std::string> lines_;
    std::string chosenCode_;
    std::string chosenDescription_;
};

}  // namespace jqv
