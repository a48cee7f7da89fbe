#pragma once
// The main window: which family-file setup is current and what is known about it (the family
// file, the index file, the selection and the base person of the relative work file), and the
// menus that start every program. Its enabling rules and menu table live in the logic layer
// (core/MainEnabling, core/MainMenus); this class shows them and handles the items the window
// does itself.

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace jqv {

class mnuJQVWMain : public QMainWindow {
    Q_OBJECT
public:
    // The design size in twips.
    static constexpr int kDesignWidth = 6480;
    static constexpr int kDesignHeight = 1725;

    explicit mnuJQVWMain(QWidget* parent = nullptr);
    ~mnuJQVWMain() override;

    // The loaded main window, or nullptr.
    static mnuJQVWMain* Loaded();

    // Runs the window's load: place, settings, the current setup.
    void Load();

    // Fills the setup list and loads the current setup.
    void BuildFAMSetup();
    // Loads the setup named in the list ("DEFAULT" when it is empty) and tests its family file.
    void LoadSelectedSetup();
    void SetSelectionKind(std::int16_t kind);
    // Recomputes the enabling and the status texts.
    void ChangeEnable();
    // Reads the person count of the closed family file again, selects the whole file again
    // when the full file is the selection, and refreshes the enabling.
    void RefreshCounts();
    // Unloads the open windows in their set order; LastStatus 0 when the notes editor refused.
    void UnloadJQVWForms();

    // A menu item by array and index (for the handlers and for tests).
    QAction* MenuItem(std::string_view array, std::int16_t index) const;
    QMenu* Menu(std::string_view array) const;
    // Runs what the item does, as a click on it would.
    void MenuClick(std::string_view array, std::int16_t index);

    // What ends the program after Exit (the application's quit by default).
    void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // The controls.
    std::array<QLabel*, 7> MFLabel{};
    QComboBox* MFSetup = nullptr;
    QPushButton* cmdLIST = nullptr;
    QLineEdit* MFDesc = nullptr;
    std::array<QLineEdit*, 4> MFName{};  // 1 to 3
    std::array<QLineEdit*, 3> MFCount{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    QMenu* BuildMenu(std::string_view array, QMenu* menu);
    void PlaceFromSettings();
    void SaveSettings() const;
    void SetStyleMark(std::int16_t style);
    bool HandledItemAvailable(std::string_view array, std::int16_t index) const;
    void HandleItem(std::string_view array, std::int16_t index);
    void ChooseRelationshipStyle(std::int16_t index);
    void SelectBase();
    void OpenHelpPage(std::int16_t index);
    void Exit();
    void SetupActivated();

    std::map<std::pair<std::string, std::int16_t>, QAction*> items_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    std::function<void()> endProgram_;
    bool loading_ = false;
};

}  // namespace jqv
