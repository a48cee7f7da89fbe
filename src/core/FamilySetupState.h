#pragma once
// The family setups: the loaded family definition file, the setup list's parallel arrays, the
// current setup with its four folders, and the file-name table of the current setup.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EntryList.h"

namespace jqv {

// The 14-byte head of the family definition file.
struct FdfHeader {
    std::string Tag;  // 3 characters, "FDF"
    std::uint8_t Version = 0;
    std::int16_t FilesPerSetup = 0;     // F
    std::int16_t OtherFileEntries = 0;  // E
    std::int16_t SetupCount = 0;        // S
    // On disk the 1-based position of the default setup in the file; in memory its list slot.
    std::int16_t DefaultSetup = 0;
    std::int16_t FileSize = 0;
};

// One entry of the file's file-name table (21 bytes on disk).
struct FdfFileEntry {
    std::string Key;       // 8 characters, matched against FileNameKeys
    std::string Kind;      // 1 character
    std::string FileName;  // 12 characters
};

// One of a setup's four folders: a drive byte (an upper-case letter, anything else for none) and
// a 25-character path text.
struct SetupFolder {
    char Drive = '\0';
    std::string Path = std::string(25, ' ');
};

enum SetupFolderIndex { kFamilyFolder = 0, kWorkFolder, kTransferFolder, kReportFolder };

// One family setup (150 bytes on disk, 146 in version 0 without the last two fields).
struct FamilySetup {
    std::string Name = std::string(8, ' ');
    std::string Description = std::string(30, ' ');
    std::array<SetupFolder, 4> Folders{};              // family, work, transfer, report
    std::string DatasetDrives = std::string(4, '\0');  // name, address, misc dataset, index file
    std::int16_t BasePersonId = 0;
    std::int16_t RelativeCount = 0;
};

// The number of slots of the file-name table (0 to 14) and the widths of its texts.
constexpr int kFileNameSlots = 15;
constexpr std::size_t kFileKeyWidth = 8;
constexpr std::size_t kFileKindWidth = 1;
constexpr std::size_t kFileNameWidth = 12;

struct FamilySetupState {
    FdfHeader LoadedFdfHeader;
    // Parallel to SharedState::SetupListKeys, 1-based by list slot.
    std::vector<ListLink> SetupListLinks{ListLink{}};
    std::vector<FamilySetup> SetupRecords{FamilySetup{}};
    // F names per slot without trailing blanks: name j of slot n is entry j + F * (n - 1).
    std::vector<std::string> SetupFileNames{""};
    FamilySetup CurrentSetup;

    // The file-name table by slot (1-3 the datasets, 4 the index file, 5-14 work, transfer and
    // report files), filled from the init data file's FILES section; slots 1 to F follow the
    // current setup.
    std::array<std::string, kFileNameSlots> FileNameKeys;
    std::array<std::string, kFileNameSlots> FileNameKinds;
    std::array<std::string, kFileNameSlots> FileNameTable;

    // The current setup's folders, each ending in "\" once a setup is selected.
    std::string FamilyFilePath;
    std::string WorkFilePath;
    std::string TransferFilePath;
    std::string ReportFilePath;

    FamilySetupState() {
        FileNameKeys.fill(std::string(kFileKeyWidth, ' '));
        FileNameKinds.fill(std::string(kFileKindWidth, ' '));
        FileNameTable.fill(std::string(kFileNameWidth, ' '));
    }
};

}  // namespace jqv
