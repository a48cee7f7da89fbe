/*
 * Keeps three tables that map a name to callable entries, so code can start a program, window or
 * command knowing only its text key. Registration fills a table and replaces an entry with the
 * same key. The run, show, open, enable and unload functions look the key up first and report
 * through their result when there is nothing to call. Tables are read and written without a lock.
 */
#include "core/ProgramRegistry.h"

#include <map>

#include "core/ProgramRunScope.h"
#include "core/SharedState.h"

namespace jqv {

namespace {

// Built on the first call, so a registration made during static initialisation finds the table
// ready. The std::less<> comparator lets find take a string_view without building a string.
std::map<std::string, ProgramEntry, std::less<>>& Programs() {
    static std::map<std::string, ProgramEntry, std::less<>> programs;
    return programs;
}

std::map<std::string, WindowEntry, std::less<>>& Windows() {
    static std::map<std::string, WindowEntry, std::less<>> windows;
    return windows;
}

std::map<std::string, Command, std::less<>>& Commands() {
    static std::map<std::string, Command, std::less<>> commands;
    return commands;
}

}  // namespace

void RegisterProgram(std::string_view programCode, ProgramEntry entry) {
    Programs().insert_or_assign(std::string(programCode), std::move(entry));
}

// An entry registered with an empty function counts as missing. The pointer stays valid while
// other programs are added, but not after ClearRegistry.
const ProgramEntry* FindProgram(std::string_view programCode) {
    const auto it = Programs().find(programCode);
    return it == Programs().end() || !it->second ? nullptr : &it->second;
}

bool RunProgram(std::string_view programCode, ProgramPhase phase) {
    const ProgramEntry* entry = FindProgram(programCode);
    if (entry == nullptr) return false;
    // A program's phase starts with no key pending: an Esc another window left behind (a
    // Cancel, the children window's Return) answers none of its questions.
    state().AnswerKey = 13;
    // Named so that it lives until the phase has returned or thrown.
    const ProgramRunScope run;
    (*entry)(phase);
    return true;
}

void RegisterWindow(std::string_view name, WindowEntry entry) {
    Windows().insert_or_assign(std::string(name), std::move(entry));
}

// The entry may lack some functions, so callers test the one they need before calling it.
const WindowEntry* FindWindow(std::string_view name) {
    const auto it = Windows().find(name);
    return it == Windows().end() ? nullptr : &it->second;
}

bool ShowWindow(std::string_view name) {
    const WindowEntry* entry = FindWindow(name);
    if (entry == nullptr || !entry->Show) return false;
    entry->Show();
    return true;
}

bool OpenWindow(std::string_view name, const WindowRequest& request) {
    const WindowEntry* entry = FindWindow(name);
    if (entry == nullptr || !entry->Open) return false;
    entry->Open(request);
    return true;
}

bool WindowOpens(std::string_view name) {
    const WindowEntry* entry = FindWindow(name);
    return entry != nullptr && entry->Open;
}

// Nothing to unload counts as success, so false comes only from the window's own Unload.
bool UnloadOpenWindow(std::string_view name) {
    const WindowEntry* entry = FindWindow(name);
    if (entry == nullptr || !entry->Unload) return true;
    // A window without a flag skips this test, and its Unload runs even if it is not loaded.
    if (entry->Flag && !FormIsOpen(*entry->Flag)) return true;
    return entry->Unload();
}

bool EnableWindow(std::string_view name, bool enabled) {
    const WindowEntry* entry = FindWindow(name);
    if (entry == nullptr || !entry->SetEnabled) return false;
    entry->SetEnabled(enabled);
    return true;
}

std::optional<std::string_view> OpenEditorWindow() {
    if (FormIsOpen(forms::Spse)) return "frmJQVWSpse";
    if (FormIsOpen(forms::UPDT)) return "frmJQVWUPDT";
    return std::nullopt;
}

void ForEachWindow(const std::function<void(std::string_view name, const WindowEntry&)>& visit) {
    // A copy, so a window may register or unregister others while it unloads.
    const auto windows = Windows();
    // Goes in name order; a window registered during the walk is not visited.
    for (const auto& [name, entry] : windows)
        visit(name, entry);
}

void RegisterCommand(std::string_view name, Command command) {
    Commands().insert_or_assign(std::string(name), std::move(command));
}

const Command* FindCommand(std::string_view name) {
    const auto it = Commands().find(name);
    return it == Commands().end() || !it->second ? nullptr : &it->second;
}

void ClearRegistry() {
    Programs().clear();
    Windows().clear();
    Commands().clear();
}

}  // namespace jqv
