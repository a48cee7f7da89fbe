// Loading report definitions: the head of the file (directory, table blocks and the common
// texts, labels and options) and the definitions of single setups, into the report directory
// and its stores.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/FamilySetups.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportDefinitionStore.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOptionSwitches.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTextsState.h"
#include "reportkit/ReportWordLists.h"

namespace jqv {

namespace {

constexpr int kChannel = kReportDefinitionChannel;

constexpr std::string_view kUnlistedReportText =
    "Report [MVAR] of the report definition file is not listed in JQVWINIT.DAT...It is skipped.";
constexpr std::string_view kUnknownReportText = "Report setup [MVAR] is not defined...";
constexpr std::string_view kLoadErrorText =
    "Error [NVAR1] (line [NVAR2]) while loading the report definitions [MVAR]...";

// The cells of the stores (options, heading lines, texts, labels) that the definitions loaded
// so far take or will take.
using StoreCells = std::array<std::int32_t, 4>;

// The open file's bytes, read once per open. A load of every definition notes what the stores
// hold or owe; while every definition fits the room the stores were sized with, each waits to be
// placed until it is made current (Deferring), and nothing can tell it from one placed at once:
// no store grows, the same errors come at the same moments, and only the current definition and
// the common entries are ever looked up.
struct LoadSession {
    bool open = false;
    std::string bytes;
    StoreCells taken{};
    bool deferring = false;
    bool deferred = false;  // some definition of this load waits
};

bool EnsureOpen(LoadSession& file) {
    if (file.open) return true;
    OpenReportDefinitionFile(DefinitionFileMode::Read);
    if (state().LastStatus != -1) return false;
    file.bytes = ReadBytes(kChannel, 1, static_cast<std::size_t>(ChannelLength(kChannel)));
    file.open = true;
    return true;
}

// The header a head read continues with when no usable file was found.
void UseEmptyHeader() {
    RdfHeader& kept = Reports().LoadedRdfHeader;
    const bool edited = kept.Tag == "CHG";
    kept = RdfHeader{};
    kept.Tag = edited ? "CHG" : "NEW";
    kept.Version = 255;
}

// Every directory entry holds only its code again; nothing counts as loaded.
void ResetDirectory(ReportState& r) {
    ForgetReportTextIndexes();
    for (ReportDirectoryEntry& e : r.ReportDirectory)
        e = ReportDirectoryEntry{e.Code};
    r.CurrentReportIndex = 0;
    r.LoadedDefinitionBytes.clear();
}

StoreCells CellsOf(const DefinitionItems& items) {
    return {items.Options.Count, items.HeadingLines.Count, items.Texts.Count, items.Labels.Count};
}

// True when the stores have room for the items besides every cell already taken or owed.
bool RoomFor(const StoreCells& taken, const DefinitionItems& items) {
    const ReportState& r = Reports();
    const StoreCells sizes{r.OptionStrings.Size(), r.HeadingLinePool.Size(), r.ReportTexts.Size(),
                           r.FieldLabels.Size()};
    const StoreCells cells = CellsOf(items);
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (taken[k] + cells[k] > sizes[k]) return false;
    return true;
}

void AddCells(StoreCells& taken, const DefinitionItems& items) {
    const StoreCells cells = CellsOf(items);
    for (std::size_t k = 0; k < cells.size(); ++k)
        taken[k] += cells[k];
}

// The items of a definition that waits, read again from the bytes they were checked in.
DefinitionItems PendingItems(const ReportDirectoryEntry& e, std::string_view bytes) {
    const ReportRecord& record = Reports().ReportRecords[e.RecordSlot];
    ByteReader in(bytes, static_cast<std::size_t>(e.PendingItemsAt) - 1);
    DefinitionItems items;
    items.Options = SkipRdfItems(in, RdfItemKind::Option, record.OptionCount);
    items.HeadingLines = SkipRdfItems(in, RdfItemKind::HeadingLine, record.HeadingCount);
    items.Texts = SkipRdfItems(in, RdfItemKind::Text, record.TextCount);
    items.Labels = SkipRdfItems(in, RdfItemKind::Label, record.LabelCount);
    return items;
}

void PlacePendingItems(int i, std::string_view bytes) {
    ReportDirectoryEntry& e = Reports().ReportDirectory[i];
    if (e.PendingItemsAt == 0) return;
    const DefinitionItems items = PendingItems(e, bytes);
    e.PendingItemsAt = 0;
    PlaceDefinitionItems(i, items);
}

// Before any definition is placed from the file, every one that waits is placed, in directory
// order: the stores then stand as if each had been placed when it was loaded.
void PlaceEveryPendingDefinition(std::string_view bytes) {
    const int last = LastReportIndex();
    for (int i = 1; i <= last; ++i)
        PlacePendingItems(i, bytes);
}

// The bytes the definitions that wait were checked in: this load's, or an earlier one's.
std::string_view PendingBytes(const LoadSession& file) {
    return file.deferred ? std::string_view(file.bytes)
                         : std::string_view(Reports().LoadedDefinitionBytes);
}

// A count of the header, checked against what a file of this size could hold.
int StoreSize(std::int16_t count, std::size_t itemSize, std::size_t fileSize) {
    if (count < 0 || static_cast<std::size_t>(count) > fileSize / itemSize)
        throw RunTimeError(err::kInputPastEndOfFile);
    return count;
}

// With every definition to load, the stores take the whole file's totals; otherwise only the
// common entries, and there are no record or heading-line slots.
void SizeStores(ReportState& r, bool all, std::size_t fileSize) {
    ForgetReportTextIndexes();
    const RdfHeader& h = r.LoadedRdfHeader;
    const std::int16_t optionCount = h.Version == 0 ? 0 : h.CommonOptionCount;
    RebuildRecordSlots(all ? std::max<int>(0, LastReportIndex()) : 0);
    RebuildPool(r.HeadingLinePool,
                all ? StoreSize(h.HeadingTotal, kHeadingLineHeadSize, fileSize) : 0);
    RebuildPool(r.ReportTexts,
                StoreSize(all ? h.TextTotal : h.CommonTextCount, kReportTextHeadSize, fileSize));
    RebuildPool(r.FieldLabels,
                StoreSize(all ? h.LabelTotal : h.CommonLabelCount, kFieldLabelHeadSize, fileSize));
    RebuildPool(r.OptionStrings,
                StoreSize(all ? h.OptionTotal : optionCount, kRdfOptionSize, fileSize));
    r.ReportOptionSets.assign(static_cast<std::size_t>(std::max<int>(0, LastReportIndex())) + 1,
                              ReportOptionFlags{});
}

// The directory entries of the file go to the REPORTS codes; others are reported and skipped.
void ReadProgramDirectory(ByteReader& in, const RdfHeader& h) {
    SharedState& s = state();
    if (h.DirectoryCount < 0 ||
        static_cast<std::size_t>(h.DirectoryCount) > in.Remaining() / kRdfProgramEntrySize)
        throw RunTimeError(err::kInputPastEndOfFile);
    for (std::int16_t k = 0; k < h.DirectoryCount; ++k) {
        const RdfProgramEntry entry = DecodeRdfProgramEntry(in);
        const std::int16_t i = FindReportCode(entry.Code);
        if (i == 0) {
            s.MessageVars.MVAR = entry.Code;
            ShowMessageOrLiteral("XXXXM038", kUnlistedReportText);
            continue;
        }
        ReportDirectoryEntry& d = Reports().ReportDirectory[i];
        d.ChangeCounter = entry.ChangeCounter;
        d.Position = entry.Position >= 1 ? entry.Position : 0;
    }
}

void ReadTableBlocks(ByteReader& in, const RdfHeader& h) {
    if (h.BlockCount < 0 ||
        static_cast<std::size_t>(h.BlockCount) > in.Remaining() / kRdfTableBlockHeadSize)
        throw RunTimeError(err::kInputPastEndOfFile);
    for (std::int16_t k = 0; k < h.BlockCount; ++k)
        StoreTableBlock(DecodeRdfTableBlock(in));
}

// The common texts, labels and options become the chains of directory entry 0; the options are
// applied over the RPTOPTS defaults.
DefinitionItems ReadCommonEntries(ByteReader& in, const RdfHeader& h, ReportOptionFlags& switches) {
    DefinitionItems items;
    items.Texts = SkipRdfItems(in, RdfItemKind::Text, h.CommonTextCount);
    items.Labels = SkipRdfItems(in, RdfItemKind::Label, h.CommonLabelCount);
    items.Options = SkipRdfItems(in, RdfItemKind::Option,
                                 h.Version == 0 ? std::int16_t{0} : h.CommonOptionCount);
    ByteReader options(items.Options.Bytes);
    for (std::int16_t k = 0; k < items.Options.Count; ++k)
        ApplyReportOptionSwitch(NextStoredItem(RdfItemKind::Option, options), switches);
    PlaceDefinitionItems(0, items);
    return items;
}

void ReadHead(LoadSession& file) {
    SharedState& s = state();
    ReportState& r = Reports();
    if (!EnsureOpen(file)) UseEmptyHeader();
    ResetDirectory(r);
    SizeStores(r, s.Messages.AllDefinitionsLoaded == -1, file.bytes.size());
    ReportOptionFlags switches = CommonOptionDefaults();

    const RdfHeader h = r.LoadedRdfHeader;
    ByteReader in(file.bytes, RdfHeaderSize(h.Version));
    ReadProgramDirectory(in, h);
    ReadTableBlocks(in, h);
    const DefinitionItems common = ReadCommonEntries(in, h, switches);
    file.taken = CellsOf(common);
    file.deferring = s.Messages.AllDefinitionsLoaded == -1;

    r.ReportOptionSets[0] = switches;
    r.LoadedReportPrefix = s.Configuration.ReportPrefix;
    s.LastStatus = -1;
}

// Loads directory entry i, unless it is loaded already. A setup without a record is skipped in
// a load of every definition and gets a placeholder otherwise. False when the file could not be
// opened, which ends the load.
bool LoadEntry(int i, bool loadingAll, LoadSession& file) {
    SharedState& s = state();
    ReportState& r = Reports();
    const ReportDirectoryEntry& e = r.ReportDirectory[i];
    if (e.RecordSlot != 0 || e.Loaded != 0) {
        if (e.RecordSlot > 0 && static_cast<std::size_t>(e.RecordSlot) < r.ReportRecords.size()) {
            s.CurrentReport = r.ReportRecords[e.RecordSlot];
            if (!loadingAll) PlacePendingItems(i, PendingBytes(file));
        }
        return true;
    }
    if (e.Position < 1) {
        if (!loadingAll) StoreDefinition(i, PlaceholderReportRecord(e.Code), DefinitionItems{});
        return true;
    }
    if (!EnsureOpen(file)) {
        s.LastStatus = 0;
        return false;
    }
    CheckRdfRecordPosition(e.Position, r.LoadedRdfHeader,
                           static_cast<std::int64_t>(file.bytes.size()));
    ByteReader in(file.bytes, static_cast<std::size_t>(e.Position) - 1);
    ReportRecord record = DecodeReportRecord(in);
    DefinitionItems items;
    items.Options = SkipRdfItems(in, RdfItemKind::Option, record.OptionCount);
    items.HeadingLines = SkipRdfItems(in, RdfItemKind::HeadingLine, record.HeadingCount);
    items.Texts = SkipRdfItems(in, RdfItemKind::Text, record.TextCount);
    items.Labels = SkipRdfItems(in, RdfItemKind::Label, record.LabelCount);
    if (loadingAll && file.deferring && RoomFor(file.taken, items)) {
        AddCells(file.taken, items);
        StoreDefinition(i, std::move(record), DefinitionItems{});
        r.ReportDirectory[i].PendingItemsAt =
            static_cast<std::int32_t>(e.Position) + static_cast<std::int32_t>(kReportRecordSize);
        file.deferred = true;
        return true;
    }
    file.deferring = false;
    PlaceEveryPendingDefinition(PendingBytes(file));
    StoreDefinition(i, std::move(record), items);
    return true;
}

void LoadEveryEntry(LoadSession& file) {
    const int last = LastReportIndex();
    for (int i = 1; i <= last; ++i) {
        if (!LoadEntry(i, true, file)) return;
    }
}

void LoadByCode(std::string_view code, LoadSession& file) {
    SharedState& s = state();
    const std::int16_t i = FindReportCode(code);
    if (i == 0) {
        s.MessageVars.MVAR = std::string(code);
        ShowMessageOrLiteral("XXXXM039", kUnknownReportText);
        s.LastStatus = 0;
        return;
    }
    Reports().CurrentReportIndex = i;
    s.LastStatus = -1;
    LoadEntry(i, false, file);
}

}  // namespace

void LoadReportDefinitions(std::string_view what) {
    SharedState& s = state();
    const bool all = what == "ALL";
    const bool initial = what == "INITIAL";
    s.LastStatus = 0;
    s.Messages.AllDefinitionsLoaded =
        all ? std::int16_t{-1} : (initial ? s.ProgramContext.LoadAllDefinitions : std::int16_t{0});

    LoadSession file;
    try {
        if (all || initial || s.Configuration.ReportPrefix != Reports().LoadedReportPrefix) {
            ReadHead(file);
            if (s.Messages.AllDefinitionsLoaded == -1) {
                LoadEveryEntry(file);
            } else if (!initial) {
                LoadByCode(what, file);
            }
        } else {
            LoadByCode(what, file);
        }
    } catch (const RunTimeError& e) {
        s.MessageVars.MVAR = std::string(what);
        s.MessageVars.NVAR[1] = e.Number();
        s.MessageVars.NVAR[2] = e.Line();
        ShowMessageOrLiteral("XXXXM040", kLoadErrorText);
        s.LastStatus = 0;
    }
    // The definitions that wait are read from the bytes of this load.
    if (file.deferred) Reports().LoadedDefinitionBytes = std::move(file.bytes);
    CloseFamilyFileAndAll();
}

}  // namespace jqv
