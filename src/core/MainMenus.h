#pragma once
// The main window's menus: indexed arrays of items whose fixed indexes the handlers test, and
// what each item does. Program and window items set the shared program codes and start what
// the registry holds for them; the window handles the items of kind Handled itself.

#include <cstdint>
#include <string_view>
#include <vector>

namespace jqv {

struct MenuItem {
    std::int16_t Index;
    std::string_view Caption;
    // The array of the item's sub-menu; empty for an item that acts.
    std::string_view SubMenu = {};
};

struct MenuArray {
    std::string_view Name;
    std::vector<MenuItem> Items;
};

// Every array, the menu bar ("mnuJQVWMainO", then "mnuJQVWMainAbout") first.
const std::vector<MenuArray>& MainMenuArrays();
const MenuArray* FindMenuArray(std::string_view name);
// The bar's arrays: the items of "mnuJQVWMainO", then the About menu.
inline constexpr std::string_view kMenuBar = "mnuJQVWMainO";
inline constexpr std::string_view kAboutMenu = "mnuJQVWMainAbout";

enum class MenuAction {
    Program,  // sets the codes, then calls the registered program with "INIT"
    Window,   // sets the codes, then shows the registered window
    Command,  // calls the registered command with the relationship kind
    Handled,  // the main window does it itself
    None,     // no action (disabled in the design)
};

// A code that an item leaves as it was.
inline constexpr std::int16_t kKept = -1;

struct MenuCommand {
    std::string_view Array;
    std::int16_t Index;
    MenuAction Action;
    // The registered program, window or command.
    std::string_view Target = {};
    std::string_view ReportProgramCode = {};
    std::string_view UtilityProgramCode = {};
    std::string_view ReportSetupCode = {};
    std::int16_t RelationshipKind = kKept;
    std::int16_t NodeFileType = kKept;
    std::string_view CustomizationMode = {};
    // The person editor: the main window is busy until it closes.
    bool SetsProgramBusy = false;
};

// Every item that acts.
const std::vector<MenuCommand>& MainMenuCommands();
// The command of an item that acts, or nullptr.
const MenuCommand* FindMenuCommand(std::string_view array, std::int16_t index);
// Whether what a Program, Window or Command item starts is registered; true for Handled items
// (the window decides those), false for None.
bool MenuCommandAvailable(const MenuCommand& command);
// Sets the item's codes and starts its program, window or command. Does nothing for Handled and
// None items, or when nothing is registered.
void RunMenuCommand(const MenuCommand& command);

}  // namespace jqv
