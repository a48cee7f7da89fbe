/*
 * Closes all channels, then zeroes the shared family-file state to match.
 */
#include "reportkit/FileClosing.h"

#include "core/SharedState.h"
#include "platform/Channels.h"

namespace jqv {

void CloseEveryFile() {
    CloseAllChannels();
    state().Store.FamilyFileOpen = 0;
}

}  // namespace jqv
