#pragma once
// Editing the in-memory family setups as the family file setup window does: taking its fields
// from and into the current setup, the default mark, adding and deleting setups.

#include <array>
#include <string>
#include <string_view>

namespace jqv {

constexpr int kSetupPathBoxes = 4;
constexpr int kSetupFileBoxes = 14;

// What the window shows of one setup: the description, the four folder texts ("D:\PATH\") and
// the fourteen file boxes (boxes 0 to 3 the datasets, "D:NAME.NAM" when the drive is set).
struct SetupWindowFields {
    std::string Description;
    std::array<std::string, kSetupPathBoxes> Paths;
    std::array<std::string, kSetupFileBoxes> Files;
};

// The file-name table slot of file box i: boxes 0 to 11 are slots 1 to 12, box 12 is the report
// file (slot 14) and box 13 the Tiny Tafel file (slot 13).
int FileBoxSlot(int box);

// A "drive:path" text split: the first character is the drive when a colon follows somewhere,
// the rest after the colon the path; one trailing "\" and trailing blanks are removed.
struct DriveText {
    char Drive = ' ';
    std::string Path;
};
DriveText SplitDriveText(std::string_view text);

// The window's fields for the current setup.
SetupWindowFields ShownSetupFields();

// Takes the fields into the current setup, its list slot, its key and the file-name table.
void StoreSetupFields(const SetupWindowFields& fields);

// The slot of the default setup (the loaded header's default).
int DefaultSetupSlot();
// Makes the current setup the default.
void MarkCurrentSetupDefault();

// The 8-character setup name an entered name stands for, and whether a setup has it.
bool SetupNameExists(std::string_view name);

// Adds a setup named name (cut to 8) after the current one, as a copy of it with an empty
// description and the dataset names NAME.NAM, .ADR, .OTH and .NDX built from the 8-character
// name. It becomes current. False (AnswerKey 27) when the list cannot take it.
bool AddFamilySetup(std::string_view name);

// The Add button's dialogue: asks a name until it is new (Esc stops), then adds it.
bool AskAndAddFamilySetup();

// The Delete button: refuses the default setup (FILEM002) and the only setup, asks FILEM004,
// unlinks the current setup and selects the default. False when nothing was deleted.
bool DeleteCurrentFamilySetup();

}  // namespace jqv
