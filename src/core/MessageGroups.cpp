/*
 * Loads message groups from the definition file into one shared pool of linked texts and finds
 * messages there by code. A load first reads the group directory, when all groups are asked for,
 * at the start or when the file prefix has changed, and then the messages of the chosen groups,
 * each into a chain of its own. A find picks the group by the first four characters of the code
 * and walks its chain, keeping the cells found lately. Those kept cells hold only while chains and
 * group numbers stand still, so whatever changes either must forget them first. LastStatus tells
 * of loading and FoundFlag of finding, -1 meaning success and 0 failure.
 */
#include "core/MessageGroups.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/ChainReader.h"
#include "core/DefinitionFileHeader.h"
#include "core/DefinitionFileOpen.h"
#include "core/EntryList.h"
#include "core/FamilyFileClose.h"
#include "core/InitDataFile.h"
#include "core/MessageDefinitionFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// OpenDefinitionFile is not told this number: the file it opens has to be on this channel for the
// reads here to reach it.
constexpr int kChannel = 1;
// Longer than eight characters, so ShowMessage takes it as text and not as a code. MVAR and
// NVAR[1] are set just before it is shown.
constexpr std::string_view kMessageLoadErrorText =
    "Error [NVAR1] while loading the message group [MVAR] from [FILENAME].";

MessageGroupsState& Groups() {
    return state().Messages;
}

// The groups or their chains change: the message found last is looked up anew.
void ForgetFoundMessage() {
    // Cell 0 marks an entry as empty; its old code and size may stay, since KeptFound tests the
    // cell first.
    for (MessageGroupsState::FoundMessage& found : Groups().Found)
        found.Cell = 0;
}

// The longest code kept as found.
constexpr std::size_t kKeptCodeSize = sizeof(std::uint64_t);

// A code of at most kKeptCodeSize characters as one word, its characters in order from the
// lowest byte: codes of one size are the same when their words are.
std::uint64_t CodeWord(std::string_view code) {
    std::uint64_t word = 0;
    if (code.size() == kKeptCodeSize) {
        std::memcpy(&word, code.data(), kKeptCodeSize);
        return word;
    }
    // Bytes above the code's end stay zero: "AB" gives 0x4241. The cast to unsigned char keeps a
    // character above 127 from filling the higher bytes with ones.
    for (std::size_t i = 0; i < code.size(); ++i)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(code[i])) << (8 * i);
    return word;
}

// The entry that keeps the message of the code (of at most kKeptCodeSize characters), or null
// when none does.
const MessageGroupsState::FoundMessage* KeptFound(const MessageGroupsState& m,
                                                  std::string_view code) {
    const std::uint64_t word = CodeWord(code);
    for (const MessageGroupsState::FoundMessage& found : m.Found) {
        // The size is compared too, because a code ending in zero characters makes the same word
        // as the shorter code without them.
        if (found.Cell > 0 && found.Code == word && found.Size == code.size()) return &found;
    }
    return nullptr;
}

// Keeps the message of the code as found in cell, in place of the one kept longest.
void KeepFound(MessageGroupsState& m, std::string_view code, std::int16_t cell) {
    if (code.size() > kKeptCodeSize) return;
    MessageGroupsState::FoundMessage& found = m.Found[m.NextFound];
    // The remainder leads from the last slot back to slot 0. FindMessage comes here only after
    // KeptFound found nothing, so no code is kept twice.
    m.NextFound = static_cast<std::uint8_t>((m.NextFound + 1) % m.Found.size());
    found.Code = CodeWord(code);
    found.Size = static_cast<std::uint8_t>(code.size());
    found.Cell = cell;
}

// The code as the message shown last.
void SetShownCode(SharedState& s, std::string_view code) {
    std::string& shown = s.MessageVars.ShownMessageCode;
    // A code of eight characters over one of eight: its characters are written in their place.
    if (shown.size() == kKeptCodeSize && code.size() == kKeptCodeSize) {
        std::memcpy(shown.data(), code.data(), kKeptCodeSize);
        return;
    }
    shown.assign(code);
}

bool OpenMessageFile(DefinitionFileMode mode) {
    DefinitionFileKind kind;
    kind.fileName = MessageDefinitionFileName();
    kind.tag = "MDF";
    kind.mvar = "MDF";
    kind.tagMessage = "XXXXM033";
    kind.versionMessage = "XXXXM036";
    // The header goes to LoadedMdfHeader, from which DirectoryEnd and ReadGroupDirectory take
    // their counts, so the file has to be opened before they run.
    kind.header = &Groups().LoadedMdfHeader;
    return OpenDefinitionFile(kind, mode) == DefinitionFileOpened::Open;
}

// Checks a group entry read from the file against the file's size.
void CheckGroupEntry(const MessageGroupEntry& e, std::int64_t directoryEnd,
                     std::int64_t fileLength) {
    if (e.MessageCount < 0) throw RunTimeError(err::kBadRecordNumber);
    // Position 0 stands for a group without messages, which LoadGroup passes over. Otherwise, with
    // a directory ending at byte 40 and a file of 100 bytes, position 41 is the lowest allowed,
    // and a group at position 91 can have at most 10 messages.
    if (e.MessagePosition == 0) return;
    // Every message takes at least its length byte.
    if (e.MessagePosition <= directoryEnd || e.MessagePosition > fileLength ||
        e.MessageCount > fileLength - e.MessagePosition + 1)
        throw RunTimeError(err::kBadRecordNumber);
}

// The offset just after the directory, the same as the 1-based position of its last byte: a header
// of 10 bytes and three entries give 40.
std::int64_t DirectoryEnd() {
    return static_cast<std::int64_t>(kDefFileHeaderSize) +
           static_cast<std::int64_t>(Groups().LoadedMdfHeader.DirectoryCount) *
               kMessageGroupEntrySize;
}

// Step 2: reads the group directory into the groups listed in GROUPS and empties the pool.
void ReadGroupDirectory() {
    ForgetFoundMessage();
    SharedState& s = state();
    MessageGroupsState& m = s.Messages;
    const std::int64_t fileLength = ChannelLength(kChannel);
    const int count = m.LoadedMdfHeader.DirectoryCount;
    // Tested before the read, so that a negative count or a directory longer than the file never
    // reaches ReadBytes.
    if (count < 0 || DirectoryEnd() > fileLength) throw RunTimeError(err::kInputPastEndOfFile);
    const std::string bytes =
        ReadBytes(kChannel, kDefFileHeaderSize + 1, count * kMessageGroupEntrySize);

    // All entries are decoded and checked before any loaded group or the pool is touched, so a
    // damaged directory leaves both as they were.
    std::vector<MessageGroupEntry> entries;
    entries.reserve(count);
    for (int k = 0; k < count; ++k) {
        entries.push_back(DecodeMessageGroupEntry(
            std::string_view(bytes).substr(k * kMessageGroupEntrySize, kMessageGroupEntrySize)));
        CheckGroupEntry(entries.back(), DirectoryEnd(), fileLength);
    }

    for (int i = 1; i <= m.MessageGroupCount; ++i) {
        LoadedMessageGroup& g = m.MessageGroups[i];
        // Only the code survives. The old chain ends would point into a pool that is rebuilt next.
        g = LoadedMessageGroup{g.GroupCode};
    }
    // The header's total is passed on only when every group is to be loaded; a negative total
    // counts as 0.
    RebuildPool(m.Pool,
                m.AllDefinitionsLoaded == -1 ? std::max<int>(0, m.LoadedMdfHeader.EntryTotal) : 0);
    for (int k = 0; k < count; ++k) {
        const MessageGroupEntry& e = entries[k];
        // An entry whose code is not listed in GROUPS is passed over.
        for (int i = 1; i <= m.MessageGroupCount; ++i) {
            LoadedMessageGroup& g = m.MessageGroups[i];
            if (g.GroupCode != e.GroupCode) continue;
            // A 1-based position, as ReadBytes takes it: entry 0 is at 11 and entry 2 at 31.
            // ReadMessages reads the entry again from there.
            g.DirectoryPosition =
                static_cast<std::int16_t>(kDefFileHeaderSize + k * kMessageGroupEntrySize + 1);
            g.GroupWord = e.GroupWord;
            g.MessageCount = e.MessageCount;
            g.MessagePosition = e.MessagePosition;
            break;
        }
    }
    s.ProgramContext.LoadedMessagePrefix = s.Configuration.MessagePrefix;
}

// Reads group i's messages into a new chain; no half-loaded chain stays on a damaged file.
void ReadMessages(int i) {
    ForgetFoundMessage();
    MessageGroupsState& m = Groups();
    LoadedMessageGroup& g = m.MessageGroups[i];
    const std::int64_t fileLength = ChannelLength(kChannel);
    // The entry is read anew instead of trusting the one in memory, because the file may have been
    // opened again since the directory was read. Another code at that place means that the
    // directory no longer fits the file.
    const MessageGroupEntry e =
        DecodeMessageGroupEntry(ReadBytes(kChannel, g.DirectoryPosition, kMessageGroupEntrySize));
    CheckGroupEntry(e, DirectoryEnd(), fileLength);
    if (e.GroupCode != g.GroupCode) throw RunTimeError(err::kBadRecordNumber);

    if (e.MessagePosition > 0)
        ReadCountedTextsIntoChain(kChannel, e.MessagePosition, e.MessageCount, std::string::npos,
                                  m.Pool, static_cast<std::int16_t>(i), g.Head, g.Tail);
    // Set last, so a read that throws leaves the group marked as not loaded.
    g.Loaded = -1;
}

// Stop ends the whole round because the file could not be opened; Next goes on to the following
// group.
enum class Step { Next, Stop };

// Step 5: loads group i unless it is loaded or has no messages in the file.
Step LoadGroup(int i, bool& fileOpen) {
    SharedState& s = state();
    LoadedMessageGroup& g = s.Messages.MessageGroups[i];
    // Set before the early return, so a group already loaded or without messages counts as
    // success.
    s.LastStatus = -1;
    if (g.Loaded != 0 || g.MessagePosition == 0) return Step::Next;
    // The file is opened only when a group really has to be read, and then stays open for the
    // groups after it, as fileOpen belongs to the caller.
    if (!fileOpen) {
        if (!OpenMessageFile(DefinitionFileMode::Read)) {
            s.LastStatus = 0;
            return Step::Stop;
        }
        fileOpen = true;
    }
    ReadMessages(i);
    return Step::Next;
}

// Step 3 and 4: the groups to load in turn.
void LoadChosenGroups(std::string_view group, const std::string& key, std::int16_t& index,
                      bool& fileOpen) {
    SharedState& s = state();
    MessageGroupsState& m = s.Messages;
    const bool single = group != "ALL" && group != "INITIAL";
    // With all definitions kept in memory every listed group is loaded, and index is set only for
    // a request that names one group.
    if (m.AllDefinitionsLoaded == -1) {
        for (int i = 1; i <= m.MessageGroupCount; ++i) {
            if (LoadGroup(i, fileOpen) == Step::Stop) return;
        }
        if (single) index = FindMessageGroup(key);
        return;
    }
    // The common group and the group of the current program, whose code is characters 4 to 7 of
    // the program name: "ABCDEFGH" gives "DEFG".
    std::vector<std::string> codes{"XXXX",
                                   Fit(s.ProgramContext.CurrentProgramName, 8).substr(3, 4)};
    // The requested group comes last, so index, overwritten at each group found, ends with its
    // number when it is listed.
    if (single) codes.push_back(key);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::int16_t i = FindMessageGroup(codes[k]);
        if (i == 0) {
            s.MessageVars.MVAR = codes[k];
            ShowMessage("XXXXM024");
            s.LastStatus = 0;
            continue;
        }
        if (group != "INITIAL") index = i;
        if (LoadGroup(i, fileOpen) == Step::Stop) return;
    }
}

}  // namespace

std::string MessageDefinitionFileName() {
    const SharedState& s = state();
    // The parts are joined as they are, so StartupDirectory has to bring its own closing
    // separator. The prefix "AB" gives "ABMSGS.MDF" in that directory.
    return s.StartupDirectory + s.Configuration.MessagePrefix + "MSGS.MDF";
}

// On success the file stays open and closing it is left to the caller; on failure everything is
// closed here and LastStatus stays 0.
void OpenMessageDefinitionFile(DefinitionFileMode mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (OpenMessageFile(mode)) {
        s.ProgramContext.LoadedMessagePrefix = s.Configuration.MessagePrefix;
        s.LastStatus = -1;
    } else {
        CloseFamilyFileAndAll();
    }
}

std::int16_t FindMessageGroup(std::string_view code) {
    const MessageGroupsState& m = Groups();
    // The code as its four stored characters, compared as one word of four.
    std::array<char, 4> key{' ', ' ', ' ', ' '};
    // A longer code is cut and a shorter one keeps the blanks of key, so "AB" finds the group
    // stored as "AB" and two blanks. A stored code of any other length than four never matches.
    code = code.substr(0, key.size());
    std::copy(code.begin(), code.end(), key.begin());
    for (int i = 1; i <= m.MessageGroupCount; ++i) {
        const std::string& stored = m.MessageGroups[i].GroupCode;
        if (stored.size() == key.size() && std::memcmp(stored.data(), key.data(), key.size()) == 0)
            return static_cast<std::int16_t>(i);
    }
    return 0;
}

void LoadMessageGroup(std::string_view group, std::int16_t& index) {
    SharedState& s = state();
    MessageGroupsState& m = s.Messages;
    const std::string key = Fit(group, 4);
    const bool single = group != "ALL" && group != "INITIAL";
    bool fileOpen = false;
    try {
        // After a change of prefix the groups in memory belong to another file, so even a request
        // for one group reads the directory and empties the pool.
        const bool prefixChanged =
            s.Configuration.MessagePrefix != s.ProgramContext.LoadedMessagePrefix;
        if (!single || prefixChanged) {
            // Has to be settled before ReadGroupDirectory, which sizes the pool by it, and
            // LoadChosenGroups, which picks the groups by it. A single group that comes here
            // through a changed prefix sets it to 0.
            m.AllDefinitionsLoaded = (group == "ALL" || (group == "INITIAL" &&
                                                         s.ProgramContext.LoadAllDefinitions == -1))
                                         ? -1
                                         : 0;
            OpenMessageDefinitionFile(DefinitionFileMode::Read);
            if (s.LastStatus != -1) {
                CloseFamilyFileAndAll();
                return;
            }
            // Tells LoadGroup that the file is already open.
            fileOpen = true;
            ReadGroupDirectory();
        }
        LoadChosenGroups(group, key, index, fileOpen);
    } catch (const RunTimeError& e) {
        // The variables are set before the message is shown, because its text is filled in from
        // them.
        s.MessageVars.MVAR = key;
        s.MessageVars.NVAR[1] = e.Number();
        s.MessageVars.NVAR[2] = e.Line();
        // The pool may just have been emptied, so the coded message can be absent; the literal
        // text then takes its place.
        ShowMessageOrLiteral("XXXXM078", kMessageLoadErrorText);
        s.LastStatus = 0;
        if (m.AllDefinitionsLoaded != -1) {
            FreeMessageGroup(key);
            // FreeMessageGroup leaves -1 in LastStatus, so the failure is written once more.
            s.LastStatus = 0;
        }
    }
    // Reached after a normal load and after a caught error alike, so the file does not stay open
    // in either case.
    CloseFamilyFileAndAll();
}

// On a miss index is 0 and FoundFlag 0, while the code shown last is left as it was; a caller that
// wants it cleared does so itself.
void FindMessage(std::string_view code, std::int16_t& index) {
    SharedState& s = state();
    MessageGroupsState& m = s.Messages;
    // A message found lately: its cell as found then.
    const MessageGroupsState::FoundMessage* found =
        code.size() <= kKeptCodeSize ? KeptFound(m, code) : nullptr;
    if (found != nullptr) {
        s.FoundFlag = -1;
        index = found->Cell;
        SetShownCode(s, code);
        return;
    }
    index = 0;
    s.FoundFlag = 0;
    const std::int16_t g = FindMessageGroup(code.substr(0, 4));
    if (g == 0) return;
    // "XXXXM024" is looked up as key "M024" in group "XXXX". The size test keeps substr from
    // throwing on a code shorter than four characters.
    const std::string_view key = code.size() > 4 ? code.substr(4, 4) : std::string_view();
    const TextPool& pool = s.Messages.Pool;
    // At most as many steps as the pool has cells, so a chain that runs in a circle still ends.
    int guard = pool.Size();
    // A whole key of four is compared as one word; a shorter one as the text it is.
    const auto keyed = [key](const std::string& text) {
        // A short key matches only a text that is itself that short and equal to it; it is not a
        // search by prefix.
        if (key.size() != 4) return std::string_view(text).substr(0, 4) == key;
        return text.size() >= 4 && std::memcmp(text.data(), key.data(), 4) == 0;
    };
    // A link of 0 or one beyond the pool ends the walk. When two messages share a key, the one
    // nearer the head is found.
    for (std::int16_t c = s.Messages.MessageGroups[g].Head;
         c > 0 && c <= pool.Size() && guard-- > 0; c = pool.Links[c].Next) {
        if (keyed(pool.Texts[c])) {
            s.FoundFlag = -1;
            index = c;
            SetShownCode(s, code);
            KeepFound(m, code, c);
            return;
        }
    }
}

// Makes a program the current one: its message group is loaded, the former program's group is
// given back and the names are moved on. LastStatus stays 0 when the new group is not listed.
void StartProgramContext(std::string_view programIdentifier) {
    SharedState& s = state();
    ProgramState& p = s.ProgramContext;
    s.LastStatus = 0;
    s.MessageVars.PGMNAME = std::string(programIdentifier);
    const std::string oldGroup = Fit(p.CurrentProgramName, 8).substr(3, 4);
    const std::string newGroup = Fit(programIdentifier, 8).substr(3, 4);

    const std::int16_t number = FindMessageGroup(newGroup);
    if (number == 0) {
        ShowMessage("XXXXM025");
        return;
    }
    LoadMessageGroup(newGroup);
    // The old group is freed only after the load, which still sees the old program name and so may
    // load that group too. It stays when it is blank, the same as the new one, or when all
    // definitions are kept.
    if (s.LastStatus == -1 && Trim(oldGroup) != "" && oldGroup != newGroup &&
        s.Messages.AllDefinitionsLoaded != -1) {
        FreeMessageGroup(oldGroup);
    }
    // FreeMessageGroup leaves -1, so this still tells whether the load succeeded. After a failed
    // load the current program, its predecessor and the group number are unchanged.
    if (s.LastStatus == -1) {
        p.PreviousProgramName = p.CurrentProgramName;
        p.CurrentProgramName = std::string(programIdentifier);
        p.CurrentMessageGroup = number;
    }
    CloseFamilyFileAndAll();
}

void FreeMessageGroup(std::string_view group) {
    // Freed cells may be filled with other messages, so a kept cell could otherwise answer for the
    // wrong code.
    ForgetFoundMessage();
    MessageGroupsState& m = Groups();
    // Success is reported even when the group is not listed or not loaded.
    state().LastStatus = -1;
    auto freeOne = [&m](LoadedMessageGroup& g) {
        if (g.Loaded == 0) return;
        if (g.Head > 0) ReturnChainToFreeChain(m.Pool, g.Head, g.Tail);
        // Count and position in the file are kept, so LoadGroup can bring the group back without
        // reading the directory again.
        g.Loaded = 0;
    };
    if (group == "ALL") {
        for (int i = 1; i <= m.MessageGroupCount; ++i)
            freeOne(m.MessageGroups[i]);
        return;
    }
    const std::int16_t i = FindMessageGroup(group);
    if (i > 0) freeOne(m.MessageGroups[i]);
}

void ReadMessageGroupsSection() {
    ReadInitCodeSection("GROUPS", [](const std::vector<std::string>& codes) {
        // Entry 0 is only a filler, which lets group numbers start at 1 and 0 mean that no group
        // was found. Four elements in codes make three groups.
        std::vector<LoadedMessageGroup> groups(codes.size());
        for (std::size_t i = 1; i < codes.size(); ++i)
            groups[i].GroupCode = codes[i];
        // The new list may give the groups other numbers and drops their chains, so earlier finds
        // no longer hold.
        ForgetFoundMessage();
        MessageGroupsState& m = Groups();
        m.MessageGroupCount = static_cast<std::int16_t>(codes.size() - 1);
        m.MessageGroups = std::move(groups);
    });
}

}  // namespace jqv
