#include "entry/forms/PathFileKinds.h"

#include <array>

#include "core/FamilySetupState.h"
#include "core/MessageFacility.h"
#include "core/SetupFolders.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// The widths the chosen names and folders are stored in.
constexpr std::size_t kDefinitionNameWidth = 8;
constexpr std::size_t kReportNameWidth = 14;
constexpr std::size_t kSetupFolderWidth = 25;

constexpr std::string_view kTooLongMessage = "XXXXM093";
constexpr std::string_view kNotInFolderMessage = "XXXXM094";
constexpr std::string_view kFolderTooDeepMessage = "XXXXM095";

enum class Base { None, Report, Work, Transfer, Family, Startup };
// Where the kind's name comes from and goes to.
enum class Name {
    None,        // the path kinds: no name
    Slot,        // a slot of the file-name table, offered and stored
    OfferSlot,   // a slot of the file-name table, offered only
    ReportName,  // the report output's file name
    FdfName,     // the Configuration's FdfName
    PdfName,     // the Configuration's PdfName
};
// Slot numbers that depend on the call.
constexpr int kRelativeSlot = -1;      // 4 + work-file kind
constexpr int kRelationshipSlot = -2;  // RelationshipKind + 4, 7 when that is below 5

struct KindRow {
    std::string_view word;
    std::string_view caption;
    Base base;
    Name name;
    int slot;
    int setupFolder;  // the CurrentSetup folder OK stores, -1 none
    Base path;        // the path global a path kind stores
    std::string_view extension;
};

constexpr std::array<KindRow, 15> kKinds{{
    {"REPORT", "Report File", Base::Report, Name::ReportName, 0, kReportFolder, Base::None, "TXT"},
    {"RELATIVE", "", Base::Work, Name::Slot, kRelativeSlot, kWorkFolder, Base::None, "WRK"},
    {"SELECT", "Select Work File", Base::Work, Name::Slot, 10, kWorkFolder, Base::None, "SEL"},
    {"NODEWORK", "Node Work File", Base::Work, Name::Slot, 8, kWorkFolder, Base::None, "WRK"},
    {"RELWORK", "Relationship Work File", Base::Work, Name::OfferSlot, kRelationshipSlot, -1,
     Base::None, "WRK"},
    {"GEDCOM", "GEDCOM File", Base::Transfer, Name::Slot, 11, kTransferFolder, Base::None, "GED"},
    {"MAILMERG", "MailMerge File", Base::Transfer, Name::Slot, 12, kTransferFolder, Base::None,
     "CSV"},
    {"FDF", "Family Definition File", Base::Startup, Name::FdfName, 0, -1, Base::None, "FDF"},
    {"PDF", "Printer Definition File", Base::Startup, Name::PdfName, 0, -1, Base::None, "PDF"},
    {"INDEX", "Index File", Base::Family, Name::Slot, 4, -1, Base::None, "NDX"},
    {"RPTREF", "Report Reference File", Base::Work, Name::OfferSlot, 9, -1, Base::None, "REF"},
    {"FAMFPATH", "Family File Path", Base::Family, Name::None, 0, -1, Base::Family, "NAM"},
    {"WRKFPATH", "Work File Path", Base::Work, Name::None, 0, -1, Base::Work, "WRK"},
    {"TRNFPATH", "Transfer File Path", Base::Transfer, Name::None, 0, -1, Base::Transfer, "GED"},
    {"RPTFPATH", "Report File Path", Base::Report, Name::None, 0, -1, Base::Report, "TXT"},
}};

const KindRow* RowOf(std::string_view word) {
    for (const KindRow& row : kKinds) {
        if (row.word == word) return &row;
    }
    return nullptr;
}

std::string* PathGlobal(Base base) {
    FamilySetupState& setups = state().Setups;
    switch (base) {
        case Base::Report:
            return &setups.ReportFilePath;
        case Base::Work:
            return &setups.WorkFilePath;
        case Base::Transfer:
            return &setups.TransferFilePath;
        case Base::Family:
            return &setups.FamilyFilePath;
        default:
            return nullptr;
    }
}

std::string BaseFolderOf(Base base) {
    if (base == Base::Startup) return state().StartupDirectory;
    const std::string* path = PathGlobal(base);
    return path ? *path : std::string();
}

// The file-name table slot of a kind for this call, 0 for none.
int SlotOf(const KindRow& row, std::int16_t workFileKind) {
    if (row.slot == kRelativeSlot) return 4 + workFileKind;
    if (row.slot == kRelationshipSlot) {
        const int slot = state().MainWindow.RelationshipKind + 4;
        return slot < 5 ? 7 : slot;
    }
    return row.slot;
}

std::string SlotName(int slot) {
    const auto& table = state().Setups.FileNameTable;
    return slot >= 1 && slot < static_cast<int>(table.size()) ? table[slot] : std::string();
}

std::string DefaultNameOf(const KindRow& row, std::int16_t workFileKind) {
    switch (row.name) {
        case Name::Slot:
        case Name::OfferSlot:
            return SlotName(SlotOf(row, workFileKind));
        case Name::ReportName:
            return state().ReportOutput.OutputFileName;
        case Name::FdfName:
            return state().Configuration.FdfName;
        case Name::PdfName:
            return state().Configuration.PdfName;
        default:
            return "";
    }
}

std::string CutAtDot(std::string_view name) {
    return std::string(name.substr(0, name.find('.')));
}

// The folder a choice stores in the setup: relative inside the run-time folder, else from its
// drive's root.
SetupFolder StoredFolderOf(const PathFileChoice& choice) {
    return StoredSetupFolder(choice.Folder);
}

bool Refuse(std::string_view what, std::size_t width) {
    state().MessageVars.MVAR = std::string(what);
    state().MessageVars.NVAR[1] = static_cast<std::int32_t>(width);
    ShowMessage(kTooLongMessage);
    return false;
}

// The width a kind's chosen name is stored in, 0 when it stores none.
std::size_t NameWidth(const KindRow& row) {
    switch (row.name) {
        case Name::Slot:
            return kFileNameWidth;
        case Name::ReportName:
            return kReportNameWidth;
        default:
            return 0;
    }
}

bool LeavesFolder(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos ||
           name.find("..") != std::string_view::npos;
}

}  // namespace

PathFileKind LookUpPathFileKind(std::string_view xType) {
    PathFileKind kind;
    std::string_view word = xType;
    if (word == "ANCESTOR" || word == "DESCENDANT" || word == "RELATIVE") {
        kind.WorkFileKind = word == "ANCESTOR" ? 1 : word == "DESCENDANT" ? 2 : 3;
        kind.Caption = word == "ANCESTOR"     ? "Ancestor Work File"
                       : word == "DESCENDANT" ? "Descendant Work File"
                                              : "Relative Work File";
        word = "RELATIVE";
    }
    kind.Kind = std::string(word);
    const KindRow* row = RowOf(word);
    if (!row) return kind;
    if (kind.Caption.empty()) kind.Caption = std::string(row->caption);
    kind.BaseFolder = BaseFolderOf(row->base);
    kind.DefaultName = DefaultNameOf(*row, kind.WorkFileKind);
    kind.Extension = std::string(row->extension);
    // The definition files carry their extension as the tag of their header.
    if (row->name == Name::FdfName || row->name == Name::PdfName) kind.FileTag = kind.Extension;
    return kind;
}

LocateMode LocateModeOf(std::string_view OPT) {
    if (OPT == "PATH") return LocateMode::Path;
    if (OPT == "FILE") return LocateMode::File;
    return LocateMode::Full;
}

std::string OfferedFileName(const PathFileKind& kind) {
    return RTrim(CutAtDot(kind.DefaultName)) + "." + kind.Extension;
}

std::string ChosenPath(LocateMode mode, const PathFileChoice& choice) {
    if (mode == LocateMode::Path) return choice.Folder;
    std::string path = choice.Folder;
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + choice.FileName;
}

bool ChoiceFits(const PathFileKind& kind, LocateMode mode, const PathFileChoice& choice) {
    const std::string name = RTrim(choice.FileName);
    if (mode == LocateMode::File && LeavesFolder(name)) {
        state().MessageVars.MVAR = name;
        ShowMessage(kNotInFolderMessage);
        return false;
    }
    // The whole path is stored nowhere but in [FILENAME], for the messages: it may be longer.
    const KindRow* row = RowOf(kind.Kind);
    if (!row) return true;
    if (const std::size_t width = NameWidth(*row); width > 0 && name.size() > width)
        return Refuse(name, width);
    if ((row->name == Name::FdfName || row->name == Name::PdfName) &&
        CutAtDot(name).size() > kDefinitionNameWidth)
        return Refuse(CutAtDot(name), kDefinitionNameWidth);
    // The setup folders are 25 characters wide; the path kinds end up in them too. A folder
    // inside the run-time folder always fits, as it is stored relative to it.
    if ((row->setupFolder >= 0 || row->path != Base::None) &&
        StoredFolderOf(choice).Path.size() > kSetupFolderWidth) {
        state().MessageVars.FILENAME = RTrim(choice.Folder);
        state().MessageVars.NVAR[1] = static_cast<std::int32_t>(kSetupFolderWidth);
        ShowMessage(kFolderTooDeepMessage);
        return false;
    }
    return true;
}

namespace {

// The name part of a choice into the kind's place.
void StoreName(const KindRow& row, const PathFileKind& kind, const std::string& name) {
    SharedState& s = state();
    switch (row.name) {
        case Name::Slot:
            s.Setups.FileNameTable[SlotOf(row, kind.WorkFileKind)] = Fit(name, kFileNameWidth);
            break;
        case Name::ReportName:
            s.ReportOutput.OutputFileName = Fit(name, kReportNameWidth);
            break;
        case Name::FdfName:
            s.Configuration.FdfName = Fit(CutAtDot(name), kDefinitionNameWidth);
            break;
        case Name::PdfName:
            s.Configuration.PdfName = Fit(CutAtDot(name), kDefinitionNameWidth);
            break;
        default:
            break;
    }
}

}  // namespace

void StoreChosenName(const PathFileKind& kind, std::string_view name) {
    const std::string plain = RTrim(name);
    state().MessageVars.FILENAME = kind.BaseFolder + plain;
    if (const KindRow* row = RowOf(kind.Kind)) StoreName(*row, kind, plain);
}

void StorePathFileChoice(const PathFileKind& kind, LocateMode mode, const PathFileChoice& choice) {
    SharedState& s = state();
    s.MessageVars.FILENAME = ChosenPath(mode, choice);
    const KindRow* row = RowOf(kind.Kind);
    if (!row) return;
    StoreName(*row, kind, RTrim(choice.FileName));
    if (row->setupFolder >= 0) {
        SetupFolder& folder = s.Setups.CurrentSetup.Folders[row->setupFolder];
        const SetupFolder stored = StoredFolderOf(choice);
        folder.Drive = stored.Drive;
        folder.Path = Fit(stored.Path, kSetupFolderWidth);
        *PathGlobal(row->base) = SetupFolderPath(folder);
    }
    // The setup window's path box takes the folder as the setup will store it, without the final
    // backslash of a folder below a root.
    if (row->path != Base::None) {
        std::string text = UpperAscii(SetupFolderText(StoredFolderOf(choice)));
        if (text.size() > 3 && text.back() == '\\') text.pop_back();
        *PathGlobal(row->path) = text;
    }
}

}  // namespace jqv
