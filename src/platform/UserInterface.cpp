#include "platform/UserInterface.h"

namespace jqv {

namespace {

std::unique_ptr<UserInterface>& Installed() {
    static std::unique_ptr<UserInterface> installed;
    return installed;
}

}  // namespace

MessageAnswer SilentUserInterface::AskQuestion(const ShownMessage&) {
    return MessageAnswer{};
}
void SilentUserInterface::ShowNotice(const ShownMessage&) {}
void SilentUserInterface::UnloadMessageWindow() {}
bool SilentUserInterface::MessageWindowOpen() const {
    return false;
}
void SilentUserInterface::PlatformMessageBox(const std::string&) {}
bool SilentUserInterface::OpenDocument(const std::string&) {
    return false;
}
void SilentUserInterface::Beep() {}
void SilentUserInterface::RefreshOpenForms() {}

GetDataAnswer UserInterface::GetSETUP(std::string&) {
    return {};
}
GetDataAnswer UserInterface::GetBRID(std::int16_t&, const std::string&) {
    return {};
}
GetDataAnswer UserInterface::GetIDRange(std::int16_t&, std::int16_t&) {
    return {};
}
GetDataAnswer UserInterface::GetDECADES(std::string&, std::string&) {
    return {};
}
GetDataAnswer UserInterface::GetTLYears(std::int16_t&, std::int16_t&) {
    return {};
}
GetDataAnswer UserInterface::GetGCHdrInfo(std::vector<std::string>&, bool) {
    return {};
}
GetDataAnswer UserInterface::GetTTHdrInfo(std::vector<std::string>&, bool) {
    return {};
}
bool UserInterface::SelectPersonName(std::int16_t&) {
    return false;
}

UserInterface& ui() {
    static SilentUserInterface silent;
    if (Installed()) return *Installed();
    return silent;
}

void InstallUserInterface(std::unique_ptr<UserInterface> userInterface) {
    Installed() = std::move(userInterface);
}

std::unique_ptr<UserInterface> TakeUserInterface() {
    return std::move(Installed());
}

}  // namespace jqv
