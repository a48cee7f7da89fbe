#include "store/FamilyFile.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "store/DatasetCreation.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kLowByte = 0xFF;

std::function<void()>& ReportOutputCloser() {
    static std::function<void()> closer;
    return closer;
}

// Closes every channel; a file that fails to close (its last bytes may be lost) is reported.
void CloseEveryFile() {
    try {
        CloseAllChannels();
    } catch (const RunTimeError& e) {
        ReportRecordError(1, e);
    }
}

// The NEW pass of "INIT": every question of the three datasets first, then the writes, so a
// refusal leaves all old datasets as they were.
void MakeNewFamilyFile() {
    CloseEveryFile();
    state().LastStatus = 0;
    const Dataset datasets[] = {Dataset::Name, Dataset::Address, Dataset::Misc};
    CreationPlan plans[3];
    for (int i = 0; i < 3; ++i) {
        if (!PlanCreation(datasets[i], false, plans[i])) return;
    }
    for (int i = 0; i < 3; ++i) {
        CreateDataset(datasets[i], plans[i]);
        if (i == 0) TakeLongPlaceNamesFromHeader();
        if (state().LastStatus != -1) return;
    }
}

bool AnyHeaderMarked() {
    const StoreState& store = Store();
    return CarriesChangeMark(store.NameHeader.Version) ||
           CarriesChangeMark(store.AddressHeader.Version) ||
           CarriesChangeMark(store.MiscHeader.Version);
}

// Stamps today's date into a marked header, clears the mark and writes the header.
template <typename Header>
void StampHeader(Header& header, const TodayStamp& today, int slot, void (*write)()) {
    if (!CarriesChangeMark(header.Version)) return;
    header.LastUpdateYear = today.Year;
    header.LastUpdateMonthDay = today.MonthDay;
    header.Version = static_cast<std::int16_t>(header.Version & kLowByte);
    try {
        write();
    } catch (const RunTimeError& e) {
        ReportRecordError(slot, e);
    }
}

}  // namespace

TodayStamp Today() {
    const ClockReading now = Now();
    return TodayStamp{static_cast<std::int16_t>(now.year),
                      static_cast<std::int16_t>(now.month * 100 + now.day),
                      static_cast<std::int16_t>(now.hour * 100 + now.minute)};
}

std::string DatasetPath(int slot) {
    const FamilySetupState& where = state().Setups;
    if (slot < 0 || slot >= static_cast<int>(where.FileNameTable.size())) return "";
    const std::string name = RTrim(where.FileNameTable[static_cast<std::size_t>(slot)]);
    // The setup's drive fields are those of slots 1 to 4.
    const std::string& drives = where.CurrentSetup.DatasetDrives;
    const auto field = static_cast<std::size_t>(slot - 1);
    const char drive = slot >= 1 && field < drives.size() ? drives[field] : ' ';
    const std::string& family = where.FamilyFilePath;
    const bool familyHasDrive = family.size() >= 2 && family[1] == ':';
    if (drive >= 'A' && drive <= 'Z' && !(familyHasDrive && UpperAscii(family[0]) == drive))
        return std::string{drive, ':'} + name;
    return RTrim(family + name);
}

std::string PutDatasetPath(int slot) {
    std::string path = DatasetPath(slot);
    state().MessageVars.FILENAME = path;
    return path;
}

void WriteNameHeader() {
    WriteBytes(kNameChannel, 1, EncodeNameHeader(Store().NameHeader));
}

void WriteAddressHeader() {
    WriteBytes(kAddressChannel, 1, EncodeDatasetHeader(Store().AddressHeader));
}

void WriteMiscHeader() {
    WriteBytes(kMiscChannel, 1, EncodeDatasetHeader(Store().MiscHeader));
}

void OpenFamilyFile(ModeWord<FamilyFileMode> mode) {
    SharedState& s = state();
    if (state().FamilyFileOpen != 0) CloseFamilyFile();

    // The datasets open as the family file does; a validating open writes.
    const bool validating = mode.Is(FamilyFileMode::Validate);
    const ModeWord<FamilyFileMode> datasetMode(validating ? FamilyFileMode::Write : mode.Mode,
                                               mode.Quiet);

    OpenNameDataset(datasetMode);
    if (s.LastStatus == -1) OpenAddressDataset(datasetMode);
    if (s.LastStatus == -1) OpenMiscDataset(datasetMode);
    if (s.LastStatus == -1 && mode.Is(FamilyFileMode::Init)) MakeNewFamilyFile();

    state().FamilyFileOpen = s.LastStatus == -1 ? -1 : 0;
    Store().FamilyFileChanged = 0;
    // A program's run shows each kind of damage once however often it opens the file.
    if (s.RunResult.ProgramRuns == 0) s.RunResult.ChainDamageShown = 0;
    if (state().FamilyFileOpen == 0) {
        CloseEveryFile();
        return;
    }
    if (!validating && AnyHeaderMarked()) ShowMessage("XXXXM073");
}

void InstallReportOutputCloser(std::function<void()> closer) {
    ReportOutputCloser() = std::move(closer);
}

void CloseFamilyFile() {
    if (ReportOutputCloser()) ReportOutputCloser()();
    StoreState& store = Store();
    if (state().FamilyFileOpen != 0 && store.FamilyFileChanged != 0) {
        const TodayStamp today = Today();
        StampHeader(store.NameHeader, today, 1, WriteNameHeader);
        StampHeader(store.AddressHeader, today, 2, WriteAddressHeader);
        StampHeader(store.MiscHeader, today, 3, WriteMiscHeader);
    }
    CloseEveryFile();
    state().FamilyFileOpen = 0;
    store.FamilyFileChanged = 0;
}

}  // namespace jqv
