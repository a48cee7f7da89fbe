#pragma once
// The programs and windows the main window starts, registered by the parts that build them. A
// menu item whose program or window is not registered stays disabled.
//
// Programs are keyed by their program code ("RELR", "GDCM", ...) and run in a ProgramPhase. Windows
// are keyed by their name ("frmJQVWFFDF", ...): Show loads and shows the window, Unload unloads it
// when it is open and returns false when it refused.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/OpenFormFlags.h"
#include "core/ProgramPhase.h"

namespace jqv {

using ProgramEntry = std::function<void(ProgramPhase phase)>;

// What an editor hands a window that it opens for the linked data of its record: the chain head
// (by value: the opened window writes a new head into the owner itself), the owner's kind
// (OwnerKind: 1 person, 3 family, ...) and id, a second id where the window needs one (the
// other parent of the children, the first family of the spouses), the generation level and the
// kind of misc record (7 education to 10 medical).
struct WindowRequest {
    std::int16_t Head = 0;
    std::int16_t OwnerKind = 0;
    std::int16_t OwnerId = 0;
    std::int16_t SecondId = 0;
    std::int16_t Level = 0;
    std::int16_t MiscKind = 0;
};

struct WindowEntry {
    std::function<void()> Show = nullptr;
    std::function<bool()> Unload = nullptr;
    // Where the window records that it is loaded; none for windows without a bit.
    std::optional<FormFlag> Flag = std::nullopt;
    // Disables the loaded window while a window that works for it is open (false), and enables
    // it again and gives it the focus (true). None for windows that are never disabled so.
    std::function<void(bool enabled)> SetEnabled = nullptr;
    // Loads and shows the window for the linked data of an editor's record; none for windows
    // that no editor opens so.
    std::function<void(const WindowRequest&)> Open = nullptr;
};

void RegisterProgram(std::string_view programCode, ProgramEntry entry);
const ProgramEntry* FindProgram(std::string_view programCode);
// Calls the program's entry with AnswerKey 13; false when none is registered.
bool RunProgram(std::string_view programCode, ProgramPhase phase);

void RegisterWindow(std::string_view name, WindowEntry entry);
const WindowEntry* FindWindow(std::string_view name);
// Shows the window; false when none is registered.
bool ShowWindow(std::string_view name);
// Opens the window for an editor's record; false when it has no Open.
bool OpenWindow(std::string_view name, const WindowRequest& request);
// True when the window can be opened so (the buttons that lead to it stay disabled until then).
bool WindowOpens(std::string_view name);
// Unloads the window when it is registered and loaded (its bit is set, or it has none); false
// when it refused to close.
bool UnloadOpenWindow(std::string_view name);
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
