// Save Options: the current definition's option values written over its option entries in the
// report definition file, in place. Nothing else of the file changes but the record's change
// counter.

#include <cstdlib>

#include "core/DefinitionFileOpen.h"
#include "core/FamilySetups.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportDefinitionStore.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr int kChannel = kReportDefinitionChannel;
constexpr std::size_t kChangeCounterOffset = 4;
constexpr std::size_t kOptionCountOffset = 68;

// Walks the definition's options in order together with the file's option entries from place:
// each option is written over the next entry of its code. At most count entries are passed.
void WriteOptionValues(std::int16_t head, int count, std::int64_t place) {
    const TextPool& pool = Reports().OptionStrings;
    int passed = 0;
    int guard = pool.Size();
    for (std::int16_t cell = head; cell > 0 && cell <= pool.Size() && guard-- > 0;
         cell = pool.Links[cell].Next) {
        const std::string& entry = pool.Texts[cell];
        const std::string code = OptionEntryCode(entry);
        for (;;) {
            if (passed >= count) return;
            const std::string fileOption = ReadBytes(kChannel, place, kRdfOptionSize);
            place += static_cast<std::int64_t>(kRdfOptionSize);
            ++passed;
            if (fileOption.substr(0, 4) != code) continue;
            // The first page to print is never saved: every run starts from page 1 again.
            const std::int16_t value = code == "BGPP" ? 1 : OptionEntryValue(entry);
            WriteBytes(kChannel, place - static_cast<std::int64_t>(kRdfOptionSize),
                       MakeRdfOption(code, value));
            break;
        }
    }
}

// False when nothing may be written: no record of the definition in the file, or another
// setup's record at its position.
bool WriteCurrentOptions() {
    const ReportState& r = Reports();
    const std::int16_t i = r.CurrentReportIndex;
    if (i < 1 || i > LastReportIndex()) return false;
    const ReportDirectoryEntry& e = r.ReportDirectory[i];
    if (e.Position < 1 || e.RecordSlot < 1 ||
        static_cast<std::size_t>(e.RecordSlot) >= r.ReportRecords.size())
        return false;
    const ReportRecord& loaded = r.ReportRecords[e.RecordSlot];

    const std::int64_t length = ChannelLength(kChannel);
    CheckRdfRecordPosition(e.Position, r.LoadedRdfHeader, length);
    std::string record = ReadBytes(kChannel, e.Position, kReportRecordSize);
    if (record.substr(0, 4) != Fit(loaded.Code, 4)) return false;
    // The option entries must lie inside the file before anything is written.
    const std::int64_t options = e.Position + static_cast<std::int64_t>(kReportRecordSize);
    const int count = std::max<int>(0, loaded.OptionCount);
    if (options - 1 + count * static_cast<std::int64_t>(kRdfOptionSize) > length)
        throw RunTimeError(err::kInputPastEndOfFile);

    const int counter = std::abs(static_cast<int>(
        DecodeInt16Pair(std::string_view(record).substr(kChangeCounterOffset, 2))));
    record.replace(kChangeCounterOffset, 2,
                   EncodeInt16Pair(static_cast<std::int16_t>((counter + 1) % 256)));
    record.replace(kOptionCountOffset, 2, EncodeInt16Pair(loaded.OptionCount));
    WriteBytes(kChannel, e.Position, record);
    WriteOptionValues(e.OptionHead, count, options);
    return true;
}

}  // namespace

void SaveReportOptions() {
    SharedState& s = state();
    s.LastStatus = 0;
    OpenReportDefinitionFile(DefinitionFileMode::Write);
    if (s.LastStatus != -1) return;
    try {
        if (!WriteCurrentOptions()) s.LastStatus = 0;
    } catch (const RunTimeError& e) {
        ShowFileErrorMessage("XXXXM030", e.Number(), e.Line(), kDefinitionFileErrorText);
        s.LastStatus = 0;
    }
    CloseFamilyFileAndAll();
}

}  // namespace jqv
