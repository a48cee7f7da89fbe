/*
 * Builds one sort key per person, sorts the person ids segment by segment, merges the segments
 * when there are several, and has the resulting order written as the index file. Run takes the
 * steps in turn: SizeAndReserve fixes the segment size and gets the key storage, BuildAndSort
 * fills and sorts it, and MergeAndWrite finishes; a step that returns false ends the chain. The
 * steps share the sizes and the person list in Index() and the key storage, which is refilled for
 * each segment.
 */
#include "relations/IndexGeneration.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "relations/IndexFile.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/PersonSortKey.h"
#include "relations/SortEngine.h"
#include "relations/SortStatistics.h"
#include "relations/SortWorkFile.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::string_view kProgram = "JQVINDX";
// Each key counts its length and this much more against the budget.
constexpr std::int32_t kKeyOverhead = 10;
// The keys given back when the budget runs out, so the rest of the run has room.
constexpr std::int32_t kReserveMargin = 30;
constexpr std::int32_t kRefreshEvery = 100;

// Whether a text field of the window's definition has a sequence number.
bool TextFieldChosen() {
    // The high byte of a field's entry is its sequence number; 0 means the field is not part of
    // the key.
    const IndexState& index = Index();
    bool chosen = false;
    for (const int type : {kSurnameField, kGivenNameField, kBirthPlaceField, kDeathPlaceField})
        chosen = chosen || HighByteOf(index.IndexKeyFields[static_cast<std::size_t>(type)]) > 0;
    return chosen;
}

// Hands the figures to the window while the run lasts.
class ProgressSinkScope {
public:
    // The destructor takes the sink out again on every way out of Run, so no later progress call
    // reaches a window that may be gone.
    explicit ProgressSinkScope(const std::function<void()>& sink) { SetSortProgressSink(sink); }
    ~ProgressSinkScope() { SetSortProgressSink(nullptr); }
    ProgressSinkScope(const ProgressSinkScope&) = delete;
    ProgressSinkScope& operator=(const ProgressSinkScope&) = delete;
};

// Serves one run. The hooks are held by reference and must outlive the object.
class Generation {
public:
    explicit Generation(const IndexWindowHooks& window) : window_(window) {}
    // True when the index file was written.
    bool Run();

private:
    bool SizeAndReserve();
    // The keys the budget holds of those asked for; fewer when it runs out.
    std::int32_t ReserveKeys(std::int32_t wanted);
    bool BuildAndSort();
    bool SegmentComplete(std::int32_t p, std::int32_t filled);
    bool MergeAndWrite();

    const IndexWindowHooks& window_;
    SortEngine engine_;
    SegmentKeys keys_;
    SortWorkFile work_;
    std::unique_ptr<PersonSortKey> builder_;
    bool progressShown_ = false;
};

bool Generation::Run() {
    SharedState& s = state();
    bool written = false;
    IndexState& index = Index();
    // An editing session's changes are stamped before the program takes the files.
    CloseFamilyFile();
    StartProgramContext(kProgram);
    // This comes before TextFieldChosen and BuildIndexKeyWords because the hook fills the
    // definition; without a hook, the one already in Index() is used.
    if (window_.ReadKeyDefinition) window_.ReadKeyDefinition();
    ProgressSinkScope sink(window_.ShowProgress);
    if (SortStatisticsOn() && window_.ShowProgressFrame) {
        window_.ShowProgressFrame();
        progressShown_ = true;
    }
    // The collating table is built once, before the first person.
    if (PrepareCollatingTable(TextFieldChosen())) {
        OpenFamilyFile(FamilyFileMode::Read);
        if (s.LastStatus == -1) {
            const std::int32_t n = std::clamp<std::int32_t>(
                DecodeRecordNumber(Store().NameHeader.PersonCount), 0, kMaxPersonCount);
            if (n == 0) {
                ShowMessage("INDXM001");
            } else {
                index.Sort = SortSizes{n, 0, n, 0};
                try {
                    // Once the file is written the result stays true, even when the refresh or the
                    // closing message raises an error that is caught below.
                    if (SizeAndReserve() && BuildAndSort() && MergeAndWrite()) {
                        written = true;
                        if (window_.RefreshIndexName) window_.RefreshIndexName();
                        ShowMessage("INDXM003");
                    }
                } catch (const RunTimeError& e) {
                    ShowErrorMessage("INDXM006", e.Number(), e.Line());
                } catch (const std::bad_alloc&) {
                    ShowErrorMessage("INDXM006", err::kOutOfMemory, 0);
                }
            }
        }
    }
    // Reached after success, after a step that returned false and after the errors caught above,
    // so the memory and files are given up in each of these cases.
    keys_.Drop();
    index.PersonList = {};
    work_.Remove();
    CloseFamilyFile();
    if (progressShown_ && window_.HideProgressFrame) window_.HideProgressFrame();
    return written;
}

std::int32_t Generation::ReserveKeys(std::int32_t wanted) {
    const IndexState& index = Index();
    const std::int64_t perKey = index.Sort.SortKeyLength + kKeyOverhead;
    // With a budget of 10030 and keys of length 40, each key costs 50 and 200 fit, the fraction
    // being dropped. A failed allocation counts as 0 keys.
    const auto held =
        static_cast<std::int32_t>(std::min<std::int64_t>(index.SortKeyBudget / perKey, wanted));
    try {
        keys_.Reserve(held, index.Sort.SortKeyLength);
    } catch (const std::bad_alloc&) {
        keys_.Drop();
        return 0;
    }
    return held;
}

bool Generation::SizeAndReserve() {
    SharedState& s = state();
    IndexState& index = Index();
    SortSizes& z = index.Sort;
    BuildIndexKeyWords();
    builder_ = std::make_unique<PersonSortKey>();
    z.SortKeyLength = builder_->Length();
    // Ids are stored from slot 1; the extra slot 0 stays unused.
    index.PersonList.assign(static_cast<std::size_t>(z.SortRecordCount) + 1, 0);
    z.SegmentSize = SegmentSizeFor(z.SortRecordCount, z.SortKeyLength, index.SortKeyBudget);
    s.MessageVars.NVAR[3] = 0;
    for (;;) {
        // No room for even one segment.
        if (z.SegmentSize <= 0) {
            ShowErrorMessage("INDXM007", err::kOutOfMemory, 0);
            return false;
        }
        keys_.Drop();
        engine_.Run("SETUP", index.PersonList, keys_);
        if (engine_.SortStatus != -1) return false;
        // Only keys beyond one segment go to the work file, as the last segment stays in memory.
        // For 1000 persons, segments of 300 and keys of length 40 that is 40 * 700 = 28000 bytes.
        if (z.SegmentSize < z.SortRecordCount &&
            !work_.Prepare(static_cast<std::int64_t>(z.SortKeyLength) *
                           (z.SortRecordCount - z.SegmentSize)))
            return false;
        const std::int32_t filled = ReserveKeys(z.SegmentSize);
        if (filled >= z.SegmentSize) return true;
        // The budget ran out: a smaller segment, a new set-up and a new work file.
        keys_.Drop();
        s.MessageVars.NVAR[3] = filled;
        // SegmentSizeFor rounds 10030 / 50 up to 201 while ReserveKeys holds 200, so the next pass
        // tries 170. With 30 keys or fewer the size drops to 0 or below and the loop ends with
        // INDXM007.
        z.SegmentSize = filled - kReserveMargin;
    }
}

bool Generation::BuildAndSort() {
    IndexState& index = Index();
    const SortSizes& z = index.Sort;
    ShowSortProgress();
    std::int32_t filled = 0;
    for (std::int32_t p = 1; p <= z.SortRecordCount; ++p) {
        index.PersonList[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(p);
        builder_->Build(static_cast<std::int16_t>(p), keys_.Key(++filled));
        CountSortStatistic(kPersonsRead, 1);
        // The odd-sized segment comes first: 1000 persons in segments of 300 end segments at 100,
        // 400, 700 and 1000. Without a remainder p never equals 0 and only full segments occur.
        if (p == z.SortRecordCount % z.SegmentSize || filled == z.SegmentSize) {
            if (!SegmentComplete(p, filled)) return false;
            filled = 0;
        }
        if (p % kRefreshEvery == 0) ShowSortProgress();
    }
    ShowSortProgress();
    index.SortStep = kNoStep;
    return true;
}

bool Generation::SegmentComplete(std::int32_t p, std::int32_t filled) {
    IndexState& index = Index();
    SortSizes& z = index.Sort;
    // Gives 0 for the short first segment, then 1, 2 and 3 for the full ones in that example.
    // Number 3 equals 1000 / 300 and is not appended below.
    z.SegmentNumber = (p - z.SortRecordCount % z.SegmentSize) / z.SegmentSize;
    ShowSortProgress();
    engine_.Run("SEGMENT", index.PersonList, keys_);
    if (engine_.SortStatus != -1) return false;
    if (z.SegmentSize < z.SortRecordCount && z.SegmentNumber < z.SortRecordCount / z.SegmentSize) {
        const std::int16_t remembered = EnterSortStep(kStepWork);
        // The keys must be saved here, because BuildAndSort starts again at the first key and
        // overwrites them.
        work_.Append(keys_.Bytes(filled));
        CountSortStatistic(kKeysWritten, filled);
        EnterSortStep(remembered);
        ++z.SegmentNumber;
    }
    return true;
}

bool Generation::MergeAndWrite() {
    SharedState& s = state();
    IndexState& index = Index();
    const SortSizes& z = index.Sort;
    bool done = true;
    if (z.SegmentSize < z.SortRecordCount) {
        engine_.Run("MERGE", index.PersonList, keys_);
        done = engine_.SortStatus == -1;
    }
    if (done) {
        // Create writes PersonList as it stands, so the ids must be in their final order by now.
        OpenIndexFile(IndexFileMode::Create);
        done = s.LastStatus == -1;
    }
    // Runs after a failed merge or write too; done is already settled and CLEANUP's own status
    // does not change it.
    engine_.Run("CLEANUP", index.PersonList, keys_);
    return done;
}

}  // namespace

std::int32_t SegmentSizeFor(std::int32_t n, std::int32_t l, std::int32_t budget) {
    const double r = static_cast<double>(budget) / (l + kKeyOverhead);
    // Returning here keeps a huge quotient away from the cast. Below the limit halves go to even:
    // 200.5 gives 200 and 201.5 gives 202.
    if (r > kMaxPersonCount) return n;
    return std::min<std::int32_t>(static_cast<std::int32_t>(std::nearbyint(r)), n);
}

bool GenerateIndexFile(const IndexWindowHooks& window) {
    return Generation(window).Run();
}

}  // namespace jqv
