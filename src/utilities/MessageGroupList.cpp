/*
 * Builds the list of message groups and the grid of one group's messages for display.
 * BuildGroupList loads the table and the groups into the shared state and lays out fixed-position
 * lines, which GroupListGrid cuts by the same positions. GroupToShow and MessageGrid read the
 * groups from that state, so they depend on the groups being loaded before.
 */
#include "utilities/MessageGroupList.h"

#include "core/MessageGroups.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Text.h"

namespace jqv {

namespace {

using A = CellAlignment;

constexpr std::size_t kCodeLength = 4;
constexpr int kLowFlagBits = 0x7F;
constexpr int kChangedBit = 0x80;
// Characters 5 to 11 of a group that is not loaded.
constexpr std::string_view kNotLoaded = "  0  0 ";

bool Loaded(const LoadedMessageGroup& group) {
    return group.Loaded != 0;
}

// Characters 5 to 11 of a loaded group's line.
std::string GroupCounts(const LoadedMessageGroup& group) {
    // A group word of 0x85 with 12 messages gives "  5+ 12": flags 5, the changed mark, the count.
    // That is seven characters, as in kNotLoaded.
    return FormatUnsignedRightAligned(static_cast<std::int16_t>(group.GroupWord & kLowFlagBits),
                                      3) +
           ((group.GroupWord & kChangedBit) != 0 ? "+" : " ") +
           FormatUnsignedRightAligned(group.MessageCount, 3);
}

}  // namespace

std::vector<std::string> BuildGroupList() {
    std::int16_t table = 0;
    LoadSystemTable("GROUPS", table, 0);
    LoadMessageGroup("ALL");

    // Every entry starts as not loaded: "ABCDText" becomes "ABCD  0  0 Text".
    std::vector<std::string> lines;
    for (const std::string& entry : SystemTableRows(FindSystemTable("GROUPS")))
        lines.push_back(Fit(entry, kCodeLength) + std::string(kNotLoaded) +
                        entry.substr(std::min(entry.size(), kCodeLength)));
    // Each loaded group fills the first line of its code.
    const MessageGroupsState& m = state().Messages;
    // Groups are numbered from 1, as 0 stands for no group.
    for (int i = 1; i <= m.MessageGroupCount; ++i) {
        const LoadedMessageGroup& group = m.MessageGroups[i];
        if (!Loaded(group)) continue;
        for (std::string& line : lines) {
            if (line.compare(0, kCodeLength, Fit(group.GroupCode, kCodeLength)) != 0) continue;
            // Seven characters replace seven, so the description stays at character 12.
            line.replace(kCodeLength, kNotLoaded.size(), GroupCounts(group));
            break;
        }
    }
    for (std::string& line : lines)
        line = RTrim(line);
    return lines;
}

GridContent GroupListGrid(const std::vector<std::string>& lines) {
    // The counts 4, 3 and 4 cover the 11 characters before the description. "ABCD  5+ 12Text" is
    // cut into "ABCD", "  5", "+ 12" and "Text", so the changed mark shows in the MSGCT column.
    return ListGrid(300,
                    {Column("MGRP", 4, 800, A::Centre), Column("CHG", 3, 700, A::Centre),
                     Column("MSGCT", 4, 800, A::Centre),
                     WideColumn("   Description", kRestOfText, 2600, A::Left)},
                    lines);
}

std::int16_t GroupToShow(std::string_view code) {
    const std::int16_t group = FindMessageGroup(code);
    // Tested before the number is used as an index.
    if (group == 0) return 0;
    const LoadedMessageGroup& g = state().Messages.MessageGroups[group];
    return Loaded(g) && g.MessageCount > 0 ? group : 0;
}

GridContent MessageGrid(std::int16_t group) {
    const MessageGroupsState& m = state().Messages;
    std::vector<std::string> messages;
    // A number out of range or a group not loaded leaves the messages empty, and the grid then has
    // its columns but no rows. The range is tested first because the last test indexes with the
    // number.
    if (group >= 1 && group <= m.MessageGroupCount && Loaded(m.MessageGroups[group]))
        messages = ChainTexts(m.Pool, m.MessageGroups[group].Head);
    return NumberedGrid(Column("", kNoText, 500, A::Centre),
                        {Column("CODE", 4, 800, A::Centre), Column("R", 1, 200, A::Centre),
                         Column("D", 1, 200, A::Centre), Column("T", 1, 200, A::Centre),
                         WideColumn("   Description", kRestOfText, 1900, A::Left)},
                        messages);
}

}  // namespace jqv
