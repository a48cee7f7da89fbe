/*
 * Saves a selection of persons to the select file and loads it back, one byte for each person id
 * behind a header. Opening reports its result through LastStatus, -1 for success and 0 otherwise,
 * and keeps the header in SelectFiles() for the steps that follow. A new file is first marked as
 * being written and gets its saved status only after the values are in it, so a file left half
 * written is refused when it is next opened. Loading and saving both end by closing the family
 * file and the message window, whether they succeeded or not.
 */
#include "relations/SelectFile.h"

#include <algorithm>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/SelectFileState.h"
#include "relations/SelectionServices.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kProgramNameWidth = 8;
constexpr std::size_t kProgramGroupStart = 3;

std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

// Opens the path for input and closes it again: the error number when that fails, else 0.
int ExistenceError(const std::string& path) {
    try {
        OpenChannel(kSelectFileChannel, path, OpenMode::Input);
        CloseChannel(kSelectFileChannel);
        return 0;
    } catch (const RunTimeError& e) {
        return e.Number();
    }
}

void CloseSelectChannel() {
    // Errors are swallowed because this also runs inside the error handling of OpenSelectFile,
    // where another exception would escape to the caller.
    try {
        CloseChannel(kSelectFileChannel);
    } catch (const RunTimeError&) {
        // A file that failed already: nothing more to report.
    }
}

void WriteSelectHeader() {
    WriteBytes(kSelectFileChannel, 1, EncodeSelectFileHeader(SelectFiles().SelectHeader));
}

void CreateSelectFile(const std::string& path, bool replace) {
    SharedState& s = state();
    // The old file goes first: binary writes replace bytes in place, so a shorter new selection
    // would leave the end of the old one behind.
    if (replace) DeleteFile(path);
    OpenChannel(kSelectFileChannel, path, OpenMode::Binary);
    const TodayStamp today = Today();
    SelectFileHeader header;
    header.Status = kSelectFileBeingWritten;
    // Ties the select file to this family file; TakeOpenedFile compares the same stamp when the
    // file is opened again.
    header.Stamp = Store().NameHeader.Created;
    header.CreatedYear = today.Year;
    header.CreatedMonthDay = today.MonthDay;
    header.PersonCount = static_cast<std::int16_t>(PersonCount());
    SelectFiles().SelectHeader = header;
    WriteSelectHeader();
    // Set last, so an error in any step above leaves LastStatus at 0.
    s.LastStatus = -1;
}

// Reads and checks the header of a file opened for reading.
void TakeOpenedFile(bool quiet) {
    SharedState& s = state();
    s.MessageVars.MVAR = "SELECT";
    const SelectFileHeader header =
        DecodeSelectFileHeader(ReadBytes(kSelectFileChannel, 1, kSelectHeaderSize));
    // The status test turns away a file whose saving never reached FinishSelectFile, with the same
    // message as a file of another kind.
    if (header.Tag != kSelectFileTag || header.FileKind != kSelectFileKind ||
        header.Status != kSelectFileSaved) {
        if (!quiet) ShowMessage("XXXXM033");
        CloseSelectChannel();
        return;
    }
    if (header.Stamp != Store().NameHeader.Created) {
        if (!quiet) ShowMessage("XXXXM034");
        CloseSelectChannel();
        return;
    }
    // The shared header is replaced only after both checks, so a refused file leaves the previous
    // one in place.
    SelectFiles().SelectHeader = header;
    s.LastStatus = -1;
}

void CloseEverything() {
    CloseFamilyFile();
    CloseMessageWindow();
}

}  // namespace

// Entry 0 of the array belongs to no person, so id 1 goes to byte 0, id 2 to byte 1 and so on. The
// count is limited to the last index: an array of 101 entries and a count of 150 give 100 bytes,
// and an empty array gives none.
std::string SelectionValueBytes(const std::vector<std::int16_t>& array, std::int32_t count,
                                SelectionTally& tally) {
    const auto last = static_cast<std::int32_t>(array.empty() ? 0 : array.size() - 1);
    count = std::clamp<std::int32_t>(count, 0, last);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    for (std::int32_t id = 1; id <= count; ++id) {
        // Only the low byte is stored, so 260 is saved as 4. The tally counts that byte and not
        // the array's value, which keeps the header's counts in step with the file.
        const auto low = static_cast<std::uint8_t>(array[static_cast<std::size_t>(id)] & 0xFF);
        bytes[static_cast<std::size_t>(id - 1)] = static_cast<char>(low);
        tally.Count(id, low);
    }
    return bytes;
}

// The body is written before the header that declares the file saved; in the other order, a
// failure between the two would leave a file that looks complete. The body starts where the values
// lie when there are no rules. Loading looks for them behind RuleCount rules, so a body with rules
// must begin with the rules' bytes.
void FinishSelectFile(std::string_view body, const SelectionTally& tally) {
    SelectFileHeader& header = SelectFiles().SelectHeader;
    WriteBytes(kSelectFileChannel, SelectValuesOffset(0) + 1, body);
    header.PrimaryCount = static_cast<std::int16_t>(tally.Primary);
    header.SecondaryCount = static_cast<std::int16_t>(tally.Secondary);
    header.TotalCount = static_cast<std::int16_t>(tally.Total());
    header.LowestId = static_cast<std::int16_t>(tally.Lowest);
    header.HighestId = static_cast<std::int16_t>(tally.Highest);
    header.Status = kSelectFileSaved;
    WriteSelectHeader();
}

std::string SelectFilePath() {
    const FamilySetupState& setups = state().Setups;
    return RTrim(setups.WorkFilePath + RTrim(setups.FileNameTable[kSelectFileSlot]));
}

// Callers must test LastStatus for -1 afterwards, since a refusal, a missing file and an error all
// return normally with 0.
void OpenSelectFile(ModeWord<WorkFileMode> mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (!mode.Quiet) {
        LocateFile("SELECT", "FULL");
        if (s.LastStatus != -1) {
            s.AnswerKey = kEscKey;
            s.LastStatus = 0;
            return;
        }
        // The -1 here came from LocateFile; left standing, it would make the early returns below
        // look like a successful open.
        s.LastStatus = 0;
    }
    const std::string path = SelectFilePath();
    s.MessageVars.FILENAME = path;
    // ExistenceError opens the same channel, so an earlier opening must be gone first.
    CloseSelectChannel();
    try {
        const int missing = ExistenceError(path);
        if (mode.Is(WorkFileMode::New)) {
            // A quiet call replaces an existing file without asking. Any answer but yes returns
            // with LastStatus 0 and the old file untouched.
            if (missing == 0 && !mode.Quiet) {
                ShowMessage("XXXXM002");
                if (!AnsweredYes()) return;
            }
            CreateSelectFile(path, missing == 0);
            return;
        }
        if (missing != 0) {
            if (!mode.Quiet) ShowErrorMessage("XXXXM030", missing, 0);
            return;
        }
        if (!mode.Is(WorkFileMode::Read) && !mode.Is(WorkFileMode::Write)) return;
        OpenChannel(kSelectFileChannel, path,
                    mode.Is(WorkFileMode::Read) ? OpenMode::BinaryRead : OpenMode::Binary);
        TakeOpenedFile(mode.Quiet);
    } catch (const RunTimeError& e) {
        // File errors are reported also when quiet.
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        CloseSelectChannel();
        s.LastStatus = 0;
    }
}

std::int32_t ReadableSelectIds(const SelectFileHeader& header) {
    // The header's highest id may exceed the family file's person count: 500 with 300 persons
    // gives 300.
    return std::clamp<std::int32_t>(header.HighestId, 0, PersonCount());
}

std::int32_t ClampedSelectId(std::int32_t id) {
    const std::int32_t count = PersonCount();
    // With no persons the range 1 to count would be upside down, which std::clamp does not allow,
    // so 0 is returned instead.
    return count < 1 ? 0 : std::clamp<std::int32_t>(id, 1, count);
}

std::string SavingProgramGroup() {
    // Fitting the name to eight characters first keeps the start position inside the string;
    // substr throws when it starts past the end.
    return Fit(state().ProgramContext.CurrentProgramName, kProgramNameWidth)
        .substr(kProgramGroupStart, kProgramGroupWidth);
}

// On any failure both array and result keep the values the caller gave them.
void LoadSelectFile(std::vector<std::int16_t>& array, std::int32_t& result) {
    OpenSelectFile(WorkFileMode::Read);
    if (state().LastStatus == -1) {
        try {
            const SelectFileHeader& header = SelectFiles().SelectHeader;
            const std::int32_t n = ReadableSelectIds(header);
            const std::int64_t start = SelectValuesOffset(header.RuleCount);
            // Nothing changes unless the file holds every value its header promises.
            if (ChannelLength(kSelectFileChannel) < start + n)
                throw RunTimeError(err::kInputPastEndOfFile);
            const std::string values =
                ReadBytes(kSelectFileChannel, start + 1, static_cast<std::size_t>(n));
            // Grown when too short, never shrunk; the extra entry is for index 0.
            if (array.size() < static_cast<std::size_t>(PersonCount()) + 1)
                array.resize(static_cast<std::size_t>(PersonCount()) + 1, 0);
            std::int32_t last = 0;
            for (std::int32_t id = 1; id <= n; ++id) {
                const auto value =
                    static_cast<std::uint8_t>(values[static_cast<std::size_t>(id - 1)]);
                array[static_cast<std::size_t>(id)] = value;
                // The result is the highest id with a value other than 0, not the header's highest
                // id. Values 0, 1, 0, 4, 0 give 4, and all zeros give 0.
                if (value != 0) last = id;
            }
            result = last;
            // Entry 0 belongs to no person and carries the lowest selected id.
            array[0] = static_cast<std::int16_t>(ClampedSelectId(header.LowestId));
        } catch (const RunTimeError& e) {
            ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        }
    }
    CloseEverything();
}

void SaveSelectFile(const std::vector<std::int16_t>& array, std::int32_t count) {
    SharedState& s = state();
    OpenSelectFile(WorkFileMode::New);
    if (s.LastStatus == -1) {
        try {
            ShowMessage("XXXXM060");
            // Has to follow the open, because creating the file replaces the whole shared header.
            // FinishSelectFile then writes the group to the file along with the counts.
            SelectFiles().SelectHeader.ProgramGroup = SavingProgramGroup();
            SelectionTally tally;
            const std::string values = SelectionValueBytes(array, count, tally);
            FinishSelectFile(values, tally);
        } catch (const RunTimeError& e) {
            ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        }
    }
    CloseEverything();
}

void InstallSelectFileBaseSet() {
    InstallSelectFileLoader([] {
        SharedState& s = state();
        LoadedSelection loaded;
        LoadSelectFile(s.Selection.SelectionFlags, loaded.LastId);
        // Covers a failed load as well as a file in which nobody is selected; the counts and ids
        // then keep their defaults.
        if (loaded.LastId <= 0) return loaded;
        const SelectFileHeader& header = SelectFiles().SelectHeader;
        const std::int32_t count = PersonCount();
        // Counts may be 0 and are limited from there, while the ids below go through
        // ClampedSelectId, whose lowest result is 1 when there are persons.
        const auto clampedCount = [count](std::int32_t n) { return std::clamp(n, 0, count); };
        loaded.PrimaryCount = clampedCount(header.PrimaryCount);
        loaded.SecondaryCount = clampedCount(header.SecondaryCount);
        loaded.TotalCount = clampedCount(header.TotalCount);
        loaded.LowId = ClampedSelectId(header.LowestId);
        loaded.HighId = ClampedSelectId(header.HighestId);
        return loaded;
    });
}

}  // namespace jqv
