/*
 * Builds a family definition file from the setups in memory and puts it on disk.
 * SaveFamilyDefinitionFile first takes a snapshot through FamilySetupsForSaving, then asks for the
 * file name, closes the family files, writes, and reloads what it wrote. The snapshot has to come
 * first because the later steps close and reload the state it is read from. LastStatus is 0 on the
 * ways out before the reload, except when the dialog itself ends with another status.
 */
#include "utilities/FamilyDefinitionSave.h"

#include <algorithm>

#include "core/DefinitionFileOpen.h"
#include "core/FamilyFileClose.h"
#include "core/FamilySetups.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr int kChannel = kFamilyDefinitionChannel;
constexpr std::int16_t kWrittenFilesPerSetup = 4;
constexpr std::string_view kTemporaryExtension = ".FD$";
constexpr std::string_view kBackupExtension = ".FD~";

// "NAME.FDF" becomes "NAME.FD$". A name without a dot is kept whole and the extension added. The
// last dot is taken, which is the name's own because the caller refuses names with a path in them.
std::string WithExtension(const std::string& fileName, std::string_view extension) {
    return fileName.substr(0, fileName.rfind('.')) + std::string(extension);
}

// The slots of the list sorted by setup name.
std::vector<int> SlotsByName() {
    const SharedState& s = state();
    std::vector<int> slots = SetupSlotsInListOrder();
    // Names are compared at their stored width, and the stable sort leaves setups of equal name in
    // list order.
    std::stable_sort(slots.begin(), slots.end(), [&s](int a, int b) {
        return Fit(s.SetupListKeys[static_cast<std::size_t>(a)], kSetupNameWidth) <
               Fit(s.SetupListKeys[static_cast<std::size_t>(b)], kSetupNameWidth);
    });
    return slots;
}

std::vector<std::string> SetupNames(int slot) {
    const FamilySetupState& fs = state().Setups;
    const int f = fs.LoadedFdfHeader.FilesPerSetup;
    std::vector<std::string> names;
    for (int j = 1; j <= kWrittenFilesPerSetup; ++j) {
        // The names lie in one list counted from 1, with f of them to a slot: for f = 4, slot 3
        // has 9 to 12.
        const std::size_t index = static_cast<std::size_t>(j + f * (slot - 1));
        // When the loaded file had fewer than four names to a setup, the rest are written blank.
        // With f = 2, reading on at j = 3 would give the first name of the next slot.
        const bool stored = j <= f && index < fs.SetupFileNames.size();
        names.push_back(Fit(stored ? fs.SetupFileNames[index] : std::string(), kFileNameWidth));
    }
    return names;
}

// Writes the bytes to the temporary file and puts it in the place of the old file, which is
// kept aside until the new one is in place.
void WriteInPlace(const std::string& target, const std::string& bytes) {
    const std::string temporary = WithExtension(target, kTemporaryExtension);
    // Clears away a temporary file left by an earlier save.
    DeleteIfPresent(temporary);
    try {
        OpenChannel(kChannel, temporary, OpenMode::BinaryNew);
        WriteBytes(kChannel, 1, bytes);
        // The file is closed before it is renamed, so that its bytes are written out and no
        // channel holds it.
        CloseChannel(kChannel);
        ReplaceFileWith(temporary, target, WithExtension(target, kBackupExtension));
    } catch (const RunTimeError&) {
        CloseChannel(kChannel);
        // A failure to delete the temporary file is dropped here, so that the rethrow below hands
        // on the error that stopped the write.
        try {
            DeleteIfPresent(temporary);
        } catch (const RunTimeError&) {
        }
        throw;
    }
}

}  // namespace

FamilyDefinitionContents FamilySetupsForSaving() {
    const SharedState& s = state();
    const FamilySetupState& fs = s.Setups;
    FamilyDefinitionContents contents;
    FdfHeader& header = contents.Header;
    header.Tag = std::string(kFdfTag);
    header.Version = kFdfVersion;
    header.FilesPerSetup = kWrittenFilesPerSetup;
    header.OtherFileEntries = static_cast<std::int16_t>(kMaxFilesPerSetup - kWrittenFilesPerSetup);
    // Stands when the loaded default slot is not among the setups in the list.
    header.DefaultSetup = 1;
    for (int slot = 1; slot <= kMaxFilesPerSetup; ++slot) {
        contents.FileEntries.push_back({Fit(fs.FileNameKeys[slot], kFileKeyWidth),
                                        Fit(fs.FileNameKinds[slot], kFileKindWidth),
                                        Fit(fs.FileNameTable[slot], kFileNameWidth)});
    }
    for (const int slot : SlotsByName()) {
        contents.Setups.push_back(fs.SetupRecords[static_cast<std::size_t>(slot)]);
        contents.SetupFileNames.push_back(SetupNames(slot));
        // The default is stored as a position in the sorted list, not as a slot. If slot 3 sorts
        // second, the size is 2 after its record is added, and 2 is the new default.
        if (slot == fs.LoadedFdfHeader.DefaultSetup)
            header.DefaultSetup = static_cast<std::int16_t>(contents.Setups.size());
    }
    header.SetupCount = static_cast<std::int16_t>(contents.Setups.size());
    return contents;
}

void SaveFamilyDefinitionFile() {
    SharedState& s = state();
    s.LastStatus = 0;
    const std::string currentName = s.Setups.CurrentSetup.Name;
    const FamilyDefinitionContents contents = FamilySetupsForSaving();

    LocateFile("FDF", "FILE");
    if (s.LastStatus != -1) return;
    // The dialog left -1 here, which must not be taken for a finished save if one of the returns
    // below is reached.
    s.LastStatus = 0;
    CloseFamilyFileAndAll();
    const std::string target = FamilyDefinitionFileName();
    s.MessageVars.FILENAME = target;
    // Only a bare file name is accepted at this point; a separator or drive colon in it is
    // reported as a bad name.
    if (target.find_first_of("\\/:") != std::string::npos) {
        ShowFileErrorMessage("XXXXM030", err::kBadFileName, 0, kDefinitionFileErrorText);
        return;
    }
    if (FileExists(target)) {
        ShowMessage("XXXXM002");
        if (!AnsweredYes()) return;
    }
    try {
        WriteInPlace(target, BuildFamilyDefinitionFile(contents));
    } catch (const RunTimeError& e) {
        s.MessageVars.FILENAME = target;
        ShowFileErrorMessage("XXXXM030", e.Number(), e.Line(), kDefinitionFileErrorText);
        s.LastStatus = 0;
        return;
    }
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    // The setup is found again by name because sorting may have given it another slot.
    if (s.LastStatus == -1) SelectFamilySetup(currentName);
}

}  // namespace jqv
