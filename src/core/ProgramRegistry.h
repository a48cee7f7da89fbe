#pragma once
// The programs and windows the main window starts, registered by the parts that build them. A
// menu item whose program or window is not registered stays disabled.
//
// Programs are keyed by their program code ("RELR", "GDCM", ...) and take a phase word ("INIT",
// "PRINT", "PROCESS"). Windows are keyed by their name ("frmJQVWFFDF", ...): Show loads and
// shows the window, Unload unloads it when it is open and returns false when it refused.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/OpenFormFlags.h"

namespace jqv {

using ProgramEntry = std::function<void(std::string_view phase)>;

struct WindowEntry {
    std::function<void()> Show;
    std::function<bool()> Unload;
    // Where the window records that it is loaded; none for windows without a bit.
    std::optional<FormFlag> Flag;
    // Disables the loaded window while a window that works for it is open (false), and enables
    // it again and gives it the focus (true). None for windows that are never disabled so.
    std::function<void(bool enabled)> SetEnabled = nullptr;
};

void RegisterProgram(std::string_view programCode, ProgramEntry entry);
const ProgramEntry* FindProgram(std::string_view programCode);
// Calls the program's entry; false when none is registered.
bool RunProgram(std::string_view programCode, std::string_view phase);

void RegisterWindow(std::string_view name, WindowEntry entry);
const WindowEntry* FindWindow(std::string_view name);
// Shows the window; false when none is registered.
bool ShowWindow(std::string_view name);
// Enables (and focuses) or disables the window; false when it has no SetEnabled.
bool EnableWindow(std::string_view name, bool enabled);
// The open editor a calculator window stands over: the spouse and family editor, else the person
// editor; none when neither is open.
std::optional<std::string_view> OpenEditorWindow();
// Every registered window, by name.
void ForEachWindow(const std::function<void(std::string_view name, const WindowEntry&)>& visit);

// Operations the menus start that are neither programs nor windows, keyed by name
// ("ConvertAddressFileToLongFormat", "frmJQVWRelW.BUILD"); the argument is the work file kind
// where one is needed.
using Command = std::function<void(std::int16_t argument)>;
void RegisterCommand(std::string_view name, Command command);
const Command* FindCommand(std::string_view name);

// Forgets every registration (for tests).
void ClearRegistry();

}  // namespace jqv
