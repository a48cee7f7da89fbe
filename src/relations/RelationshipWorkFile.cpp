#include "relations/RelationshipWorkFile.h"

#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkState.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kRelativesKind = 3;
constexpr int kFirstWorkFileSlot = 4;
// Files up to this size are held in memory while open for reading; larger ones are read record
// by record.
constexpr std::int64_t kMostHeldBytes = std::int64_t{64} << 20;

// The report index program: its report dialog has no work file button, the report index
// window's Create button builds the file there.
bool OnReportIndexPath() {
    return state().ProgramContext.CurrentProgramName.starts_with("JQVRPIX");
}

// A work file that is not there has not been built: the message names it by its kind and says
// what builds it on the path the run came by. Any other open error is a file error.
void ReportMissingWorkFile(int error, std::int16_t kind) {
    if (error != err::kFileNotFound) {
        ShowErrorMessage("XXXXM030", error, 0);
        return;
    }
    static constexpr std::array<const char*, 3> kKindWords = {"Ancestor", "Descendant", "Relative"};
    state().MessageVars.MVAR = kKindWords[static_cast<std::size_t>(kind - 1)];
    ShowMessage(OnReportIndexPath() ? "XXXXM006" : "XXXXM003");
}

void CloseWorkChannel() {
    try {
        CloseChannel(kWorkFileChannel);
    } catch (const RunTimeError&) {
        // A file only read, or one that failed already: nothing more to report.
    }
}

void CreateWorkFile(const std::string& path, bool replace) {
    SharedState& s = state();
    if (replace) DeleteFile(path);
    OpenChannel(kWorkFileChannel, path, OpenMode::Binary);
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    const TodayStamp today = Today();
    header.Tag = kWorkFileTag;
    header.FileKind = kRelationshipWorkFileKind;
    header.Status = kWorkFileBeingBuilt;
    header.Stamp = Store().NameHeader.Created;
    header.CreatedYear = today.Year;
    header.CreatedMonthDay = today.MonthDay;
    WriteWorkHeader();
    s.LastStatus = -1;
}

// Whether the file's records fit the kind it is opened as: an ancestor file holds no
// descendant records, a descendant file no ancestor generations; a relatives file may hold
// either or both.
bool HoldsKind(const RelWorkHeader& header, std::int16_t kind) {
    if (kind == 1) return header.HighestDepth == 0;
    if (kind == 2) return header.HighestGeneration == 0;
    return true;
}

// Reads the whole file opened for reading into FileBytes. A read that fails keeps nothing: the
// record reads then go to the channel and meet the failure there.
void HoldFileBytes(std::int64_t length) {
    RelationshipWorkState& work = RelationshipWork();
    if (length > kMostHeldBytes) return;
    const auto size = static_cast<std::size_t>(length);
    // Room read into as it is: the read fills all of it or fails.
    std::shared_ptr<char[]> bytes = std::make_shared_for_overwrite<char[]>(size);
    try {
        const std::string_view read =
            ReadBytesView(kWorkFileChannel, 1, std::span<char>(bytes.get(), size));
        if (read.data() != bytes.get()) std::memcpy(bytes.get(), read.data(), size);
    } catch (const RunTimeError&) {
        return;
    }
    work.FileBytes = std::move(bytes);
    work.FileSize = size;
    work.FileBytesOpening = ChannelOpening(kWorkFileChannel);
}

// The persons the build kept stand for the file held now only when it holds the bytes the build
// wrote; the build's bytes go either way.
void HoldBuiltPersons(std::string built) {
    RelationshipWorkState& work = RelationshipWork();
    const bool same = !built.empty() && work.FileBytesOpening != 0 &&
                      work.FileSize == built.size() &&
                      std::memcmp(work.FileBytes.get(), built.data(), built.size()) == 0;
    if (same) {
        work.BuiltPersonsOpening = work.FileBytesOpening;
    } else {
        work.BuiltPersons.clear();
    }
}

// Reads and checks the header and the base record of a file opened for reading as the kind;
// a file opened only for reading is then held in memory.
void TakeOpenedFile(bool quiet, std::int16_t kind, bool readOnly) {
    SharedState& s = state();
    RelationshipWorkState& work = RelationshipWork();
    s.MessageVars.MVAR = ".WRK";
    const RelWorkHeader header =
        DecodeRelWorkHeader(ReadBytes(kWorkFileChannel, 1, kRelWorkHeaderSize));
    if (!RelWorkHeaderSound(header) || !HoldsKind(header, kind)) {
        // A notice: the open fails whatever the answer.
        if (!quiet) ShowMessage("XXXXM033");
        CloseWorkChannel();
        return;
    }
    if (header.Stamp != Store().NameHeader.Created) {
        if (!quiet) ShowMessage("XXXXM034");
        CloseWorkChannel();
        return;
    }
    const RelAncestorRecord base = ReadAncestorRecordAt(kBaseRecordPosition);
    const std::int64_t length = ChannelLength(kWorkFileChannel);
    work.WorkHeader = header;
    work.CurrentAncestorRecord = base;
    // Every record the reader returns is a distinct record of at least 26 bytes.
    work.WalkLimit = length / static_cast<std::int64_t>(kRelDescendantRecordSize) + 2;
    work.RecordsWalked = 0;
    if (readOnly) HoldFileBytes(length);
    s.LastStatus = -1;
}

}  // namespace

WorkFileRecords::WorkFileRecords() {
    const RelationshipWorkState& work = RelationshipWork();
    if (work.FileBytesOpening != 0 && ChannelOpening(kWorkFileChannel) == work.FileBytesOpening)
        held_ = std::string_view(work.FileBytes.get(), work.FileSize);
}

template <typename Record, std::size_t Size, Record (*Decode)(std::string_view)>
Record WorkFileRecords::Read(std::int64_t position) const {
    if (position < static_cast<std::int64_t>(kRelWorkHeaderSize))
        throw RunTimeError(err::kBadRecordNumber);
    // A record the bytes do not hold whole is read from the channel, which reports why.
    std::array<char, Size> scratch;
    return Decode(ReadBytesView(kWorkFileChannel, position + 1, scratch));
}

RelAncestorRecord WorkFileRecords::ReadAncestor(std::int64_t position) const {
    return Read<RelAncestorRecord, kRelAncestorRecordSize, DecodeRelAncestorRecord>(position);
}

RelGenLevelRecord WorkFileRecords::ReadLevel(std::int64_t position) const {
    return Read<RelGenLevelRecord, kRelGenLevelRecordSize, DecodeRelGenLevelRecord>(position);
}

RelDescendantRecord WorkFileRecords::ReadDescendant(std::int64_t position) const {
    return Read<RelDescendantRecord, kRelDescendantRecordSize, DecodeRelDescendantRecord>(position);
}

std::int16_t SettledWorkFileKind(std::int16_t kind) {
    if (kind == 0) {
        const RelWorkHeader& header = RelationshipWork().WorkHeader;
        const bool ancestors = header.HighestGeneration != 0;
        const bool descendants = header.HighestDepth != 0;
        if (ancestors && !descendants) return 1;
        if (descendants && !ancestors) return 2;
        return kRelativesKind;
    }
    return kind >= 1 && kind <= kRelativesKind ? kind : kRelativesKind;
}

std::string RelationshipWorkFilePath(std::int16_t kind) {
    const FamilySetupState& setups = state().Setups;
    const auto slot = static_cast<std::size_t>(kFirstWorkFileSlot + SettledWorkFileKind(kind));
    return RTrim(setups.WorkFilePath + RTrim(setups.FileNameTable[slot]));
}

bool RelWorkHeaderSound(const RelWorkHeader& h) {
    return h.Tag == kWorkFileTag && h.FileKind == kRelationshipWorkFileKind &&
           h.Status == kWorkFileComplete && h.HighestGeneration <= kLargestMaxGL &&
           h.HighestDepth <= kLargestMaxGL && h.HighestRelativeGeneration <= kLargestMaxGL &&
           h.AncestorCount >= 0 && h.PersonCount >= 0 && h.RecordCount >= 0;
}

void OpenRelationshipWorkFile(ModeWord<WorkFileMode> mode, std::int16_t& kind) {
    SharedState& s = state();
    s.LastStatus = 0;
    kind = SettledWorkFileKind(kind);
    const std::string path = RelationshipWorkFilePath(kind);
    s.MessageVars.FILENAME = path;
    RelationshipWork().WorkFilePath = s.MessageVars.FILENAME;
    RelationshipWork().ReadFailed = false;
    RelationshipWork().FileBytesOpening = 0;
    // The bytes the last build wrote are kept up to this open only.
    std::string built = std::move(RelationshipWork().BuiltBytes);
    RelationshipWork().BuiltBytes.clear();
    RelationshipWork().BuiltPersonsOpening = 0;
    CloseWorkChannel();
    try {
        const int missing = InputOpenError(kWorkFileChannel, path);
        if (mode.Is(WorkFileMode::New)) {
            if (missing == 0) {
                ShowMessage("XXXXM002");
                if (!AnsweredYes()) return;
            }
            CreateWorkFile(path, missing == 0);
            return;
        }
        if (missing != 0) {
            if (!mode.Quiet) ReportMissingWorkFile(missing, kind);
            return;
        }
        if (!mode.Is(WorkFileMode::Read) && !mode.Is(WorkFileMode::Write)) return;
        OpenChannel(kWorkFileChannel, path,
                    mode.Is(WorkFileMode::Read) ? OpenMode::BinaryRead : OpenMode::Binary);
        TakeOpenedFile(mode.Quiet, kind, mode.Is(WorkFileMode::Read));
        HoldBuiltPersons(std::move(built));
    } catch (const RunTimeError& e) {
        // File errors are reported also when quiet.
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        CloseWorkChannel();
        s.LastStatus = 0;
    }
}

RelAncestorRecord ReadAncestorRecordAt(std::int64_t position) {
    return WorkFileRecords().Ancestor(position);
}

RelGenLevelRecord ReadLevelRecordAt(std::int64_t position) {
    return WorkFileRecords().Level(position);
}

RelDescendantRecord ReadDescendantRecordAt(std::int64_t position) {
    return WorkFileRecords().Descendant(position);
}

void WriteWorkHeader() {
    WriteBytes(kWorkFileChannel, 1, EncodeRelWorkHeader(RelationshipWork().WorkHeader));
}

}  // namespace jqv
