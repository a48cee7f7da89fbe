#pragma once
// Everything the logic layer asks of a person or of the desktop goes through this interface.
// The program installs the Qt implementation at start-up; tests install a scripted one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"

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
    std::int16_t key = keys::Escape;
    std::string text = std::string(1, '\x1b');
};

// How the Get Data dialog was left: the key (13 accepted, 27 cancelled) and the status it leaves
// (-1 after Enter, OK or a double click, 0 after Esc or the close box; some clicks leave it as it
// was).
struct GetDataAnswer {
    std::int16_t key = keys::Escape;
    std::int16_t status = 0;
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
    // The busy (hourglass) pointer while busy is true, the normal pointer again after. Without
    // windows nothing shows.
    virtual void SetBusyPointer(bool busy) { (void)busy; }

    // The Get Data dialog. Each call shows one question modally and hands back what the boxes
    // hold. Without a dialog, every question is cancelled and the values stay as they are.
    // A setup name.
    virtual GetDataAnswer GetSETUP(std::string& xname);
    // A base person id, shown in and read back (0 when empty), also after a cancel. The prompt
    // stands over the box; an empty one keeps the chart's "Enter Base Record Id for the Chart:".
    virtual GetDataAnswer GetBRID(std::int16_t& x, const std::string& prompt);
    // A range of person ids, 0 for an empty box.
    virtual GetDataAnswer GetIDRange(std::int16_t& id1, std::int16_t& id2);
    // The first year and the number of decades, as texts.
    virtual GetDataAnswer GetDECADES(std::string& bgndecd, std::string& numdecd);
    // The first and last year of a time line; eyr 0 offers the current year, byr 0 the year
    // 200 before it.
    virtual GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr);
    // The header lines of a GEDCOM export (entries 1 to 8 of hlit) or of a Tiny Tafel file
    // (entries 1 to 10). showOnly shows them without waiting and leaves the dialog up. When the
    // dialog is closed by its close box, hlit is left as it was.
    virtual GetDataAnswer GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly);
    virtual GetDataAnswer GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly);
    // Takes down a header left shown by showOnly; nothing when none is up.
    virtual void UnloadGetData() {}

    // The person picker, for the windows below the editing windows (the Get Data dialog):
    // shows the names modally and leaves the id of the person chosen in id. False when it was
    // cancelled (id unchanged); without a picker, every pick is cancelled.
    virtual bool SelectPersonName(std::int16_t& id);
};

// Nobody there to answer: every question is answered with Esc, no document opens and everything
// else is ignored. It stands in until the program installs its windows; an interface that only
// answers questions by rule (a fuzz target, a test fixture) overrides AskQuestion.
class SilentUserInterface : public UserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override;
    bool MessageWindowOpen() const override;
    void PlatformMessageBox(const std::string& text) override;
    bool OpenDocument(const std::string& target) override;
    void Beep() override;
    void RefreshOpenForms() override;
};

// The installed interface. Until one is installed, a silent one answers every question with Esc.
UserInterface& ui();
void InstallUserInterface(std::unique_ptr<UserInterface> userInterface);
// Takes the installed interface back out (tests that keep their own).
std::unique_ptr<UserInterface> TakeUserInterface();

}  // namespace jqv
