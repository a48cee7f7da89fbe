#pragma once
// The Qt implementation of the user interface: a small message window that waits for one key,
// the platform message box, the desktop's open-document call, the beep and repainting.

#include <QPointer>

#include "platform/UserInterface.h"

class QDialog;

namespace jqv {

class QtUserInterface : public UserInterface {
  public:
    QtUserInterface();
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override;
    bool MessageWindowOpen() const override;

    void PlatformMessageBox(const std::string& text) override;
    bool OpenDocument(const std::string& target) override;
    void Beep() override;
    void RefreshOpenForms() override;

  private:
    QPointer<QDialog> notice_;
};

}  // namespace jqv
