#include "core/InitDataFile.h"

#include <string>
#include <vector>

#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace jqv {

namespace {

// Reads the section directory from channel #5. The directory is kept only when it reads whole,
// and every position is checked against the file's size.
void ReadDirectory() {
    const std::int64_t fileLength = ChannelLength(kInitChannel);
    const std::int16_t count = ParseInt16(InputItem(kInitChannel));
    // Each entry needs at least a name, a comma, a digit and a line end.
    if (count < 0 || count > fileLength / 4) throw RunTimeError(err::kInputPastEndOfFile);

    InitDirectory directory;
    directory.InitSectionCount = count;
    directory.InitSectionNames.resize(count + 1);
    directory.InitSectionPositions.resize(count + 1);
    for (int i = 1; i <= count; ++i) {
        directory.InitSectionNames[i] = RTrim(InputItem(kInitChannel));
        const std::int16_t position = ParseInt16(InputItem(kInitChannel));
        if (position < 1 || position > fileLength) throw RunTimeError(err::kBadRecordNumber);
        directory.InitSectionPositions[i] = position;
    }
    state().InitData = std::move(directory);
}

// Positions channel #5 at the named section; false when the directory does not name it.
bool SeekSection(std::string_view name) {
    const InitDirectory& d = state().InitData;
    for (int i = d.InitSectionCount; i >= 1; --i) {
        if (d.InitSectionNames[i] == name) {
            SeekChannel(kInitChannel, d.InitSectionPositions[i]);
            return true;
        }
    }
    return false;
}

}  // namespace

void OpenInitSection(std::string_view name) {
    SharedState& s = state();
    CloseFamilyFileAndAll();
    try {
        OpenChannel(kInitChannel, kInitDataFileName, OpenMode::Input);
        if (name == "INIT") {
            ReadDirectory();
            CloseChannel(kInitChannel);
            s.LastStatus = -1;
            return;
        }
        s.LastStatus = 0;
        if (SeekSection(name)) {
            s.LastStatus = -1;
            return;
        }
        s.MessageVars.MVAR = std::string(name);
        ShowMessage("Unable to Locate DATA for [MVAR]...");
    } catch (const RunTimeError&) {
        CloseChannel(kInitChannel);
        ui().PlatformMessageBox("Error Processing File JQVWINIT.DAT...");
        s.LastStatus = 0;
    }
}

void ReadInitCodeSection(std::string_view name,
                         const std::function<void(const std::vector<std::string>& codes)>& take) {
    SharedState& s = state();
    OpenInitSection(name);
    if (s.LastStatus != -1) return;
    try {
        const std::int64_t fileLength = ChannelLength(kInitChannel);
        const std::int16_t count = ParseInt16(InputItem(kInitChannel));
        // Each code needs at least one character and a line end.
        if (count < 0 || count > fileLength / 2) throw RunTimeError(err::kInputPastEndOfFile);
        std::vector<std::string> codes(static_cast<std::size_t>(count) + 1);
        for (int i = 1; i <= count; ++i)
            codes[i] = Fit(InputItem(kInitChannel), 4);
        take(codes);
        s.LastStatus = -1;
    } catch (const RunTimeError&) {
        ui().PlatformMessageBox("Error Processing File JQVWINIT.DAT...");
        s.LastStatus = 0;
    }
    CloseChannel(kInitChannel);
}

}  // namespace jqv
