/*
 * Shows the header statistics of the current setup's family file, resets its change tracking, or
 * creates the file empty. The three public functions share one pattern: open the file in the mode
 * they need, copy LastStatus into FamilyFileValid, go on only when that status is -1, and close
 * again. The headers they read and change are those in Store(), so that work has to sit between
 * the open and the close. Creating the file first checks folders and dataset names and returns
 * before any open when one of them is refused.
 */
#include "utilities/FamilyFileMaintenance.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/PersonRecord.h"
#include "store/StoreState.h"
#include "utilities/SetupPathCheck.h"

namespace jqv {

namespace {

constexpr std::string_view kResetText = "Reset Change Date and Counters?  (Y/N)";
// Offset counted from 0 within the record string, so this is the record's 35th byte.
constexpr std::size_t kStatusByte = 34;
constexpr std::uint8_t kChangedBits = kLinkedDataChanged | kOwnDataChanged;

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

// Takes the year first, as the headers' fields are listed below, and swaps the two for the
// formatter, which wants month and day first.
std::string DateText(std::int16_t year, std::int16_t monthDay) {
    return FormatDateWithMonthName(monthDay, year, 0);
}

std::array<std::string, kStatisticsBoxes> HeaderTexts() {
    const StoreState& store = Store();
    const NameDatasetHeader& n = store.NameHeader;
    const DatasetHeader& a = store.AddressHeader;
    const DatasetHeader& m = store.MiscHeader;
    return {Number(n.Version),
            DateText(n.LastUpdateYear, n.LastUpdateMonthDay),
            Number(n.PersonCount),
            Number(a.Version),
            DateText(a.LastUpdateYear, a.LastUpdateMonthDay),
            Number(DecodeRecordNumber(a.HighestRecord)),
            Number(a.FreeCount),
            Number(m.Version),
            DateText(m.LastUpdateYear, m.LastUpdateMonthDay),
            Number(DecodeRecordNumber(m.HighestRecord)),
            Number(DecodeRecordNumber(m.FreeCount)),
            DateText(n.ChangeDateYear, n.ChangeDateMonthDay),
            Number(n.OwnChangesCount),
            Number(n.AnyChangesCount)};
}

// Clears the changed bits of every person, writing the records straight back.
void ClearPersonChangeBits() {
    const std::int32_t count = Store().NameHeader.PersonCount;
    for (std::int32_t id = 1; id <= count; ++id) {
        // Record 0 is the header, so person 1 starts one full record in, and the + 1 makes the
        // position count from 1. The id is widened before the multiplication so that the product
        // is formed in 64 bits.
        const std::int64_t position = static_cast<std::int64_t>(id) * kPersonRecordSize + 1;
        std::string record = ReadBytes(kNameChannel, position, kPersonRecordSize);
        const auto bits = static_cast<std::uint8_t>(record[kStatusByte]);
        if ((bits & kChangedBits) == 0) continue;
        // Only the two changed bits go and the other status bits survive: 0x61 becomes 0x01.
        // Records with neither bit set were skipped above, which saves their write.
        record[kStatusByte] = static_cast<char>(bits & ~kChangedBits);
        WriteBytes(kNameChannel, position, record);
    }
}

// The four dataset files must be four different files.
bool DatasetsDistinct() {
    std::vector<std::string> paths;
    // Paths are compared in upper case, so two names that differ only in the case of ASCII letters
    // count as the same file.
    for (int slot = 1; slot <= 4; ++slot)
        paths.push_back(UpperAscii(DatasetPath(slot)));
    // Sorting brings equal paths next to each other, which is what adjacent_find needs to see a
    // duplicate.
    std::sort(paths.begin(), paths.end());
    return std::adjacent_find(paths.begin(), paths.end()) == paths.end();
}

}  // namespace

std::array<std::string, kStatisticsBoxes> FamilyFileStatistics() {
    SharedState& s = state();
    std::array<std::string, kStatisticsBoxes> texts;
    OpenFamilyFile(FamilyFileMode::Read);
    s.ProgramContext.FamilyFileValid = s.LastStatus;
    if (s.LastStatus == -1) texts = HeaderTexts();
    CloseFamilyFile();
    return texts;
}

bool ResetFamilyFileChanges() {
    SharedState& s = state();
    OpenFamilyFile(FamilyFileMode::Write);
    s.ProgramContext.FamilyFileValid = s.LastStatus;
    bool reset = false;
    if (s.LastStatus == -1) {
        ShowMessage(kResetText);
        if (AnsweredYes()) {
            try {
                // The records come before the header: if a read or write throws here, the header
                // still has its old date and counters, although persons already written stay
                // cleared.
                ClearPersonChangeBits();
                NameDatasetHeader& header = Store().NameHeader;
                const TodayStamp today = Today();
                header.ChangeDateYear = today.Year;
                header.ChangeDateMonthDay = today.MonthDay;
                header.OwnChangesCount = 0;
                header.AnyChangesCount = 0;
                // Keeps the low byte of the version and replaces what stood above it with the
                // change mark. Together with FamilyFileChanged this makes the close write the
                // header, which so far is changed only in memory.
                header.Version = static_cast<std::int16_t>((header.Version & 0xFF) | kChangeMark);
                Store().FamilyFileChanged = -1;
                reset = true;
            } catch (const RunTimeError& e) {
                // The error ends here, so reset stays false and the close below still runs.
                PutDatasetPath(1);
                ShowErrorMessage("XXXXM030", e.Number(), e.Line());
            }
        }
    }
    CloseFamilyFile();
    return reset;
}

bool InitializeFamilyFile() {
    SharedState& s = state();
    const FamilySetupState& fs = s.Setups;
    for (const std::string* path :
         {&fs.FamilyFilePath, &fs.WorkFilePath, &fs.TransferFilePath, &fs.ReportFilePath}) {
        if (!CheckSetupPath(*path)) return false;
    }
    // Must precede the Init open, since two datasets under one name would be created over each
    // other.
    if (!DatasetsDistinct()) {
        s.MessageVars.MVAR = RTrim(fs.CurrentSetup.Name);
        ShowMessage("FILEM006");
        return false;
    }
    OpenFamilyFile(FamilyFileMode::Init);
    s.ProgramContext.FamilyFileValid = s.LastStatus;
    const bool created = s.LastStatus == -1;
    CloseFamilyFile();
    return created;
}

}  // namespace jqv
