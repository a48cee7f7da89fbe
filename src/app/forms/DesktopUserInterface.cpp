#include "app/forms/DesktopUserInterface.h"

#include <QCoreApplication>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWFile.h"
#include "entry/forms/frmJQVWList.h"

namespace jqv {

DesktopUserInterface::DesktopUserInterface() {
    // Every choice of a file or folder that the logic layer asks for goes through the dialog.
    InstallLocateDialog(&frmJQVWFile::LOCATE);
}

DesktopUserInterface::~DesktopUserInterface() {
    InstallLocateDialog({});
    UnloadMessageWindow();
    delete getData_.data();
}

MessageAnswer DesktopUserInterface::AskQuestion(const ShownMessage& message) {
    // A question always gets a fresh window, shown modally until it is answered.
    UnloadMessageWindow();
    window_ = new frmJQVWMsg;
    window_->SetMessageText(message.text);
    window_->exec();
    const MessageAnswer answer = window_ ? window_->Answer() : MessageAnswer{};
    UnloadMessageWindow();
    return answer;
}

void DesktopUserInterface::ShowNotice(const ShownMessage& message) {
    if (window_ && !window_->isVisible()) UnloadMessageWindow();
    if (!window_) window_ = new frmJQVWMsg;
    window_->SetMessageText(message.text);
    window_->show();
    window_->raise();
    // Paint it now: the work the notice announces usually follows at once.
    window_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DesktopUserInterface::UnloadMessageWindow() {
    delete window_.data();
    window_.clear();
}

bool DesktopUserInterface::MessageWindowOpen() const {
    return window_ && window_->isVisible();
}

frmJQVWMsgD* DesktopUserInterface::GetDataWindow() const {
    return getData_ && getData_->Loaded() ? getData_.data() : nullptr;
}

frmJQVWMsgD& DesktopUserInterface::LoadGetDataWindow() {
    DropUnloadedGetDataWindow();
    if (!getData_) getData_ = new frmJQVWMsgD;
    return *getData_;
}

void DesktopUserInterface::DropUnloadedGetDataWindow() {
    if (getData_ && !getData_->Loaded()) {
        delete getData_.data();
        getData_.clear();
    }
}

GetDataAnswer DesktopUserInterface::GetSETUP(std::string& xname) {
    const GetDataAnswer answer = LoadGetDataWindow().GetSETUP(xname);
    DropUnloadedGetDataWindow();
    return answer;
}

GetDataAnswer DesktopUserInterface::GetBRID(std::int16_t& x, const std::string& prompt) {
    const GetDataAnswer answer = LoadGetDataWindow().GetBRID(x, prompt);
    DropUnloadedGetDataWindow();
    return answer;
}

GetDataAnswer DesktopUserInterface::GetIDRange(std::int16_t& id1, std::int16_t& id2) {
    const GetDataAnswer answer = LoadGetDataWindow().GetIDRange(id1, id2);
    DropUnloadedGetDataWindow();
    return answer;
}

GetDataAnswer DesktopUserInterface::GetDECADES(std::string& bgndecd, std::string& numdecd) {
    const GetDataAnswer answer = LoadGetDataWindow().GetDECADES(bgndecd, numdecd);
    DropUnloadedGetDataWindow();
    return answer;
}

GetDataAnswer DesktopUserInterface::GetTLYears(std::int16_t& byr, std::int16_t& eyr) {
    const GetDataAnswer answer = LoadGetDataWindow().GetTLYears(byr, eyr);
    DropUnloadedGetDataWindow();
    return answer;
}

GetDataAnswer DesktopUserInterface::GetGCHdrInfo(std::vector<std::string>& hlit, bool showOnly) {
    const GetDataAnswer answer = LoadGetDataWindow().GetGCHdrInfo(hlit, showOnly);
    DropUnloadedGetDataWindow();
    return answer;
}

GetDataAnswer DesktopUserInterface::GetTTHdrInfo(std::vector<std::string>& hlit, bool showOnly) {
    const GetDataAnswer answer = LoadGetDataWindow().GetTTHdrInfo(hlit, showOnly);
    DropUnloadedGetDataWindow();
    return answer;
}

void DesktopUserInterface::UnloadGetData() {
    delete getData_.data();
    getData_.clear();
}

bool DesktopUserInterface::SelectPersonName(std::int16_t& id) {
    std::int16_t chosen = id;
    frmJQVWList::Load().SelectName(chosen);
    if (AnsweredEsc()) return false;
    id = chosen;
    return true;
}

}  // namespace jqv
