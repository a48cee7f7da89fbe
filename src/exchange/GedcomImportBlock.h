#pragma once
// The blocks of pass 2 of the GEDCOM import: a line and the deeper lines after it, read until
// the first line above the block's sub-level, and the chains of the records made from them.

#include <cstdint>

#include "core/SharedState.h"
#include "exchange/GedcomDatePair.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "store/RecordNumber.h"

namespace jqv {

// Reads the lines after the current one while their level is at least lowest, handing each
// to line(), which returns true when the next line is to be read and false when it left the
// next line current. Returns with the first lower line (or the trailer) current, or at the end
// of the lines.
template <typename LineHandler>
void ReadGedcomLinesFrom(GedcomImportRun& run, std::int32_t lowest, LineHandler&& line) {
    const GedcomModuleState& g = Gedcom();
    bool read = true;
    for (;;) {
        if (read && !NextGedcomImportLine(run)) return;
        if (!GedcomLinesLeft(run) || g.GedcomLineLevel < lowest || GedcomTagIs(kGedcomTrailerSlot))
            return;
        read = line();
    }
}

// The lines of the block the current line starts: those at the sub-level (the current level +
// 1) go to line(), deeper ones are skipped.
template <typename LineHandler>
void ReadGedcomBlock(GedcomImportRun& run, LineHandler&& line) {
    const GedcomModuleState& g = Gedcom();
    const std::int32_t subLevel = g.GedcomLineLevel + 1;
    ReadGedcomLinesFrom(run, subLevel, [&] {
        if (g.GedcomLineLevel == subLevel) return line();
        SkipGedcomLine();
        return true;
    });
}

// Lists the line just read and every line under it, each as an entry of the listing with the
// report text of the name (or the fallback); returns with the first line not under it current.
void ListGedcomBlock(GedcomImportRun& run, std::string_view name, std::string_view fallback);

// Lists the address block that the line just read starts under an event: an event's address
// is where the event took place (its place holds that), not where its owner lives.
void ListGedcomEventAddress(GedcomImportRun& run);

// The lines of the record whose level-0 line is current, each counted as skipped.
void SkipGedcomRecord(GedcomImportRun& run);

// A record's place in its owner's chain of one kind, in file order: the owner's head when it
// had none, and the next of the one made before it.
struct GedcomChain {
    RecordNumber& Head;
    RecordNumber& Last;
};

// Counts the line just read in the counter (1 to 11).
void CountGedcomImport(std::int16_t counter);

// The date of the line just read into the from- and to-date of an item or address: a period
// ("FROM ... TO ...", "TO ..."; "UNTIL" as this program once wrote it) as written; a range
// ("BET ... AND ...") as the period of its two dates, listed; a single date as the from-date (a
// date before which the period lies as the to-date), its qualifier listed. A period of a start
// alone is listed where the pair holds it as a date (a life record's). A dual year or a Julian
// date is listed as the other dates are; a date with nothing the fields hold is listed.
void ParseGedcomDateRange(std::int16_t& fromYear, std::int16_t& fromMonthDay, std::int16_t& toYear,
                          std::int16_t& toMonthDay, DatePair pair);

// A date line into a year and month-day; a date that does not fit is logged as skipped.
void ParseGedcomDateLine(std::int16_t& year, std::int16_t& monthDay);

// The address block the current A010 line starts, owned by the owner kind and id, chained in
// the owner's addresses. False, with the line skipped and the next line read, when "GD07" is
// off or no record could be had; true with the block's end line current otherwise.
bool ImportGedcomAddress(GedcomImportRun& run, std::uint8_t ownerKind, RecordNumber ownerId,
                         const GedcomChain& chain);

// The event block the current line starts (E000 with a blank code, or the code of a tag text
// beginning with "BAP", "CHR", "BUR" or "ENG"), owned by the person. False when "GD07" is off
// or no record could be had (nothing is read); true with the block's end line current.
bool ImportGedcomEvent(GedcomImportRun& run, RecordNumber personId, std::string_view code,
                       const GedcomChain& chain);

// Links the events made from FAM records (run.FamilyEvents) to the end of their owners' event
// chains, in the order they were made; the events of a person who was not created stay
// unlinked.
void LinkGedcomFamilyEvents(const GedcomImportRun& run);

// The misc item block (type 7 to 10) the current line starts, owned by the person. False,
// with the line skipped and the next line read, when no record could be had; true with the
// block's end line current.
bool ImportGedcomMiscItem(GedcomImportRun& run, RecordNumber personId, std::uint8_t type,
                          const GedcomChain& chain);

}  // namespace jqv
