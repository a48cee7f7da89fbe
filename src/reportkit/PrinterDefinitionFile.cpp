#include "reportkit/PrinterDefinitionFile.h"

#include <algorithm>
#include <vector>

#include "core/DefinitionFileOpen.h"
#include "core/FamilySetups.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr int kChannel = kPrinterDefinitionChannel;
constexpr std::size_t kPdfNameWidth = 8;

constexpr std::string_view kReplaceText = "File [FILENAME] already exists...Replace it? (Y/N)";
constexpr std::string_view kSetupNotFoundText = "Printer setup [MVAR] was not found...";

// The file's name without its extension; the temporary file and the backup of a save use it.
std::string BaseName() {
    const SharedState& s = state();
    return s.StartupDirectory + RTrim(Fit(s.Configuration.PdfName, kPdfNameWidth));
}

std::string TemporaryName() {
    return BaseName() + ".PD$";
}

std::string BackupName() {
    return BaseName() + ".PD~";
}

// The setups take slots 1 to n in file order; the list runs through them with no free slot.
void StoreSetups(const PrinterDefinitionContents& contents) {
    ReportState& r = Reports();
    const auto n = static_cast<std::int16_t>(contents.Setups.size());
    r.PrinterSetups.assign(1, PrinterSetup{});
    r.PrinterDeviceNames.assign(1, std::string());
    r.PrinterFontNames.assign(1, std::string());
    for (const PrinterSetupEntry& entry : contents.Setups) {
        r.PrinterSetups.push_back(entry.Setup);
        r.PrinterDeviceNames.push_back(entry.DeviceName);
        r.PrinterFontNames.push_back(entry.FontName);
    }
    r.PrinterSetupLinks.assign(static_cast<std::size_t>(n) + 1, ListLink{});
    InitFreeChain(r.PrinterSetupLinks, 1, n);
    r.PrinterSetupCount = n;

    ListDescriptor& list = r.PrinterSetupList;
    list.Head = 1;
    list.Tail = n;
    list.Count = n;
    list.Current = 1;
    list.FreeHead = 0;

    r.LoadedPdfHeader = contents.Header;
    // A default outside the list would point into the old one: setup 1 serves instead.
    if (r.LoadedPdfHeader.DefaultSetup < 1 || r.LoadedPdfHeader.DefaultSetup > n)
        r.LoadedPdfHeader.DefaultSetup = 1;
}

// The printer definition file: only version 1 is read; bytes receive the whole file. A missing
// file is reported; without "Q" another one can then be chosen in the dialog.
DefinitionFileKind PdfKind(std::string& bytes, bool quiet) {
    DefinitionFileKind kind;
    kind.fileName = PrinterDefinitionFileName();
    kind.tag = std::string(kPdfTag);
    kind.mvar = std::string(kPdfTag);
    kind.tagMessage = "XXXXM033";
    if (!quiet) kind.versionMessage = "XXXXM037";
    kind.headerSize = 0;
    kind.decodeHeader = [&bytes](std::string_view file) {
        bytes = std::string(file);
        // A file too short for a head is no printer definition file; the rest of the head is
        // checked with the body.
        const int version = file.size() > 3 ? Asc(file[3]) : -1;
        return DefinitionHeaderFacts{std::string(file.substr(0, 3)), version};
    };
    kind.lowestVersion = kPdfVersion;
    kind.highestVersion = kPdfVersion;
    kind.askUnknownVersion = false;
    kind.onMissing = [quiet](std::string& fileName, int error) {
        SharedState& s = state();
        if (quiet) {
            ShowFileErrorMessage("XXXXM030", error, 0, kDefinitionFileErrorText);
            return false;
        }
        ShowFileErrorMessage("XXXXM049", error, 0, kDefinitionFileRetryText);
        const std::int16_t key = s.AnswerKey;
        // A notice that asks nothing ends it too.
        if (key == kEscKey || key == 0) return false;
        LocateFile("PDF", "FILE");
        if (s.LastStatus != -1) return false;
        s.LastStatus = 0;
        fileName = PrinterDefinitionFileName();
        return true;
    };
    return kind;
}

// Puts the setups of the file's bytes in place of those in memory; nothing changes unless the
// file reads whole. LastStatus -1 when the default setup is current.
void StoreFileSetups(const std::string& bytes) {
    SharedState& s = state();
    s.LastStatus = 0;
    PrinterDefinitionContents contents;
    try {
        contents = ParsePrinterDefinitionFile(bytes);
        // A file without setups cannot give a current setup.
        if (contents.Setups.empty()) throw RunTimeError(err::kBadRecordNumber);
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), e.Line(), kDefinitionFileErrorText);
        return;
    }
    CloseFamilyFileAndAll();
    StoreSetups(contents);
    SelectPrinterSetup("DEFAULT");
}

void KeepPdfName() {
    SharedState& s = state();
    s.ProgramContext.SavedPdfName = Fit(s.Configuration.PdfName, kPdfNameWidth);
}

// Mode "NEW": the replace question for an existing file, then a fresh temporary file.
bool OpenTemporaryFile(bool exists) {
    if (exists) {
        ShowMessageOrLiteral("XXXXM002", kReplaceText);
        if (!AnsweredYes()) return false;
    }
    try {
        DeleteIfPresent(TemporaryName());
        OpenChannel(kChannel, TemporaryName(), OpenMode::Binary);
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), e.Line(), kDefinitionFileErrorText);
        return false;
    }
    return true;
}

// The slots of the list in list order, sorted by name as the setup window lists them.
std::vector<std::int16_t> SlotsByName() {
    const ReportState& r = Reports();
    std::vector<std::int16_t> slots;
    const auto size = static_cast<std::int16_t>(r.PrinterSetupLinks.size());
    int guard = size;
    for (std::int16_t slot = r.PrinterSetupList.Head;
         slot > 0 && slot < size && static_cast<std::size_t>(slot) < r.PrinterSetups.size() &&
         guard-- > 0;
         slot = r.PrinterSetupLinks[slot].Next)
        slots.push_back(slot);
    std::stable_sort(slots.begin(), slots.end(), [&r](std::int16_t a, std::int16_t b) {
        return UpperAscii(r.PrinterSetups[a].SetupName) < UpperAscii(r.PrinterSetups[b].SetupName);
    });
    return slots;
}

std::string NameAt(const std::vector<std::string>& names, std::int16_t slot) {
    return static_cast<std::size_t>(slot) < names.size() ? names[slot] : std::string();
}

// The file's bytes for the list: the default's position in the written order, 1 when the
// default slot is not among them.
std::string FileBytes(const std::vector<std::int16_t>& slots, std::int16_t defaultSlot) {
    const ReportState& r = Reports();
    std::vector<PrinterSetupEntry> entries;
    std::int16_t defaultSetup = 1;
    for (std::int16_t slot : slots) {
        entries.push_back({r.PrinterSetups[slot], NameAt(r.PrinterDeviceNames, slot),
                           NameAt(r.PrinterFontNames, slot)});
        if (slot == defaultSlot) defaultSetup = static_cast<std::int16_t>(entries.size());
    }
    return BuildPrinterDefinitionFile(entries, defaultSetup);
}

std::int16_t FindSetupSlot(std::string_view name) {
    const ReportState& r = Reports();
    const std::string key = Fit(name, kPrinterSetupNameWidth);
    const auto size =
        static_cast<std::int16_t>(std::min(r.PrinterSetupLinks.size(), r.PrinterSetups.size()));
    int guard = size;
    for (std::int16_t slot = r.PrinterSetupList.Head; slot > 0 && slot < size && guard-- > 0;
         slot = r.PrinterSetupLinks[slot].Next) {
        if (r.PrinterSetups[slot].SetupName == key) return slot;
    }
    return 0;
}

}  // namespace

std::string PrinterDefinitionFileName() {
    return BaseName() + ".PDF";
}

void OpenPrinterDefinitionFile(ModeWord<DefinitionFileMode> mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    const bool quiet = mode.Quiet;
    if (!mode.Is(DefinitionFileMode::Init) && !mode.Is(DefinitionFileMode::New)) {
        CloseFamilyFileAndAll();
        return;
    }
    if (!quiet) {
        LocateFile("PDF", "FILE");
        const bool chosen = s.LastStatus == -1;
        s.LastStatus = 0;
        if (!chosen) {
            CloseFamilyFileAndAll();
            return;
        }
    }
    if (mode.Is(DefinitionFileMode::New)) {
        const std::string name = PrinterDefinitionFileName();
        s.MessageVars.FILENAME = name;
        if (OpenTemporaryFile(FileExists(name))) s.LastStatus = -1;
    } else {
        std::string bytes;
        if (OpenDefinitionFile(PdfKind(bytes, quiet), DefinitionFileMode::Init) ==
            DefinitionFileOpened::Open)
            StoreFileSetups(bytes);
    }
    if (s.LastStatus == -1) {
        KeepPdfName();
    } else {
        CloseFamilyFileAndAll();
    }
}

DefinitionFileOpened LoadPrinterDefinitionFileAtStartup() {
    SharedState& s = state();
    s.LastStatus = 0;
    if (RTrim(Fit(s.Configuration.PdfName, kPdfNameWidth)).empty())
        return DefinitionFileOpened::Missing;
    std::string bytes;
    const DefinitionFileOpened opened =
        OpenDefinitionFile(Silent(PdfKind(bytes, true)), DefinitionFileMode::Init);
    if (opened == DefinitionFileOpened::Open) StoreFileSetups(bytes);
    if (s.LastStatus == -1) {
        KeepPdfName();
    } else {
        CloseFamilyFileAndAll();
    }
    return opened;
}

void SelectPrinterSetup(std::string_view name) {
    SharedState& s = state();
    ReportState& r = Reports();
    s.LastStatus = 0;
    s.FoundFlag = 0;
    s.MessageVars.MVAR = std::string(name);
    const std::int16_t slot =
        name == "DEFAULT" ? r.LoadedPdfHeader.DefaultSetup : FindSetupSlot(name);
    if (MakePrinterSetupCurrent(slot)) {
        s.LastStatus = -1;
        return;
    }
    ShowMessageOrLiteral("XXXXM026", kSetupNotFoundText);
}

bool MakePrinterSetupCurrent(std::int16_t slot) {
    SharedState& s = state();
    ReportState& r = Reports();
    if (slot <= 0 || static_cast<std::size_t>(slot) >= r.PrinterSetups.size()) return false;
    // Copies: a watcher may end its watching while it is told.
    const PrinterSetupWatcher watcher = r.SetupWatcher;
    if (watcher.BeforeSwitch) watcher.BeforeSwitch();
    s.ProgramContext.CurrentPrinterIndex = slot;
    r.CurrentPrinterSetup = r.PrinterSetups[slot];
    if (watcher.AfterSwitch) watcher.AfterSwitch();
    return true;
}

void WatchPrinterSetupSwitches(PrinterSetupWatcher watcher) {
    Reports().SetupWatcher = std::move(watcher);
}

std::int16_t FindPrinterSetupSlot(std::string_view name) {
    return FindSetupSlot(name);
}

std::vector<std::int16_t> PrinterSetupSlotsByName() {
    return SlotsByName();
}

void WritePrinterDefinitionFile() {
    SharedState& s = state();
    ReportState& r = Reports();
    const std::int16_t defaultSlot = r.LoadedPdfHeader.DefaultSetup;
    const std::string currentName = r.CurrentPrinterSetup.SetupName;
    const std::vector<std::int16_t> slots = SlotsByName();

    OpenPrinterDefinitionFile(DefinitionFileMode::New);
    if (s.LastStatus != -1) return;
    const std::string target = PrinterDefinitionFileName();
    try {
        WriteBytes(kChannel, 1, FileBytes(slots, defaultSlot));
        CloseFamilyFileAndAll();
        ReplaceFileWith(TemporaryName(), target, BackupName());
    } catch (const RunTimeError& e) {
        CloseFamilyFileAndAll();
        try {
            DeleteIfPresent(TemporaryName());
        } catch (const RunTimeError&) {
        }
        s.MessageVars.FILENAME = target;
        ShowFileErrorMessage("XXXXM030", e.Number(), e.Line(), kDefinitionFileErrorText);
        s.LastStatus = 0;
        return;
    }
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    if (s.LastStatus == -1) SelectPrinterSetup(currentName);
}

}  // namespace jqv
