#pragma once
// The lines pass 2 of the GEDCOM import takes before any reader sees them: the sending
// program's bookkeeping, passed over, and text broken off its line, listed as one entry.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomState.h"

namespace jqv {

// Passes over the line just read when it carries only the sending program's bookkeeping, which
// the family file has no place for: a record number (RIN) that is no pointer, a unique id
// (_UID) or a change stamp (_UPD) of a record or of an event, and a change date (CHAN) with the
// lines under it. changeLevel is the level of the CHAN line whose lines are being read, -1
// outside one. True when the line was passed over. Asked of every line of pass 2: inline up to
// the tag's first character; a tag that starts as a bookkeeping tag does is read out of line.
bool PassOverGedcomBookkeepingTag(std::int16_t& changeLevel);
inline bool PassOverGedcomBookkeeping(std::int16_t& changeLevel,
                                      const GedcomModuleState& g = Gedcom()) {
    const std::int16_t level = g.GedcomLineLevel;
    if (changeLevel >= 0 && level > changeLevel) {
        PassOverGedcomLine();
        return true;
    }
    changeLevel = -1;
    if (level == 0 || g.GedcomLineNoLevel) return false;
    const std::string_view tag = g.GedcomLineTagText;
    // Every bookkeeping tag starts with one of three characters: other lines are passed at it.
    const char head = tag.empty() ? '\0' : tag.front();
    if (head != 'C' && head != '_' && head != 'R') return false;
    return PassOverGedcomBookkeepingTag(changeLevel);
}

// A run of lines without a level number (the raw line breaks inside a note of HTML leave the
// text after each break so): one entry lists them under the record being read, with their text.
class GedcomBrokenRun {
public:
    // The run's text goes to room kept by the caller; a run's first line empties it.
    explicit GedcomBrokenRun(std::string& text) : text_(text) {}
    // The line just read, when it has no level number, joins the run; true when it did. Asked
    // of every line: inline up to a line that joins.
    bool Take(const GedcomModuleState& g = Gedcom()) { return g.GedcomLineNoLevel && Join(); }
    // Writes the entry of the run, when it has lines, and starts a new one.
    void List() {
        if (lines_ > 0) WriteEntry();
    }

private:
    bool Join();
    void WriteEntry();
    std::int32_t lines_ = 0;
    std::string& text_;
};

}  // namespace jqv
