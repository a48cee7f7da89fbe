/*
 * Carries the current setup between the edit window's fields and the shared state, and adds,
 * deletes and marks setups there. One setup is held in several places: CurrentSetup and
 * FileNameTable are the working copy, while SetupRecords, SetupListKeys and SetupFileNames keep it
 * by slot. StoreSetupFields brings the slot copies in line with the working copy, and adding a
 * setup ends by going through it. Slots count from 1 and are chained through SetupListLinks, which
 * EditListEntry changes; CurrentSetupIndex tells which slot the working copy belongs to.
 */
#include "utilities/FamilySetupEditing.h"

#include "core/EntryList.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilySetups.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SetupFolders.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::string_view kNameExistsText = "Setup Name Already Exists...";
constexpr std::string_view kOnlySetupText = "Cannot Delete the Only Setup...";
constexpr std::string_view kTooLongCode = "XXXXM093";
// In the order of file boxes 0 to 3, because AddFamilySetup uses the box number as the index.
constexpr std::array<std::string_view, 4> kDatasetExtensions = {".NAM", ".ADR", ".OTH", ".NDX"};

// Pointers into the shared state, in the same order as the setup's Folders, so that one index
// serves both in StoreSetupFields.
std::array<std::string*, kSetupPathBoxes> PathGlobals() {
    FamilySetupState& fs = state().Setups;
    return {&fs.FamilyFilePath, &fs.WorkFilePath, &fs.TransferFilePath, &fs.ReportFilePath};
}

bool DriveSet(char drive) {
    return drive != ' ' && drive != '\0';
}

int CurrentSlot() {
    return state().ProgramContext.CurrentSetupIndex;
}

// Slot 0 means no setup. The slot must lie within both the records and the keys, as callers index
// the two with it.
bool IsSlot(int slot) {
    const SharedState& s = state();
    return slot > 0 && static_cast<std::size_t>(slot) < s.Setups.SetupRecords.size() &&
           static_cast<std::size_t>(slot) < s.SetupListKeys.size();
}

int FilesPerSetup() {
    return state().Setups.LoadedFdfHeader.FilesPerSetup;
}

// The setup's list key: its name followed by its trimmed description.
std::string ListKey(const FamilySetup& setup) {
    // The name is padded to its full width so that SetupNameExists can cut it from the front of
    // the key again, whatever the description holds.
    return Fit(setup.Name, kSetupNameWidth) + RTrim(setup.Description);
}

// A path box's path that does not fit the 25 characters of its field is refused.
bool PathFits(const std::string& path) {
    if (path.size() <= kSetupFolderPathWidth) return true;
    SharedState& s = state();
    s.MessageVars.MVAR = path;
    s.MessageVars.NVAR[1] = static_cast<std::int32_t>(kSetupFolderPathWidth);
    ShowMessage(kTooLongCode);
    return false;
}

// Copies file-name table slots 1 to F into the slot's setup file names.
void KeepSetupFileNames(int slot) {
    FamilySetupState& fs = state().Setups;
    const int f = FilesPerSetup();
    // Index 0 is unused and slot n ends at index n * F. With F = 4, slot 3 fills indexes 9 to 12
    // and needs 13 elements.
    const std::size_t needed = static_cast<std::size_t>(slot) * f + 1;
    if (fs.SetupFileNames.size() < needed) fs.SetupFileNames.resize(needed);
    // The second bound keeps the reads inside the file-name table when the loaded header gives a
    // larger F.
    for (int j = 1; j <= f && j <= kMaxFilesPerSetup; ++j)
        fs.SetupFileNames[static_cast<std::size_t>(j + f * (slot - 1))] =
            RTrim(fs.FileNameTable[j]);
}

// Gives the setup arrays one more slot and puts it on the free chain.
void GrowSetupList() {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    // The arrays have an unused element 0, so the present size is the number of the new slot: with
    // 5 elements the slot is 5 and the arrays grow to 6.
    const int slot = static_cast<int>(fs.SetupListLinks.size());
    s.SetupListKeys.resize(static_cast<std::size_t>(slot) + 1);
    fs.SetupListLinks.resize(static_cast<std::size_t>(slot) + 1);
    fs.SetupRecords.resize(static_cast<std::size_t>(slot) + 1);
    fs.SetupFileNames.resize(static_cast<std::size_t>(slot) * FilesPerSetup() + 1);
    fs.SetupListLinks[static_cast<std::size_t>(slot)] = ListLink{};
    // AddFamilySetup calls this only when FreeHead is not a usable slot, so no usable free head is
    // replaced.
    s.SetupList.FreeHead = static_cast<std::int16_t>(slot);
}

}  // namespace

int FileBoxSlot(int box) {
    if (box == 12) return 14;
    if (box == 13) return 13;
    return box + 1;
}

// Serves folder texts and dataset names alike. "D:\DATA\" gives drive D and path "\DATA", "D:\"
// gives drive D and an empty path, and a text without a colon leaves the drive blank.
DriveText SplitDriveText(std::string_view text) {
    DriveText split;
    const std::size_t colon = text.find(':');
    std::string path;
    if (colon != std::string_view::npos && !text.empty()) {
        split.Drive = text[0];
        path = std::string(text.substr(colon + 1));
    } else {
        path = std::string(text);
    }
    // The first trim uncovers a backslash that has blanks behind it, and the second removes blanks
    // that stood before that backslash.
    path = RTrim(path);
    if (!path.empty() && path.back() == '\\') path.pop_back();
    split.Path = RTrim(path);
    return split;
}

SetupWindowFields ShownSetupFields() {
    const FamilySetupState& fs = state().Setups;
    SetupWindowFields fields;
    fields.Description = RTrim(fs.CurrentSetup.Description);
    // The folders as the setup stores them: the resolved folder may not fit the box, and a
    // blank folder stays the current directory of its drive.
    for (int i = 0; i < kSetupPathBoxes; ++i) {
        const SetupFolder& folder = fs.CurrentSetup.Folders[static_cast<std::size_t>(i)];
        const std::string path = Trim(folder.Path);
        fields.Paths[i] = DriveSet(folder.Drive) ? std::string(1, folder.Drive) + ":" + path : path;
    }
    for (int box = 0; box < kSetupFileBoxes; ++box) {
        std::string name = Trim(fs.FileNameTable[FileBoxSlot(box)]);
        // Only the four datasets have a drive of their own in the setup; the other boxes show the
        // table's name as it is.
        if (box < 4) {
            const char drive = fs.CurrentSetup.DatasetDrives[static_cast<std::size_t>(box)];
            if (DriveSet(drive)) name = std::string(1, drive) + ":" + name;
        }
        fields.Files[box] = name;
    }
    return fields;
}

void StoreSetupFields(const SetupWindowFields& fields) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    FamilySetup& setup = fs.CurrentSetup;
    setup.Description = Fit(fields.Description, kSetupDescriptionWidth);
    const auto globals = PathGlobals();
    for (int i = 0; i < kSetupPathBoxes; ++i) {
        const DriveText split = SplitDriveText(fields.Paths[i]);
        // A path that is too long is reported and the old folder kept, while the remaining fields
        // are still taken. The length is tested without the drive and the final backslash.
        if (!PathFits(split.Path)) continue;
        setup.Folders[i].Drive = split.Drive;
        setup.Folders[i].Path = Fit(split.Path, kSetupFolderPathWidth);
        // The folder as the setup's files are opened in it: resolved, with its final "\".
        *globals[i] = SetupFolderPath(setup.Folders[i]);
    }
    for (int box = 0; box < 4; ++box) {
        const DriveText split = SplitDriveText(fields.Files[box]);
        // A dataset name typed without a drive clears the stored drive to a blank.
        setup.DatasetDrives[static_cast<std::size_t>(box)] = split.Drive;
        fs.FileNameTable[FileBoxSlot(box)] = Fit(split.Path, kFileNameWidth);
    }
    for (int box = 4; box < kSetupFileBoxes; ++box)
        fs.FileNameTable[FileBoxSlot(box)] = Fit(Trim(fields.Files[box]), kFileNameWidth);
    const int slot = CurrentSlot();
    // Without a valid slot the working copy has still been changed, but nothing is kept in the
    // setup list.
    if (!IsSlot(slot)) return;
    fs.SetupRecords[static_cast<std::size_t>(slot)] = setup;
    // The key contains the description, so it has to be rebuilt whenever the fields are stored.
    s.SetupListKeys[static_cast<std::size_t>(slot)] = ListKey(setup);
    KeepSetupFileNames(slot);
}

int DefaultSetupSlot() {
    return state().Setups.LoadedFdfHeader.DefaultSetup;
}

void MarkCurrentSetupDefault() {
    state().Setups.LoadedFdfHeader.DefaultSetup = static_cast<std::int16_t>(CurrentSlot());
}

bool SetupNameExists(std::string_view name) {
    // The typed name is cut and put in upper case exactly as AddFamilySetup stores it. With a
    // width of 8, "Johnson-A" and "Johnson-B" both become "JOHNSON-" and so count as one name.
    const std::string key = Fit(UpperAscii(name), kSetupNameWidth);
    const SharedState& s = state();
    for (const int slot : SetupSlotsInListOrder()) {
        if (Fit(s.SetupListKeys[static_cast<std::size_t>(slot)], kSetupNameWidth) == key)
            return true;
    }
    return false;
}

bool AddFamilySetup(std::string_view typed) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    ListDescriptor& list = s.SetupList;
    const int current = CurrentSlot();
    // The list takes a new entry from its free chain, so there must be a free slot before the edit
    // below.
    if (!IsSlot(list.FreeHead)) GrowSetupList();
    list.Current = static_cast<std::int16_t>(current);
    EditListEntry(ListEdit::Add, list, fs.SetupListLinks);
    if (s.LastStatus == 0 && AnsweredEsc()) return false;
    // On entry Current was the setup to add after; now it is the slot the new entry was given.
    const int slot = list.Current;
    if (!IsSlot(slot)) return false;

    const std::string name = Fit(UpperAscii(typed), kSetupNameWidth);
    FamilySetup setup = fs.CurrentSetup;
    setup.Name = name;
    setup.Description = std::string(kSetupDescriptionWidth, ' ');
    // Switched before the fields are stored, because StoreSetupFields writes into whatever slot is
    // current.
    s.ProgramContext.CurrentSetupIndex = static_cast<std::int16_t>(slot);
    ++fs.LoadedFdfHeader.SetupCount;
    fs.CurrentSetup = setup;
    fs.SetupRecords[static_cast<std::size_t>(slot)] = setup;
    s.SetupListKeys[static_cast<std::size_t>(slot)] = Fit(name, kSetupNameWidth);

    // The dataset names come from the 8-character name, so that they stay four files.
    SetupWindowFields fields = ShownSetupFields();
    fields.Description.clear();
    // These names carry no drive, so storing them also blanks the dataset drives copied from the
    // former setup. SMITH gets SMITH.NAM, SMITH.ADR, SMITH.OTH and SMITH.NDX; the other ten boxes
    // keep the former setup's names.
    for (int box = 0; box < 4; ++box)
        fields.Files[box] = RTrim(name) + std::string(kDatasetExtensions[box]);
    StoreSetupFields(fields);
    s.LastStatus = -1;
    return true;
}

// The test for an existing name is made here, since AddFamilySetup does not make it. An empty name
// ends the dialogue like Esc does.
bool AskAndAddFamilySetup() {
    for (;;) {
        std::string name;
        GetSETUP(name);
        if (AnsweredEsc()) return false;
        name = Trim(name);
        if (name.empty()) return false;
        if (!SetupNameExists(name)) return AddFamilySetup(name);
        ShowMessage(kNameExistsText);
        if (AnsweredEsc()) return false;
    }
}

bool DeleteCurrentFamilySetup() {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    StartProgramContext("JQVFILE");
    const int current = CurrentSlot();
    // The default is refused first because a deletion ends by selecting the default setup, which
    // must therefore still exist.
    if (current == DefaultSetupSlot()) {
        ShowMessage("FILEM002");
        s.AnswerKey = kEscKey;
        return false;
    }
    if (SetupSlotsInListOrder().size() <= 1) {
        ShowMessage(kOnlySetupText);
        return false;
    }
    s.MessageVars.MVAR = RTrim(fs.CurrentSetup.Name);
    ShowMessage("FILEM004");
    if (!AnsweredYes()) {
        s.AnswerKey = kEscKey;
        return false;
    }
    s.SetupList.Current = static_cast<std::int16_t>(current);
    EditListEntry(ListEdit::Delete, s.SetupList, fs.SetupListLinks);
    if (fs.LoadedFdfHeader.SetupCount > 0) --fs.LoadedFdfHeader.SetupCount;
    // The freed slot must not remain current while the default setup is being selected.
    s.ProgramContext.CurrentSetupIndex = 0;
    SelectFamilySetup("DEFAULT");
    return true;
}

}  // namespace jqv
