#pragma once
// The message definition file and the message groups in the message pool.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DefinitionFileMode.h"

namespace jqv {

// Full name of the message file for the current MessagePrefix.
std::string MessageDefinitionFileName();

// Read, Write or New. Leaves the file open on channel #1 on success. Result in LastStatus.
void OpenMessageDefinitionFile(DefinitionFileMode mode);

// group: a four-character group code, "ALL" or "INITIAL". index receives the group number for a
// single group. Closes all files.
void LoadMessageGroup(std::string_view group, std::int16_t& index);
inline void LoadMessageGroup(std::string_view group) {
    std::int16_t index = 0;
    LoadMessageGroup(group, index);
}

// index receives the message's cell in the pool, 0 when not found; FoundFlag -1 when found.
void FindMessage(std::string_view code, std::int16_t& index);

// Makes the program ("JQV" + program code) current and loads its group.
void StartProgramContext(std::string_view programIdentifier);

// A group code or "ALL". Always succeeds.
void FreeMessageGroup(std::string_view group);

// Reads the GROUPS section of the init data file into the message groups (start-up).
void ReadMessageGroupsSection();

// The group number (1-based) of a group code, 0 when GROUPS does not list it.
std::int16_t FindMessageGroup(std::string_view code);

}  // namespace jqv
