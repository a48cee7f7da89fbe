#pragma once
// The parents window, "JQVWPARE - Parent Information": a summary of the father and the mother of
// the person shown in the person editor. "Select Father" and "Select Mother" show that parent in
// the editor one generation up; "Children" opens the couple's children. Nothing is edited here.

#include <array>
#include <cstdint>

#include "entry/ParentSummary.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/EditingWindow.h"

class QGroupBox;
class QLineEdit;

namespace jqv {

class frmJQVWPare : public EditingWindow {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmJQVWPare* Loaded();
    // Loads the window over the person editor (which it disables) and shows the parents.
    static void Open(std::int16_t xFID, std::int16_t xMID, std::int16_t xAGL);
    static void UnloadWindow();

    // Fills and shows the window: father xFID, mother xMID (0 none), the person's level xAGL.
    void ViewPARENTS(std::int16_t xFID, std::int16_t xMID, std::int16_t xAGL);

    std::int16_t FatherId = 0;
    std::int16_t MotherId = 0;
    std::int16_t ParentsLevel = 0;  // the person's level minus 1

    QGroupBox* fraParents = nullptr;
    std::array<QLineEdit*, 8> FIData{};
    std::array<QLineEdit*, 8> MIData{};
    ButtonBar* CMDButton = nullptr;  // 1 to 4

private:
    explicit frmJQVWPare(QWidget* opener);
    ~frmJQVWPare() override;

    void BuildBlock(std::array<QLineEdit*, 8>& data, const char* name, const char* label,
                    const char* idLabel, int top);
    // Fills one block; true when the parent counts as having a first child.
    bool ShowParent(std::array<QLineEdit*, 8>& data, std::int16_t id, int button);
    void SelectParent(std::int16_t id);
    void Unloaded() override;
};

}  // namespace jqv
