#include "utilities/ValidationWorkFiles.h"

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {}  // namespace

std::string ValidationWorkFilePath(std::string_view name) {
    return state().Setups.WorkFilePath + std::string(name);
}

void CreateValidationWorkFile(int channel, std::string_view name) {
    const std::string path = ValidationWorkFilePath(name);
    if (FileExists(path)) DeleteFile(path);
    state().MessageVars.FILENAME = path;
    CloseChannel(channel);
    OpenChannel(channel, path, OpenMode::BinaryNew);
    // A work file takes a small write per record: held in memory, they go out in large pieces.
    HoldChannelWrites(channel);
}

void DeleteValidationWorkFile(int channel, std::string_view name) {
    try {
        CloseChannel(channel);
        const std::string path = ValidationWorkFilePath(name);
        if (FileExists(path)) DeleteFile(path);
    } catch (const RunTimeError&) {
        // A work file that cannot be removed is replaced by the next run.
    }
}

}  // namespace jqv
