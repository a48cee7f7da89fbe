#include "charts/NodeWorkFile.h"

#include <array>

#include "charts/NodeWorkState.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kNodeWorkSlot = 8;
// How often a missing file is looked for again while the person answers the notice with
// anything but Esc; a bound so that a user interface that always answers cannot loop forever.
constexpr int kMissingFileRetries = 1000;

bool IsRecordKind(NodeRecordKind kind) {
    return kind == NodeRecordKind::Header || kind == NodeRecordKind::Level ||
           kind == NodeRecordKind::Node;
}

void CreateNodeFile(const std::string& path, bool replace) {
    SharedState& s = state();
    if (replace) DeleteFile(path);
    OpenChannel(kNodeWorkChannel, path, OpenMode::Binary);
    NodeWork().WriteDateRead = false;
    // The builder and the alignment pass rewrite records one at a time: held writes go out in
    // larger pieces.
    HoldChannelWrites(kNodeWorkChannel);
    NodeFileHeader& header = NodeWork().NodeHeader;
    header = NodeFileHeader{};
    header.Status = kNodeFileBeingBuilt;
    header.Stamp = Store().NameHeader.Created;
    WriteNodeWorkRecord(NodeRecordKind::Header, 0);
    s.LastStatus = -1;
}

// Reads and checks the header of a file opened for reading or writing.
void TakeOpenedFile(bool quiet) {
    SharedState& s = state();
    s.MessageVars.MVAR = ".WRK";
    const std::int64_t length = ChannelLength(kNodeWorkChannel);
    std::array<char, kNodeFileHeaderSize> scratch{};
    NodeFileHeader header;
    if (length >= static_cast<std::int64_t>(kNodeFileHeaderSize))
        header = DecodeNodeFileHeader(ReadBytesView(kNodeWorkChannel, 1, scratch));
    else
        header.Tag = ' ';
    NodeWork().NodeHeader = header;
    if (!NodeFileHeaderSound(header, length)) {
        // A notice: the open fails whatever the answer.
        if (!quiet) ShowMessage("XXXXM033");
        CloseNodeWorkChannel();
        return;
    }
    if (header.Stamp != Store().NameHeader.Created) {
        if (!quiet) ShowMessage("XXXXM034");
        CloseNodeWorkChannel();
        return;
    }
    s.LastStatus = -1;
}

// Throws 63 for a level or node that no record of the file can stand for.
std::int64_t PositionOf(NodeRecordKind kind, std::int32_t number) {
    const NodeFileHeader& header = NodeWork().NodeHeader;
    if (kind == NodeRecordKind::Header) return 1;
    if (kind == NodeRecordKind::Level) {
        if (number < 0 || number > header.MaxGL || header.MaxGL > kLargestNodeMaxGL)
            throw RunTimeError(err::kBadRecordNumber);
        return NodeGenLevelPosition(static_cast<std::int16_t>(number));
    }
    if (number < 1 || number > kLargestNodeNumber || header.MaxGL < 0 ||
        header.MaxGL > kLargestNodeMaxGL)
        throw RunTimeError(err::kBadRecordNumber);
    return NodeRecordPosition(header, number);
}

}  // namespace

std::string NodeWorkFilePath() {
    const FamilySetupState& setups = state().Setups;
    return RTrim(setups.WorkFilePath + RTrim(setups.FileNameTable[kNodeWorkSlot]));
}

bool NodeFileHeaderSound(const NodeFileHeader& h, std::int64_t fileLength) {
    if (h.Tag != kNodeFileTag || h.Kind != kNodeWorkFileKind || h.Status != kNodeFileComplete)
        return false;
    if (h.MaxGL < 0 || h.MaxGL > kLargestNodeMaxGL || h.HiGL < 0 || h.HiGL > h.MaxGL ||
        h.NodeCount < 0)
        return false;
    // The last node record ends within the file.
    const std::int64_t end =
        NodeRecordPosition(h, h.NodeCount + 1) + static_cast<std::int64_t>(NodeRecordLength(h)) - 1;
    return end <= fileLength;
}

void OpenNodeWorkFile(ModeWord<NodeWorkFileMode> mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    const std::string path = NodeWorkFilePath();
    s.MessageVars.FILENAME = path;
    CloseNodeWorkChannel();
    try {
        for (int attempt = 0; attempt <= kMissingFileRetries; ++attempt) {
            const int missing = InputOpenError(kNodeWorkChannel, path);
            if (mode.Is(NodeWorkFileMode::New)) {
                if (missing == 0) {
                    ShowMessage("XXXXM002");
                    if (!AnsweredYes()) return;
                }
                CreateNodeFile(path, missing == 0);
                return;
            }
            if (missing == 0) {
                const bool readOnly = mode.Is(NodeWorkFileMode::Read);
                if (!readOnly && !mode.Is(NodeWorkFileMode::Write) &&
                    !mode.Is(NodeWorkFileMode::Update))
                    return;
                OpenChannel(kNodeWorkChannel, path,
                            readOnly ? OpenMode::BinaryRead : OpenMode::Binary);
                NodeWork().WriteDateRead = false;
                if (!readOnly) HoldChannelWrites(kNodeWorkChannel);
                TakeOpenedFile(mode.Quiet);
                return;
            }
            if (mode.Quiet) return;
            ShowMessage("XXXXM029");
            if (AnsweredEsc()) return;
        }
    } catch (const RunTimeError& e) {
        // File errors are reported also when quiet.
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        CloseNodeWorkChannel();
        s.LastStatus = 0;
    }
}

void ReadNodeWorkRecord(NodeRecordKind kind, std::int32_t number) {
    NodeWorkState& work = NodeWork();
    switch (kind) {
        case NodeRecordKind::Header: {
            std::array<char, kNodeFileHeaderSize> scratch{};
            work.NodeHeader = DecodeNodeFileHeader(ReadBytesView(kNodeWorkChannel, 1, scratch));
            return;
        }
        case NodeRecordKind::Level: {
            std::array<char, kNodeGenLevelRecordSize> scratch{};
            work.CurrentGenLevel = DecodeNodeGenLevelRecord(
                ReadBytesView(kNodeWorkChannel, PositionOf(kind, number), scratch));
            return;
        }
        case NodeRecordKind::Node: {
            const bool ancestor = work.NodeHeader.AncestorFile();
            std::array<char, kAncestorNodeRecordSize> scratch{};
            const std::span<char> bytes(scratch.data(), NodeRecordLength(work.NodeHeader));
            work.CurrentNode = DecodeNodeRecord(
                ReadBytesView(kNodeWorkChannel, PositionOf(kind, number), bytes), ancestor);
            return;
        }
    }
}

bool ReadNodeWorkRecords(std::int32_t first, std::int32_t count, std::vector<NodeRecord>& nodes) {
    NodeWorkState& work = NodeWork();
    const NodeFileHeader& header = work.NodeHeader;
    nodes.clear();
    if (count < 1 || first < 1 || first > kLargestNodeNumber - count + 1 || header.MaxGL < 0 ||
        header.MaxGL > kLargestNodeMaxGL)
        return false;
    const std::size_t length = NodeRecordLength(header);
    const std::int64_t at = NodeRecordPosition(header, first);
    const std::int64_t end = at + std::int64_t{count} * static_cast<std::int64_t>(length) - 1;
    if (end > ChannelLength(kNodeWorkChannel)) return false;
    std::vector<char> scratch(static_cast<std::size_t>(count) * length);
    const std::string_view bytes = ReadBytesView(kNodeWorkChannel, at, scratch);
    const bool ancestor = header.AncestorFile();
    nodes.reserve(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
        nodes.push_back(DecodeNodeRecord(bytes.substr(k * length, length), ancestor));
    work.CurrentNode = nodes.back();
    return true;
}

namespace {

// Stamped before each write, so that a header write carries today's date with it. Only a header
// write puts the date in the file, so the clock is read for those and once after the open: the
// many node writes of a build or an alignment pass stamp the date read last.
void StampWrite(bool header) {
    NodeWorkState& work = NodeWork();
    if (header || !work.WriteDateRead) {
        const TodayStamp today = Today();
        work.WriteYear = today.Year;
        work.WriteMonthDay = today.MonthDay;
        work.WriteDateRead = true;
    }
    work.NodeHeader.WrittenYear = work.WriteYear;
    work.NodeHeader.WrittenMonthDay = work.WriteMonthDay;
}

}  // namespace

void WriteNodeWorkRecords(std::int32_t first, std::span<const NodeRecord> nodes) {
    if (nodes.empty()) return;
    NodeWorkState& work = NodeWork();
    if (nodes.size() > static_cast<std::size_t>(kLargestNodeNumber))
        throw RunTimeError(err::kBadRecordNumber);
    const std::int64_t at = PositionOf(NodeRecordKind::Node, first);
    PositionOf(NodeRecordKind::Node, first + static_cast<std::int32_t>(nodes.size()) - 1);
    StampWrite(false);
    const bool ancestor = work.NodeHeader.AncestorFile();
    // The records are encoded one after the other straight into the bytes written.
    std::string bytes(nodes.size() * NodeRecordLength(work.NodeHeader), '\0');
    char* next = bytes.data();
    for (const NodeRecord& node : nodes)
        next = EncodeNodeRecordAt(node, ancestor, next);
    work.CurrentNode = nodes.back();
    WriteBytes(kNodeWorkChannel, at, bytes);
}

void WriteNodeWorkRecord(NodeRecordKind kind, std::int32_t number) {
    NodeWorkState& work = NodeWork();
    if (!IsRecordKind(kind)) return;
    StampWrite(kind == NodeRecordKind::Header);
    switch (kind) {
        case NodeRecordKind::Header:
            WriteBytes(kNodeWorkChannel, 1, EncodeNodeFileHeader(work.NodeHeader));
            break;
        case NodeRecordKind::Level:
            WriteBytes(kNodeWorkChannel, PositionOf(kind, number),
                       EncodeNodeGenLevelRecord(work.CurrentGenLevel));
            break;
        case NodeRecordKind::Node: {
            NodeRecordBytes room{};
            WriteBytes(
                kNodeWorkChannel, PositionOf(kind, number),
                EncodeNodeRecordInto(work.CurrentNode, work.NodeHeader.AncestorFile(), room));
            break;
        }
    }
}

void CloseNodeWorkChannel() {
    try {
        CloseChannel(kNodeWorkChannel);
    } catch (const RunTimeError&) {
        // A file only read, or one that failed already: nothing more to report.
    }
}

}  // namespace jqv
