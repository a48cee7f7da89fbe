#include "relations/IndexFile.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/MessageFacility.h"
#include "core/ProgramRunScope.h"
#include "core/ReadOnlyOpen.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexKeyOrder.h"
#include "relations/IndexState.h"
#include "relations/SortStatistics.h"
#include "store/Datasets.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kIndexChannel = 4;
constexpr int kIndexSlot = 4;
constexpr std::size_t kIdsPerRefresh = 100;
constexpr std::string_view kIndexLabel = "INDEX";
constexpr std::string_view kNoIndexYetMessage = "XXXXM087";

// The person count of the name dataset's header in memory.
std::int32_t FamilyPersonCount() {
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    return std::clamp<std::int32_t>(count, 0, kMaxPersonCount);
}

// A header check that failed: its message unless quiet.
bool Refused(std::string_view code, bool quiet) {
    if (!quiet) ShowMessage(code);
    return false;
}

// Takes the key words and options of a file just read into the shared state.
void TakeDefinition(const IndexFileHeader& header, const std::vector<std::int16_t>& words) {
    SharedState& s = state();
    IndexState& index = Index();
    index.IndexHeader = header;
    index.IndexKeyCount = static_cast<std::int16_t>(words.size());
    index.IndexKeyWords.fill(0);
    std::copy(words.begin(), words.end(), index.IndexKeyWords.begin() + 1);
    s.ProgramContext.HusbandSurname = HusbandSurnameOf(header.KeyOptionWord) ? -1 : 0;
    index.IndexOptionsWord = OptionsOf(header.KeyOptionWord);
}

// The ids kept in PersonList: at most the family file's count of them (the header's count
// lowered to it), those above that count dropped, the others from entry 1 without gaps.
void TakePersonList(const std::vector<std::int16_t>& ids, std::int32_t familyCount) {
    IndexState& index = Index();
    if (index.IndexHeader.PersonCount > familyCount)
        index.IndexHeader.PersonCount = static_cast<std::int16_t>(familyCount);
    const auto count = static_cast<std::size_t>(index.IndexHeader.PersonCount);
    index.PersonList.assign(static_cast<std::size_t>(familyCount) + 1, 0);
    std::size_t next = 1;
    for (std::size_t i = 0; i < count; ++i)
        if (ids[i] <= familyCount) index.PersonList[next++] = ids[i];
}

// A file whose records contradict its size, its key words or its family file: reported once
// for the run as the family file's damage is, with the index file's path in [FILENAME]. A quiet
// open outside a program's run only asks whether a usable index is there; it fails without a
// word, and the program that reads the index reports the damage.
bool Damaged(const std::string& path, bool quiet) {
    if (quiet && !InProgramRun()) return false;
    state().MessageVars.FILENAME = path;
    ReportDamagedIndexFile();
    return false;
}

// True when the family file was changed on or after the day the index was made: the name
// header's last update is not before the index's creation, or a change is not closed yet.
// Persons whose keys changed since then no longer stand where the index puts them.
bool ChangedSinceMade(const IndexFileHeader& header) {
    const NameDatasetHeader& name = Store().NameHeader;
    if (CarriesChangeMark(name.Version)) return true;
    const auto day = [](std::int32_t year, std::int32_t monthDay) {
        return year * 10000 + monthDay;
    };
    return day(name.LastUpdateYear, name.LastUpdateMonthDay) >=
           day(header.CreatedYear, header.CreatedMonthDay);
}

// The family file open for reading while the order of the persons is judged. A caller that has
// not opened it yet finds it closed again afterwards. When it cannot be opened quietly, there is
// nothing to judge against: the caller's own open of it reports why.
class FamilyFileForOrder {
public:
    FamilyFileForOrder() : openedHere_(state().FamilyFileOpen == 0) {
        if (openedHere_) OpenFamilyFile(Quietly(FamilyFileMode::Read));
    }
    ~FamilyFileForOrder() {
        if (openedHere_ && state().FamilyFileOpen != 0) CloseFamilyFile();
    }
    FamilyFileForOrder(const FamilyFileForOrder&) = delete;
    FamilyFileForOrder& operator=(const FamilyFileForOrder&) = delete;

    bool Open() const { return state().FamilyFileOpen != 0; }

private:
    bool openedHere_;
};

// Whether the persons of PersonList stand in the order of the file's key definition, already
// taken into the shared state. The message variables and the collating table the check uses
// are left as they were.
KeyOrder OrderOfPersonList() {
    SharedState& s = state();
    const MessageVariables kept = s.MessageVars;
    const std::string table = Index().CollatingTable;
    KeyOrder order = KeyOrder::Ascending;
    {
        const FamilyFileForOrder family;
        if (family.Open()) {
            const std::vector<std::int16_t>& list = Index().PersonList;
            order = OrderOfPersons(std::span(list).subspan(1));
        }
    }
    s.MessageVars = kept;
    Index().CollatingTable = table;
    return order;
}

// Check, Read and Write: false when the open fails. A failed open leaves the shared index state
// as it was.
bool CheckAndRead(const std::string& path, ModeWord<IndexFileMode> mode) {
    SharedState& s = state();
    const bool reading = mode.Is(IndexFileMode::Check) || mode.Is(IndexFileMode::Read);
    const bool opened = reading && OpenedForReading(kIndexChannel, path);
    if (const int error = opened ? 0 : InputOpenError(kIndexChannel, path); error != 0) {
        // A family file that has no index yet is told how to make one, not only that a file is
        // missing.
        if (mode.Quiet) return false;
        if (error == err::kFileNotFound) {
            ShowMessage(kNoIndexYetMessage);
        } else {
            ShowErrorMessage("XXXXM030", error, 0);
        }
        return false;
    }
    const bool write = mode.Is(IndexFileMode::Write);
    const bool check = mode.Is(IndexFileMode::Check);
    if (!write && !check && !mode.Is(IndexFileMode::Read)) return false;
    std::vector<std::int16_t> ids;
    IndexFileHeader header;
    std::vector<std::int16_t> words;
    try {
        if (!opened)
            OpenChannel(kIndexChannel, path, write ? OpenMode::Binary : OpenMode::BinaryRead);
        const std::int64_t size = ChannelLength(kIndexChannel);
        const std::string head =
            size > 0 ? ReadBytes(
                           kIndexChannel, 1,
                           static_cast<std::size_t>(std::min<std::int64_t>(size, kIndexHeaderSize)))
                     : std::string();
        s.MessageVars.MVAR = std::string(kIndexLabel);
        if (head.empty() || head[0] != kIndexTag) return Refused("XXXXM033", mode.Quiet);
        if (head.size() < kIndexHeaderSize) return Damaged(path, mode.Quiet);
        header = DecodeIndexHeader(head);
        if (header.Version != kIndexVersion) return Refused("XXXXM037", mode.Quiet);
        if (header.Stamp != Store().NameHeader.Created) return Refused("XXXXM034", mode.Quiet);
        // The counts must describe the file as it lies, and the key words a definition that the
        // index window can give.
        if (!IndexHeaderPlausible(header) || size != IndexFileSize(header))
            return Damaged(path, mode.Quiet);
        const auto keyCount = static_cast<std::size_t>(KeyCountOf(header.KeyOptionWord));
        words = DecodeWords(ReadBytes(kIndexChannel, kIndexHeaderSize + 1, 2 * keyCount), keyCount);
        if (!KeyWordsWellFormed(words)) return Damaged(path, mode.Quiet);
        if (!check) {
            const auto count = static_cast<std::size_t>(header.PersonCount);
            ids = DecodeWords(
                ReadBytes(kIndexChannel,
                          static_cast<std::int64_t>(kIndexHeaderSize + 2 * keyCount + 1),
                          2 * count),
                count);
            if (!IdsEachOnce(ids, header.PersonCount)) return Damaged(path, mode.Quiet);
        }
        CloseChannel(kIndexChannel);
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return false;
    }

    const std::int32_t familyCount = FamilyPersonCount();
    if (mode.Is(IndexFileMode::Read) && header.PersonCount < familyCount) {
        ShowMessage("XXXXM074");
        if (!AnsweredYes()) return false;
    }
    const IndexState kept = Index();
    const std::int16_t keptHusbandSurname = s.ProgramContext.HusbandSurname;
    TakeDefinition(header, words);
    if (check) return true;
    TakePersonList(ids, familyCount);
    // An order that cannot be judged (no collating table) is taken as the file holds it.
    if (OrderOfPersonList() != KeyOrder::Broken) return true;
    // Out of order after a change of the family file, the index is only out of date: it is
    // read as it stands. Without a change since it was made, its order is damage.
    if (ChangedSinceMade(header)) {
        state().MessageVars.FILENAME = path;
        ReportOutdatedIndexFile(mode.Quiet);
        return true;
    }
    Index() = kept;
    s.ProgramContext.HusbandSurname = keptHusbandSurname;
    return Damaged(path, mode.Quiet);
}

IndexFileHeader NewHeader(std::size_t keyCount, std::int32_t familyCount) {
    const SharedState& s = state();
    const TodayStamp today = Today();
    IndexFileHeader header;
    header.KeyOptionWord =
        KeyOptionWord(static_cast<std::int16_t>(keyCount), s.ProgramContext.HusbandSurname != 0,
                      Index().IndexOptionsWord);
    header.Stamp = Store().NameHeader.Created;
    header.CreatedYear = today.Year;
    header.CreatedMonthDay = today.MonthDay;
    header.PersonCount = static_cast<std::int16_t>(familyCount);
    return header;
}

// Writes the ids 1..count of PersonList in runs of kIdsPerRefresh, refreshing the figures.
void WritePersonList(std::int32_t count, std::int64_t at) {
    const std::vector<std::int16_t>& ids = Index().PersonList;
    if (ids.size() < static_cast<std::size_t>(count) + 1)
        throw RunTimeError(err::kSubscriptOutOfRange);
    for (std::int32_t written = 0; written < count;) {
        const auto run = std::min<std::int32_t>(kIdsPerRefresh, count - written);
        const std::span<const std::int16_t> part(ids.data() + 1 + written,
                                                 static_cast<std::size_t>(run));
        WriteBytes(kIndexChannel, at + 2 * written, EncodeWords(part));
        written += run;
        SetSortStatistic(kIdsOutput, written);
        ShowSortProgress();
    }
}

// "CREATE": false when nothing was written.
bool Create(const std::string& path) {
    IndexState& index = Index();
    const bool exists = InputOpenError(kIndexChannel, path) == 0;
    if (exists && !ConfirmedByYesKey("XXXXM002")) return false;
    try {
        if (exists) DeleteFile(path);
        SetSortStatistic(kIdsOutput, 0);
        ShowSortProgress();
        const std::int16_t remembered = EnterSortStep(kStepOut);

        const std::int32_t familyCount = FamilyPersonCount();
        const auto keyCount = std::clamp<std::size_t>(index.IndexKeyCount, 1, kMaxKeyWords);
        OpenChannel(kIndexChannel, path, OpenMode::Binary);
        index.IndexHeader = NewHeader(keyCount, familyCount);
        const std::span<const std::int16_t> words(index.IndexKeyWords.data() + 1, keyCount);
        WriteBytes(kIndexChannel, 1, EncodeIndexHeader(index.IndexHeader) + EncodeWords(words));
        WritePersonList(familyCount,
                        static_cast<std::int64_t>(kIndexHeaderSize + 2 * keyCount + 1));
        SetSortStatistic(kIdsOutput, familyCount);
        LeaveSortStep(remembered);
        CloseChannel(kIndexChannel);
        return true;
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return false;
    }
}

}  // namespace

void OpenIndexFile(ModeWord<IndexFileMode> mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    const std::string path = DatasetPath(kIndexSlot);
    s.MessageVars.FILENAME = path;
    const bool opened = mode.Is(IndexFileMode::Create) ? Create(path) : CheckAndRead(path, mode);
    if (!opened) {
        CloseFamilyFile();
        s.LastStatus = 0;
        return;
    }
    s.LastStatus = -1;
}

void OpenIndexFileKeepingFamilyFile(ModeWord<IndexFileMode> mode) {
    SharedState& s = state();
    const bool familyFileOpen = state().FamilyFileOpen != 0;
    OpenIndexFile(mode);
    if (s.LastStatus == -1 || !familyFileOpen) return;
    OpenFamilyFile(FamilyFileMode::Read);
    s.LastStatus = 0;
}

}  // namespace jqv
