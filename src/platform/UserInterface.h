#pragma once
// Everything the logic layer asks of a person or of the desktop goes through this interface.
// The program installs the Qt implementation at start-up; tests install a scripted one.

#include <cstdint>
#include <memory>
#include <string>

namespace jqv {

// A message as the message window shows it.
struct ShownMessage {
    std::string code;  // the code asked for, empty for a literal text
    std::string text;  // the final text, variables substituted, trailing blanks removed
    bool question = false;
};

// The answer the message window leaves: the key code and its character. A window closed in any
// other way than by a key or a click answers Esc (27).
struct MessageAnswer {
    std::int16_t key = 27;
    std::string text = std::string(1, '\x1b');
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a question in a fresh message window and waits (modally) until it is answered.
    virtual MessageAnswer AskQuestion(const ShownMessage& message) = 0;
    // Shows a notice that asks nothing. It stays until the next message replaces it or the
    // message window is unloaded.
    virtual void ShowNotice(const ShownMessage& message) = 0;
    // Unloads the message window when it is open.
    virtual void UnloadMessageWindow() = 0;
    virtual bool MessageWindowOpen() const = 0;

    // The platform's own message box with an OK button (used where no message is loaded yet).
    virtual void PlatformMessageBox(const std::string& text) = 0;
    // The shell's open-document call; false when it could not be opened.
    virtual bool OpenDocument(const std::string& target) = 0;
    virtual void Beep() = 0;
    // Repaints the main window and the open windows.
    virtual void RefreshOpenForms() = 0;
};

// The installed interface. Until one is installed, a silent one answers every question with Esc.
UserInterface& ui();
void InstallUserInterface(std::unique_ptr<UserInterface> userInterface);
// Takes the installed interface back out (tests that keep their own).
std::unique_ptr<UserInterface> TakeUserInterface();

}  // namespace jqv
