#pragma once
// The program's user interface: the message window frmJQVWMsg, the Get Data dialog frmJQVWMsgD,
// the path/file dialog frmJQVWFile and the person picker frmJQVWList over the Qt platform
// services.

#include <QPointer>

#include "core/forms/frmJQVWMsg.h"
#include "core/forms/frmJQVWMsgD.h"
#include "platform/qt/QtUserInterface.h"

namespace jqv {

class DesktopUserInterface : public QtUserInterface {
public:
    DesktopUserInterface();
    ~DesktopUserInterface() override;

    MessageAnswer AskQuestion(const ShownMessage& message) override;
    void ShowNotice(const ShownMessage& message) override;
    void UnloadMessageWindow() override;
    bool MessageWindowOpen() const override;

    GetDataAnswer GetSETUP(std::string& xname) override;
    GetDataAnswer GetBRID(std::int16_t& x, const std::string& prompt) override;
    GetDataAnswer GetIDRange(std::int16_t& id1, std::int16_t& id2) override;
    GetDataAnswer GetDECADES(std::string& bgndecd, std::string& numdecd) override;
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr) override;
    GetDataAnswer GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly) override;
    GetDataAnswer GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly) override;
    void UnloadGetData() override;

    bool SelectPersonName(std::int16_t& id) override;

    // The open message window, or nullptr (for tests).
    frmJQVWMsg* MessageWindow() const { return window_.data(); }
    // The loaded Get Data dialog, or nullptr (for tests).
    frmJQVWMsgD* GetDataWindow() const;

private:
    // The Get Data dialog for the next question: the loaded one (a header left on screen), or a
    // freshly loaded one.
    frmJQVWMsgD& LoadGetDataWindow();
    // Unloads the dialog once a question is over (a header shown without waiting stays).
    void DropUnloadedGetDataWindow();

    QPointer<frmJQVWMsg> window_;
    QPointer<frmJQVWMsgD> getData_;
};

}  // namespace jqv
