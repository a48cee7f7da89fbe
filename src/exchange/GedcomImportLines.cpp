#include "exchange/GedcomImportLines.h"

#include <string_view>

#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomText.h"

namespace jqv {

namespace {

// The entry of a broken run holds its text up to this length, then says how many lines it has.
constexpr std::size_t kLongestRunText = 2000;

}  // namespace

bool PassOverGedcomBookkeepingTag(std::int16_t& changeLevel) {
    const GedcomModuleState& g = Gedcom();
    const std::string_view tag = g.GedcomLineTagText;
    if (tag == "CHAN") changeLevel = g.GedcomLineLevel;
    const bool bookkeeping = tag == "CHAN" || tag == "_UID" || tag == "_UPD" ||
                             (tag == "RIN" && !GedcomLineHasPointer());
    if (bookkeeping) PassOverGedcomLine();
    return bookkeeping;
}

bool GedcomBrokenRun::Join() {
    GedcomModuleState& g = Gedcom();
    if (lines_ == 0) text_.clear();
    if (lines_ < INT32_MAX) ++lines_;
    if (text_.size() < kLongestRunText) {
        if (!text_.empty()) text_ += ' ';
        // The text as written, where the character set could not hold all of it.
        const GedcomLineChanges& changed = g.GedcomLineChanged;
        text_ += changed.Any() ? PrintableGedcomText(changed.AsWritten) : LoggedGedcomLine();
        if (text_.size() > kLongestRunText) text_.resize(kLongestRunText);
    }
    g.GedcomLineChanged = GedcomLineChanges();
    MarkGedcomLineInEntry();
    return true;
}

void GedcomBrokenRun::WriteEntry() {
    const std::string reason = GedcomLogText("NOLEVEL", "Text with no level number not imported");
    std::string entry = reason + ": " + text_;
    if (text_.size() >= kLongestRunText) entry += " ... (" + std::to_string(lines_) + " lines)";
    LogGedcomEntry(entry);
    CountGedcomEntry(GedcomTextLineTag(), reason);
    lines_ = 0;
    text_.clear();
}

}  // namespace jqv
