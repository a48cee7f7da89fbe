#pragma once
// The two customization viewers, of the system tables and of the message groups, are twins: a
// list frame with the definition file's prefix, entry total and size, a list grid and the buttons
// LOAD, SAVE, Print and RETURN; and an item frame in the same place with the chosen item's name,
// count and description, its grid and RETURN. One frame is visible at a time. A double-click on
// the first column of a list row opens the item; LOAD, SAVE and Print do nothing.

#include <array>
#include <string>
#include <vector>

#include "reportkit/forms/UtilityWindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqv {

struct GridContent;

// The names and texts of one viewer.
struct ViewerDesign {
    const char* WindowName;  // "frmJQVWTABL"
    const char* Caption;
    const char* Section;  // the settings section
    int Width;            // twips
    bool ToolWindow;      // no task-bar button
    const char* ListFrame;
    const char* ListTitle;
    const char* FileLabel;  // "TABLE Definition File: "
    const char* PrefixBox;  // "TDFPFX"
    const char* FileName;   // "TABLE.TDF"
    const char* ListGrid;
    const char* ItemFrame;
    const char* ItemTitle;
    const char* ItemLabel;    // "Processing TABLE:"
    const char* ItemNameBox;  // "TableNM"
    const char* CountLabel;   // "# ENTRIES:"
    const char* ItemGrid;
    const char* DataArray;    // "TDATA": the entry total, file size, item count and description
    const char* ButtonArray;  // "TCMD": LOAD, SAVE, Print, RETURN, item RETURN (, item Print)
    bool ItemPrint;
};

class CustomizationViewer : public UtilityWindow {
    Q_OBJECT
public:
    QGroupBox* ListFrame = nullptr;
    QGroupBox* ItemFrame = nullptr;
    QLineEdit* PrefixBox = nullptr;
    QLineEdit* ItemNameBox = nullptr;
    std::array<QLineEdit*, 4> Data{};
    std::vector<QPushButton*> Buttons;
    QTableWidget* ListGrid = nullptr;
    QTableWidget* ItemGrid = nullptr;

    // The width of the grids in twips.
    static int GridWidth(const ViewerDesign& design);

protected:
    explicit CustomizationViewer(const ViewerDesign& design);

    // Load: the place, the viewer's program context (its message group), then the list frame
    // when the customization mode is the viewer's.
    void LoadViewer(const char* programId, const char* mode);
    // Fills the list frame: the prefix, the definition file's entry total and size, the grid.
    void ShowList(const std::string& prefix, int entryTotal, int fileSize, const GridContent& grid);
    // Shows an item in the item frame in place of the list.
    void ShowItem(const std::string& name, int count, const std::string& description,
                  const GridContent& grid);

    // A double-click on the first column of list row (0-based) with its name and description.
    virtual void OpenRow(int row, const std::string& name, const std::string& description) = 0;

private:
    void BuildListFrame();
    void BuildItemFrame();
    void ListGrid_DblClick(int row, int column);
    void ListReturn_Click();
    void ItemReturn_Click();

    const ViewerDesign& design_;
};

}  // namespace jqv
