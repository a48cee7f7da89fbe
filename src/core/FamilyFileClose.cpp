#include "core/FamilyFileClose.h"

#include <utility>

#include "core/SharedState.h"
#include "platform/Channels.h"

namespace jqv {

namespace {

std::function<void()>& FamilyFileCloser() {
    static std::function<void()> closer;
    return closer;
}

}  // namespace

void InstallFamilyFileCloser(std::function<void()> closer) {
    FamilyFileCloser() = std::move(closer);
}

void CloseFamilyFileAndAll() {
    if (FamilyFileCloser()) FamilyFileCloser()();
    CloseAllChannels();
    // With every channel closed the family file is closed too, closer installed or not.
    state().FamilyFileOpen = 0;
}

}  // namespace jqv
