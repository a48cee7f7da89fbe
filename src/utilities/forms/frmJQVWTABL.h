#pragma once
// The system table viewer: the system tables of the table definition file with their flags,
// sizes and descriptions, and the entries of one table in the columns laid out for it.

#include <string>
#include <vector>

#include "utilities/forms/CustomizationViewer.h"

namespace jqv {

class frmJQVWTABL : public CustomizationViewer {
    Q_OBJECT
public:
    frmJQVWTABL();

    // Fills the list frame from the list lines.
    void ShowTABLES();
    // Shows the table of the list row last chosen in the table frame.
    void ShowTABLE();

    // The list lines, one per system table, built when the window loads.
    const std::vector<std::string>& ListLines() const { return lines_; }

protected:
    void OpenRow(int row, const std::string& name, const std::string& description) override;

private:
    std::vector<std::string> lines_;
    std::int16_t chosenTable_ = 0;
    std::string chosenDescription_;
};

}  // namespace jqv
