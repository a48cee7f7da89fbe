#pragma once
// The Qt platform services of the user interface: the platform message box, the desktop's
// open-document call, the beep and repainting. The message window belongs to the program's own
// windows, which complete this class.

#include "platform/UserInterface.h"

namespace jqv {

class QtUserInterface : public UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    void PlatformMessageBox(const std::string& text) override;
    // Hands the address or file to the desktop's opener; false when it could not be opened.
    bool OpenDocument(const std::string& target) override;
    void Beep() override;
    void RefreshOpenForms() override;
    void SetBusyPointer(bool busy) override;
};

}  // namespace jqv
