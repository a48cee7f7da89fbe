#pragma once
// The program's user interface: the message window frmJQVWMsg over the Qt platform services.

#include <QPointer>

#include "core/forms/frmJQVWMsg.h"
#include "platform/qt/QtUserInterface.h"

namespace jqv {

class DesktopUserInterface : public QtUserInterface {
public:
    DesktopUserInterface() = default;
    ~DesktopUserInterface() override;

    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override;
    bool MessageWindowOpen() const override;

    // The open message window, or nullptr (for tests).
    frmJQVWMsg* MessageWindow() const { return window_.data(); }

private:
    QPointer<frmJQVWMsg> window_;
};

}  // namespace jqv
