#include "platform/UserInterface.h"

namespace jqv {

namespace {

// Used until the program installs its windows: nobody is there to answer, so every question is
// answered with Esc and everything else is ignored.
class SilentUserInterface : public UserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return MessageAnswer{}; }
    void ShowNotice(const ShownMessage&) override {}
    void UnloadMessageWindow() override {}
    bool MessageWindowOpen() const override { return false; }
    void PlatformMessageBox(const std::string&) override {}
    bool OpenDocument(const std::string&) override { return false; }
    void Beep() override {}
    void RefreshOpenForms() override {}
};

std::unique_ptr<UserInterface>& Installed() {
    static std::unique_ptr<UserInterface> installed;
    return installed;
}

}  // namespace

GetDataAnswer UserInterface::GetSETUP(std::string&) {
    return {};
}
GetDataAnswer UserInterface::GetBRID(std::int16_t&) {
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
