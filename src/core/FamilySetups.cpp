#include "core/FamilySetups.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "core/DefinitionFileOpen.h"
#include "core/EntryList.h"
#include "core/FamilyDefinitionFile.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SetupFolders.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr int kChannel = kFamilyDefinitionChannel;
constexpr std::string_view kExtension = ".FDF";
constexpr std::string_view kFallbackFdfName = "JQVFILES";
constexpr std::string_view kDefaultSelection = "DEFAULT";
constexpr std::size_t kNameWidth = 8;
// The built-in setup's list gets spare slots for the setup window to fill.
constexpr int kBuiltInSlots = 6;
// The line reported with a file error of the load.
constexpr int kLoadLine = 7;

// A name for opening: one that would leave the current directory is a bad file name.
bool OpensHere(const std::string& name) {
    return name.find_first_of("\\/:") == std::string::npos;
}

// The name for opening; a bad one is reported (error 52).
bool FdfFileName(std::string& name) {
    name = FamilyDefinitionFileName();
    if (OpensHere(name)) return true;
    state().MessageVars.FILENAME = name;
    ShowFileErrorMessage("XXXXM030", err::kBadFileName, 0, kDefinitionFileErrorText);
    return false;
}

bool IsModeWord(DefinitionFileMode mode) {
    return mode == DefinitionFileMode::Init || mode == DefinitionFileMode::Read ||
           mode == DefinitionFileMode::Write || mode == DefinitionFileMode::New;
}

// The family definition file of that name: its header goes into header; versions 0 and 1 are
// read, a later one is refused.
DefinitionFileKind FdfKind(const std::string& name, FdfHeader& header) {
    DefinitionFileKind kind =
        DecodedHeaderKind(name, kFdfTag, kFdfHeaderSize, header, &DecodeFdfHeader);
    kind.versionMessage = "XXXXM037";
    kind.highestVersion = kFdfVersion;
    kind.askUnknownVersion = false;
    return kind;
}

void PresetSetupList() {
    ListDescriptor& list = state().SetupList;
    list.Name = "FSETUPS";
    list.EntryLength = static_cast<std::int16_t>(kSetupNameWidth + kSetupDescriptionWidth);
    list.LoadedLength = list.EntryLength;
    list.KeyLabel = "KEY";
    list.KeyStart = 1;
    list.KeyLength = static_cast<std::int16_t>(kSetupNameWidth);
}

// Gives the setup arrays `slots` empty slots.
void SizeSetupArrays(int slots, int filesPerSetup) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    s.SetupListKeys.assign(static_cast<std::size_t>(slots) + 1, std::string());
    fs.SetupListLinks.assign(static_cast<std::size_t>(slots) + 1, ListLink{});
    fs.SetupRecords.assign(static_cast<std::size_t>(slots) + 1, FamilySetup{});
    fs.SetupFileNames.assign(static_cast<std::size_t>(slots) * filesPerSetup + 1, std::string());
}

std::string SetupKey(const FamilySetup& setup) {
    return Fit(setup.Name, kSetupNameWidth) + Fit(setup.Description, kSetupDescriptionWidth);
}

void PutSetup(int slot, const FamilySetup& setup, const std::vector<std::string>& names) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    s.SetupListKeys[slot] = SetupKey(setup);
    fs.SetupRecords[slot] = setup;
    const std::size_t f = names.size();
    for (std::size_t j = 0; j < f; ++j)
        fs.SetupFileNames[1 + j + f * (slot - 1)] = RTrim(names[j]);
}

// The file entries override the names of the file-name table by key; unknown keys are skipped.
void ApplyFileEntries(const std::vector<FdfFileEntry>& entries) {
    FamilySetupState& fs = state().Setups;
    for (const FdfFileEntry& entry : entries) {
        for (int slot = 1; slot < kFileNameSlots; ++slot) {
            if (Fit(fs.FileNameKeys[slot], kFileKeyWidth) == entry.Key) {
                fs.FileNameTable[slot] = Fit(entry.FileName, kFileNameWidth);
                break;
            }
        }
    }
}

// Puts a loaded file in place of the setup list: slots 1 to S in file order, no free slot.
void InstallSetups(const FamilyDefinitionContents& contents) {
    SharedState& s = state();
    const FdfHeader& h = contents.Header;
    ApplyFileEntries(contents.FileEntries);
    PresetSetupList();
    SizeSetupArrays(h.SetupCount, h.FilesPerSetup);
    InitFreeChain(s.Setups.SetupListLinks, 1, h.SetupCount);
    for (int n = 1; n <= h.SetupCount; ++n)
        PutSetup(n, contents.Setups[n - 1], contents.SetupFileNames[n - 1]);
    ListDescriptor& list = s.SetupList;
    list.Head = h.SetupCount > 0 ? 1 : 0;
    list.Tail = h.SetupCount;
    list.Count = h.SetupCount;
    list.FreeHead = 0;
    list.Current = 0;
    s.Setups.LoadedFdfHeader = h;
    s.ProgramContext.CurrentSetupIndex = 0;
}

// "INIT": reads the whole file, whose header has been checked, then selects the default setup.
bool LoadOpenFile(const FdfHeader& header) {
    FamilyDefinitionContents contents;
    try {
        const std::int64_t length = FdfContentLength(header);
        if (length > ChannelLength(kChannel)) throw RunTimeError(err::kInputPastEndOfFile);
        contents =
            ParseFamilyDefinitionFile(ReadBytes(kChannel, 1, static_cast<std::size_t>(length)));
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), kLoadLine, kDefinitionFileErrorText);
        return false;
    }
    CloseChannel(kChannel);
    InstallSetups(contents);
    SelectFamilySetup(kDefaultSelection);
    return state().LastStatus == -1;
}

bool OpenWithMode(ModeWord<DefinitionFileMode> mode) {
    SharedState& s = state();
    if (!IsModeWord(mode.Mode)) return false;
    if (!mode.Quiet) {
        LocateFile("FDF", "FILE");
        if (s.LastStatus != -1) return false;
        s.LastStatus = 0;
    }
    std::string name;
    if (!FdfFileName(name)) return false;
    FdfHeader header;
    if (OpenDefinitionFile(FdfKind(name, header), mode.Mode) != DefinitionFileOpened::Open)
        return false;
    return !mode.Is(DefinitionFileMode::Init) || LoadOpenFile(header);
}

// The slot whose key begins with the 8-character name, walking the list from its head; 0 when
// none has it.
int FindSetup(const std::string& name) {
    for (const int slot : SetupSlotsInListOrder()) {
        if (Fit(state().SetupListKeys[static_cast<std::size_t>(slot)], kNameWidth) == name)
            return slot;
    }
    return 0;
}

void MakeCurrent(int slot) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    s.ProgramContext.CurrentSetupIndex = static_cast<std::int16_t>(slot);
    fs.CurrentSetup = fs.SetupRecords[slot];
    const int f = fs.LoadedFdfHeader.FilesPerSetup;
    for (int j = 1; j <= f && j <= kMaxFilesPerSetup; ++j) {
        const std::size_t index = static_cast<std::size_t>(j + f * (slot - 1));
        const std::string name = index < fs.SetupFileNames.size() ? fs.SetupFileNames[index] : "";
        fs.FileNameTable[j] = Fit(name, kFileNameWidth);
    }
    const auto& folders = fs.CurrentSetup.Folders;
    fs.FamilyFilePath = SetupFolderPath(folders[kFamilyFolder]);
    fs.WorkFilePath = SetupFolderPath(folders[kWorkFolder]);
    fs.TransferFilePath = SetupFolderPath(folders[kTransferFolder]);
    fs.ReportFilePath = SetupFolderPath(folders[kReportFolder]);
}

enum class Probe { Loaded, Failed, Foreign, Missing };

// Start-up's one look at FdfName's file: opened without a message and, when it is a family
// definition file this program reads, loaded (a damaged body is reported).
Probe LoadAtStartup() {
    SharedState& s = state();
    const std::string name = FamilyDefinitionFileName();
    if (!OpensHere(name)) return Probe::Missing;
    FdfHeader header;
    switch (OpenDefinitionFile(Silent(FdfKind(name, header)), DefinitionFileMode::Init)) {
        case DefinitionFileOpened::Open:
            break;
        case DefinitionFileOpened::Refused:
            CloseFamilyFileAndAll();
            return Probe::Foreign;
        default:
            CloseFamilyFileAndAll();
            return Probe::Missing;
    }
    if (!LoadOpenFile(header)) {
        CloseFamilyFileAndAll();
        return Probe::Failed;
    }
    s.ProgramContext.SavedFdfName = s.Configuration.FdfName;
    return Probe::Loaded;
}

// The built-in setup list: the one setup "DEFAULT" on the file names of the FILES section, with
// free slots behind it.
void UseBuiltInSetup() {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    FdfHeader& h = fs.LoadedFdfHeader;
    h = FdfHeader{"XXX", 255, 4, 10, 1, 1, 0};

    FamilySetup builtIn;
    builtIn.Name = Fit(kDefaultSelection, kSetupNameWidth);
    builtIn.Description = Fit("JQV Default Values", kSetupDescriptionWidth);

    PresetSetupList();
    SizeSetupArrays(kBuiltInSlots, h.FilesPerSetup);
    std::vector<ListLink>& links = fs.SetupListLinks;
    InitFreeChain(links, 1, kBuiltInSlots);
    links[1] = ListLink{};
    links[2].Previous = 0;
    std::vector<std::string> names;
    for (int j = 1; j <= h.FilesPerSetup; ++j)
        names.push_back(fs.FileNameTable[j]);
    PutSetup(1, builtIn, names);
    fs.CurrentSetup = builtIn;

    ListDescriptor& list = s.SetupList;
    list.Head = 1;
    list.Tail = 1;
    list.FreeHead = 2;
    list.Count = 1;
    list.Current = 0;
    s.ProgramContext.CurrentSetupIndex = 1;
    s.LastStatus = -1;
}

}  // namespace

std::string FamilyDefinitionFileName() {
    return RTrim(Fit(state().Configuration.FdfName, kNameWidth)) + std::string(kExtension);
}

void OpenFamilyDefinitionFile(ModeWord<DefinitionFileMode> mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (OpenWithMode(mode)) {
        s.LastStatus = -1;
        s.ProgramContext.SavedFdfName = s.Configuration.FdfName;
    } else {
        s.LastStatus = 0;
        CloseFamilyFileAndAll();
    }
}

std::vector<int> SetupSlotsInListOrder() {
    const SharedState& s = state();
    const std::vector<ListLink>& links = s.Setups.SetupListLinks;
    const int size = static_cast<int>(std::min(s.SetupListKeys.size(), links.size()));
    std::vector<int> slots;
    int slot = s.SetupList.Head;
    for (int steps = 0; slot > 0 && slot < size && steps < size; ++steps) {
        slots.push_back(slot);
        slot = links[static_cast<std::size_t>(slot)].Next;
    }
    return slots;
}

void SelectFamilySetup(std::string_view name) {
    SharedState& s = state();
    FamilySetupState& fs = s.Setups;
    s.LastStatus = 0;
    s.MessageVars.MVAR = std::string(name);
    int slot = 0;
    if (RTrim(name) != kDefaultSelection) {
        slot = FindSetup(Fit(name, kNameWidth));
        if (slot == 0) {
            ShowMessage("XXXXM027");
            return;
        }
        if (slot == s.ProgramContext.CurrentSetupIndex) {
            s.LastStatus = -1;
            return;
        }
    } else {
        // In memory the default is a list slot; one that is not in the list (out of range, or
        // freed by a delete) gives way to the list's first setup.
        FdfHeader& h = fs.LoadedFdfHeader;
        const std::vector<int> slots = SetupSlotsInListOrder();
        if (std::find(slots.begin(), slots.end(), h.DefaultSetup) == slots.end())
            h.DefaultSetup = static_cast<std::int16_t>(slots.empty() ? 1 : slots.front());
        slot = h.DefaultSetup;
        // A file without setups has nothing to select.
        if (slot >= static_cast<int>(fs.SetupRecords.size()) ||
            slot >= static_cast<int>(s.SetupListKeys.size())) {
            ShowMessage("XXXXM027");
            return;
        }
    }
    MakeCurrent(slot);
    s.LastStatus = -1;
    CloseFamilyFileAndAll();
}

void LoadStartupFamilySetups() {
    SharedState& s = state();
    s.LastStatus = 0;
    PresetSetupList();
    std::string& fdfName = s.Configuration.FdfName;
    std::string& savedName = s.ProgramContext.SavedFdfName;
    std::set<std::string> tried;
    for (;;) {
        const std::string name = Fit(fdfName, kNameWidth);
        // A name tried once is not tried again.
        const Probe probe = tried.insert(name).second ? LoadAtStartup() : Probe::Missing;
        if (probe == Probe::Loaded) {
            s.LastStatus = -1;
            return;
        }
        // A file that fails to load leaves no usable list, and a foreign file is not used: the
        // built-in setup takes over.
        if (probe != Probe::Missing) {
            UseBuiltInSetup();
            return;
        }
        if (name != Fit(savedName, kNameWidth)) {
            fdfName = savedName;
        } else if (name == kFallbackFdfName) {
            UseBuiltInSetup();
            return;
        } else {
            fdfName = std::string(kFallbackFdfName);
            savedName = std::string(kFallbackFdfName);
        }
    }
}

}  // namespace jqv
