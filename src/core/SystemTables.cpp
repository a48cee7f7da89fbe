/*
 * Loads tables by name from the table definition file into chains of one shared pool, and hands
 * out their rows or frees them. Two arrays share one index, counted from 1: SystemTableDirectory
 * says where a table's rows lie in the file, SystemTableLists where its chain lies in the pool.
 * The names and widths must be in the directory before the first load, since the file's entries
 * are matched against them. A load reads the file's directory again when the table prefix has
 * changed or when "ALL" or "INITIAL" is asked for. LastStatus is -1 after success and 0 after
 * failure.
 */
#include "core/SystemTables.h"

#include <algorithm>

#include "core/ChainReader.h"
#include "core/DefinitionFileHeader.h"
#include "core/DefinitionFileOpen.h"
#include "core/EntryList.h"
#include "core/FamilyFileClose.h"
#include "core/InitDataFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "core/TableDefinitionFile.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

namespace jqv {

namespace {

constexpr std::string_view kTableLoadErrorText =
    "Error [NVAR1] while loading the table [MVAR] from [FILENAME].";

SystemTablesState& Tables() {
    return state().Tables;
}

// The versions of the table file read as they stand; another is asked about at each open.
constexpr int kLowestTableVersion = 0;
constexpr int kHighestTableVersion = 0;

bool OpenTableFile(DefinitionFileMode mode) {
    DefinitionFileKind kind;
    kind.fileName = TableDefinitionFileName();
    kind.tag = "TDF";
    kind.tagMessage = "TABLM010";
    kind.versionMessage = "TABLM011";
    kind.lowestVersion = kLowestTableVersion;
    kind.highestVersion = kHighestTableVersion;
    // The header goes into the shared state because ReadFileDirectory takes the directory count
    // from it, and OpenTableFileReadAsItStands the version.
    kind.header = &Tables().LoadedTdfHeader;
    return OpenDefinitionFile(kind, mode) == DefinitionFileOpened::Open;
}

// Reads the file's table directory and checks every count and position against the file.
std::vector<TableDirectoryEntry> ReadFileDirectory() {
    const std::int64_t fileLength = ChannelLength(kDefinitionChannel);
    const int count = Tables().LoadedTdfHeader.DirectoryCount;
    // The last byte before the rows. File positions count from 1, so the directory starts at
    // kDefFileHeaderSize + 1 and a table's rows must start beyond rowsStart.
    const std::int64_t rowsStart =
        static_cast<std::int64_t>(kDefFileHeaderSize) + count * kTableDirectoryEntrySize;
    if (count < 0 || rowsStart > fileLength) throw RunTimeError(err::kInputPastEndOfFile);

    const std::string bytes =
        ReadBytes(kDefinitionChannel, kDefFileHeaderSize + 1, count * kTableDirectoryEntrySize);
    std::vector<TableDirectoryEntry> entries;
    entries.reserve(count);
    for (int k = 0; k < count; ++k) {
        TableDirectoryEntry e = DecodeTableDirectoryEntry(
            std::string_view(bytes).substr(k * kTableDirectoryEntrySize, kTableDirectoryEntrySize));
        if (e.EntryCount < 0) throw RunTimeError(err::kBadRecordNumber);
        if (e.Position != 0) {
            // Every row takes at least its length byte.
            if (e.Position <= rowsStart || e.Position > fileLength ||
                e.EntryCount > fileLength - e.Position + 1)
                throw RunTimeError(err::kBadRecordNumber);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Step 2 of a load: reads the directory, rebuilds the pool and resets every table.
void ReadTableDirectory(bool forAll) {
    SharedState& s = state();
    SystemTablesState& t = s.Tables;
    // Read and checked in full before anything is changed, so a damaged directory throws while the
    // pool and the lists are still whole.
    const std::vector<TableDirectoryEntry> entries = ReadFileDirectory();

    // The old chains end with the old pool, which is why every list descriptor is reset below. The
    // entry total is a size only for a load of all tables, and a negative one counts as 0.
    RebuildPool(t.Pool, forAll ? std::max<int>(0, t.LoadedTdfHeader.EntryTotal) : 0);

    for (int i = 1; i <= t.SystemTableCount; ++i) {
        TableDirectoryEntry& slot = t.SystemTableDirectory[i];
        slot.Flags = 0;
        slot.EntryCount = 0;
        // A table the file does not name keeps Position 0, which LoadTable takes to mean that it
        // has no rows.
        slot.Position = 0;
    }
    for (const TableDirectoryEntry& e : entries) {
        for (int i = 1; i <= t.SystemTableCount; ++i) {
            TableDirectoryEntry& slot = t.SystemTableDirectory[i];
            if (slot.Name != e.Name) continue;
            // The file's entry replaces everything but the width, which stays the one set by the
            // TABLES section. Tables in the file that the directory does not know are passed over.
            const std::int16_t width = slot.EntryLength;
            slot = e;
            slot.EntryLength = width;
            break;
        }
    }
    for (int i = 1; i <= t.SystemTableCount; ++i) {
        const TableDirectoryEntry& slot = t.SystemTableDirectory[i];
        ListDescriptor& d = t.SystemTableLists[i];
        d.Name = slot.Name;
        d.Loaded = 0;
        d.Count = slot.EntryCount;
        d.EntryLength = slot.EntryLength;
        d.KeyStart = slot.KeyStart;
        d.KeyLength = slot.KeyLength;
        d.LoadedLength = 0;
        d.Head = 0;
        d.Tail = 0;
    }
    s.ProgramContext.LoadedTablePrefix = s.Configuration.TablePrefix;
    s.LastStatus = -1;
}

void FreeTable(int i) {
    SystemTablesState& t = Tables();
    ListDescriptor& d = t.SystemTableLists[i];
    // Loaded tells whether the table owns a chain. Head and Tail keep their old values after a
    // free, so clearing the flag is what stops the same cells from being given back twice.
    if (t.SystemTableDirectory[i].Position > 0 && d.Loaded != 0) {
        ReturnChainToFreeChain(t.Pool, d.Head, d.Tail);
        d.Loaded = 0;
    }
}

// Reads table i's rows into a new chain of the pool.
void ReadRows(int i, int width) {
    SystemTablesState& t = Tables();
    const TableDirectoryEntry& slot = t.SystemTableDirectory[i];
    ListDescriptor& d = t.SystemTableLists[i];
    ReadCountedTextsIntoChain(kDefinitionChannel, slot.Position, slot.EntryCount,
                              static_cast<std::size_t>(width), t.Pool, static_cast<std::int16_t>(i),
                              d.Head, d.Tail);
}

// Done says only that the next table may be tried; it also covers an unknown table and one without
// rows, and LastStatus tells these apart. OpenFailed ends the whole request, as the other tables
// would need the same file.
enum class LoadResult { Done, OpenFailed };

// Step 5: loads table i with the wanted width; callName is the name the caller asked for.
LoadResult LoadTable(int i, int width, std::string_view callName, bool& fileOpen) {
    SharedState& s = state();
    SystemTablesState& t = s.Tables;
    const TableDirectoryEntry& slot = t.SystemTableDirectory[i];
    ListDescriptor& d = t.SystemTableLists[i];
    // A width of 0 asks for the table's own width from the directory.
    const int w = width > 0 ? width : slot.EntryLength;

    // Rows already in the pool serve any request that is no wider: loaded with 45 characters, a
    // table meets a request for 30, but one for 60 reads it again.
    if (d.Loaded != 0 && d.LoadedLength >= w) {
        s.LastStatus = -1;
        return LoadResult::Done;
    }
    // Except for "ALL", the status stays at the 0 set by FindAndLoad. UCTRAN and SOUNDEX may lack
    // rows without a message; their builders at start-up work with none.
    if (slot.Position == 0) {
        // "ALL" skips tables without rows quietly.
        if (callName == "ALL") {
            s.LastStatus = -1;
        } else if (callName != "UCTRAN" && callName != "SOUNDEX") {
            s.MessageVars.MVAR = slot.Name;
            ShowMessage("XXXXM014");
        }
        return LoadResult::Done;
    }
    // The file is opened only when rows are really needed, and the caller's flag lets the
    // following tables use it without opening it again.
    if (!fileOpen) {
        if (!OpenTableFile(DefinitionFileMode::Read)) {
            CloseFamilyFileAndAll();
            s.LastStatus = 0;
            return LoadResult::OpenFailed;
        }
        fileOpen = true;
    }
    // A table loaded narrower gives its cells back before it is read again.
    FreeTable(i);
    ReadRows(i, w);
    d.LoadedLength = static_cast<std::int16_t>(w);
    // Set only after the rows are in, so an error while reading leaves the table marked as not
    // loaded.
    d.Loaded = -1;
    s.LastStatus = -1;
    if (RTrim(slot.Name) == "RPTOPTS") s.ProgramContext.ReportOptionTableIndex = i;
    return LoadResult::Done;
}

// Steps 4 and 5 for one name.
LoadResult FindAndLoad(std::string_view name, int width, std::string_view callName,
                       std::int16_t* index, bool& fileOpen) {
    SharedState& s = state();
    s.LastStatus = 0;
    const std::int16_t i = FindSystemTable(name);
    if (i == 0) {
        s.MessageVars.MVAR = Fit(name, 8);
        ShowMessage("XXXXM013");
        return LoadResult::Done;
    }
    // Stored before the load, so the caller gets the index even if no rows could be read; a valid
    // index alone does not prove that the table is loaded.
    if (index != nullptr) *index = i;
    return LoadTable(i, width, callName, fileOpen);
}

// Step 3 after the directory has been read, and the retry of step 7.
void LoadRequested(std::string_view name, int width, std::int16_t& index, bool fullSet,
                   bool& fileOpen) {
    SystemTablesState& t = Tables();
    if (name == "ALL") {
        for (int i = 1; i <= t.SystemTableCount; ++i) {
            if (LoadTable(i, width, name, fileOpen) == LoadResult::OpenFailed) return;
        }
        return;
    }
    const bool initial = name == "INITIAL";
    // Reading the directory has reset every table, so these two are loaded again along with the
    // one asked for. "ALL" has covered them above.
    if (fullSet) {
        if (FindAndLoad("SINGLKEY", 3, initial ? name : "SINGLKEY", nullptr, fileOpen) ==
            LoadResult::OpenFailed)
            return;
        if (FindAndLoad("RPTOPTS", 45, initial ? name : "RPTOPTS", nullptr, fileOpen) ==
            LoadResult::OpenFailed)
            return;
    }
    // "INITIAL" is a request and not a table name, so it ends with the two tables above and leaves
    // index alone.
    if (!initial) FindAndLoad(name, width, name, &index, fileOpen);
}

}  // namespace

std::string TableDefinitionFileName() {
    const SharedState& s = state();
    return s.StartupDirectory + s.Configuration.TablePrefix + "TABLE.TDF";
}

void OpenTableDefinitionFile(DefinitionFileMode mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (OpenTableFile(mode)) {
        // The prefix is recorded as soon as the file is open, and the file stays open for the
        // caller. After a failed open the old prefix remains, which LoadSystemTable uses to go
        // back to the former file.
        s.ProgramContext.LoadedTablePrefix = s.Configuration.TablePrefix;
        s.LastStatus = -1;
    } else {
        CloseFamilyFileAndAll();
    }
}

std::int16_t FindSystemTable(std::string_view name) {
    const SystemTablesState& t = Tables();
    const std::string key = Fit(name, 8);
    for (int i = 1; i <= t.SystemTableCount; ++i) {
        if (t.SystemTableDirectory[i].Name == key) return static_cast<std::int16_t>(i);
    }
    return 0;
}

namespace {

// Runs one attempt of a load; a run-time error shows XXXXM079 and fails it. False after an error.
template <typename Attempt>
bool TryLoadAttempt(const std::string& key, Attempt attempt) {
    SharedState& s = state();
    try {
        attempt();
        // True means only that no run-time error came up. A failed open or an unknown name also
        // ends here, so callers must look at LastStatus as well.
        return true;
    } catch (const RunTimeError& e) {
        s.MessageVars.MVAR = key;
        s.MessageVars.NVAR[1] = e.Number();
        ShowMessageOrLiteral("XXXXM079", kTableLoadErrorText);
        s.LastStatus = 0;
        return false;
    }
}

// One attempt of a load, all files closed afterwards.
template <typename Attempt>
void RunLoadAttempt(const std::string& key, Attempt attempt) {
    TryLoadAttempt(key, attempt);
    CloseFamilyFileAndAll();
}

// Whether the open table file's version is one read without a question, so that opening it
// again would show nothing.
bool OpenTableFileReadAsItStands() {
    const int version = Tables().LoadedTdfHeader.Version;
    return version >= kLowestTableVersion && version <= kHighestTableVersion;
}

}  // namespace

void LoadSystemTable(std::string_view name, std::int16_t& index, int width) {
    SharedState& s = state();
    ProgramState& p = s.ProgramContext;
    const std::string key = Fit(name, 8);
    const bool single = name != "ALL" && name != "INITIAL";
    if (single) index = 0;
    bool fileOpen = false;

    RunLoadAttempt(key, [&] {
        // With the prefix unchanged, the directory in memory still describes the file and only the
        // one table has to be read. Otherwise the directory must be read before any table, as the
        // positions come from it.
        if (single && s.Configuration.TablePrefix == p.LoadedTablePrefix) {
            LoadRequested(name, width, index, false, fileOpen);
            return;
        }
        OpenTableDefinitionFile(DefinitionFileMode::Read);
        if (s.LastStatus != -1) return;
        fileOpen = true;
        ReadTableDirectory(name == "ALL");
        LoadRequested(name, width, index, true, fileOpen);
    });

    // The new prefix's file could not be read: go on with the old one.
    if (s.Configuration.TablePrefix != p.LoadedTablePrefix && !p.LoadedTablePrefix.empty() &&
        s.LastStatus != -1 && !AnsweredEsc()) {
        // Reached when the new prefix's file did not open: with "DEU" wanted and "ENG" loaded, the
        // prefix returns to "ENG". The directory was not replaced, so it still fits the old file
        // and is not read again.
        s.Configuration.TablePrefix = p.LoadedTablePrefix;
        // RunLoadAttempt has closed all files, so the flag must be cleared for LoadTable to open
        // the old file.
        fileOpen = false;
        RunLoadAttempt(key, [&] { LoadRequested(name, width, index, !single, fileOpen); });
    }
}

void FreeSystemTable(std::string_view name) {
    SystemTablesState& t = Tables();
    // Success is reported also for a name that is unknown or a table that is not loaded, as there
    // is nothing to give back.
    state().LastStatus = -1;
    if (name == "ALL") {
        for (int i = t.SystemTableCount; i >= 1; --i)
            FreeTable(i);
        return;
    }
    const std::string key = Fit(name, 8);
    for (int i = t.SystemTableCount; i >= 1; --i) {
        if (t.SystemTableLists[i].Name == key) {
            FreeTable(i);
            return;
        }
    }
}

std::vector<std::string> SystemTableRows(std::int16_t index) {
    const SystemTablesState& t = Tables();
    // Covers the 0 that FindSystemTable gives for an unknown name.
    if (index < 1 || index > t.SystemTableCount) return {};
    const ListDescriptor& d = t.SystemTableLists[index];
    // Head may still point at cells that now belong to another table, so the flag has to be
    // checked before the chain is followed.
    if (d.Loaded == 0) return {};
    return ChainTexts(t.Pool, d.Head);
}

void LoadSystemTablesInTurn(std::span<const std::string_view> names,
                            const std::function<void(std::int16_t index)>& take) {
    SharedState& s = state();
    bool fileOpen = false;
    const auto closeAll = [&fileOpen] {
        CloseFamilyFileAndAll();
        fileOpen = false;
    };
    for (const std::string_view name : names) {
        std::int16_t index = 0;
        const bool single = name != "ALL" && name != "INITIAL";
        // These requests need the directory read anew or the way back to the old prefix, both of
        // which LoadSystemTable handles. It opens the file itself, so one left open here is closed
        // first. The prefixes are compared for each name, as a load can change them.
        if (!single || s.Configuration.TablePrefix != s.ProgramContext.LoadedTablePrefix) {
            if (fileOpen) closeAll();
            LoadSystemTable(name, index, 0);
        } else {
            const bool loaded = TryLoadAttempt(
                Fit(name, 8), [&] { LoadRequested(name, 0, index, false, fileOpen); });
            // What LoadSystemTable closes after each load stays open only for the next load.
            if (!loaded || !fileOpen || !OpenTableFileReadAsItStands()) closeAll();
        }
        // Called for every name, with 0 when the table was not found, so a caller may count the
        // calls to follow the list. The table file can still be open at this point.
        take(index);
    }
    // The last load may have left the file open for a next one that does not come.
    if (fileOpen) closeAll();
}

}  // namespace jqv
