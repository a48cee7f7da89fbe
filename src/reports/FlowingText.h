#pragma once
// A paragraph of flowing text, composed item by item: the running text of the relationship
// reports' free format, of the register entries and of the free-form group sheets. Each item
// goes at a place known from the items before it (directly after them, after one blank, or at
// a column), and its end is known from its own length, never searched for as the next run of
// blanks: a date whose short year the formatter pads ("17 Dec  942") or a place holding a run
// of blanks can never take the next item inside it.
//
// Inside an item a run of blanks reads as one blank, as prose wants it; the leading blanks of an
// item put directly after the text (a label such as " in") stay, those of an item put after a
// blank go, and trailing blanks always go. PutWhole places text exactly as given.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

class FlowingText {
public:
    // An empty paragraph with room for a few lines of text and a long item, so that it grows
    // seldom while its items are put.
    FlowingText();

    // Starts an empty paragraph in the room of the one before (as a paragraph left unwritten).
    void Clear();

    // The item directly after the text so far (at the paragraph's first column when there is
    // none). A blank item places nothing.
    void Put(std::string_view item);
    // The item one blank after the text so far, without its own leading blanks (a fixed-width
    // date such as "       1950" reads "1950"); at the start of a paragraph that blank joins it
    // to the line still pending. A blank item places nothing.
    void PutAfterBlank(std::string_view item);
    // The item one blank after the text so far, or at the first column when nothing stands
    // there yet (as after an empty label).
    void PutNext(std::string_view item);
    // An item already as flowing text prints it (as FlowingItem made it), directly after the
    // text so far; an empty item places nothing.
    void PutFlowing(std::string_view flowing) {
        if (!flowing.empty()) Place(end_, flowing);
    }
    // The same one blank after the text so far, as PutAfterBlank puts an item.
    void PutFlowingAfterBlank(std::string_view flowing) {
        if (!flowing.empty()) Place(end_ + 1, flowing);
    }
    // The label directly after the text so far and its value one blank after the label.
    void PutLabelled(std::string_view label, std::string_view value);
    // The item from the paragraph's column on (1-based); the next item goes after it.
    void PutAt(std::int64_t column, std::string_view item);
    // The text exactly as given, its blanks kept, from the column on.
    void PutWhole(std::int64_t column, std::string_view text);
    // Leaves n columns free after the text so far.
    void Skip(std::int64_t n);

    // True when nothing but blanks has been placed.
    bool Empty() const;
    // True while nothing has been placed or skipped.
    bool AtStart() const { return end_ == 1; }
    // The paragraph without its trailing blanks.
    std::string_view Text() const;
    // The first column after the text so far, and the characters placed up to the last one
    // placed (blanks between items included), so that a run of items can be taken as placed.
    std::int64_t End() const { return end_; }
    std::string_view Placed() const { return {text_.data(), used_}; }

    // The person and reference kind that the paragraph's first written line names (person 0
    // names none).
    void Refer(RecordNumber person, std::int16_t kind);
    // Hands the paragraph to WriteWrappedText from the page's current column, which leaves its
    // last line pending, and starts an empty paragraph.
    void Write();

private:
    // Puts text from the column on (at least the first); the next item goes after it. Placed
    // in the caller, as the items of a paragraph are many and short.
    void Place(std::int64_t column, std::string_view text) {
        column = std::max<std::int64_t>(column, 1);
        const auto at = static_cast<std::size_t>(column - 1);
        const std::size_t end = at + text.size();
        if (end > text_.size()) return PlaceGrown(column, text);
        used_ = std::max(used_, end);
        end_ = column + static_cast<std::int64_t>(text.size());
        // The copy goes last, so that nothing waits on it.
        if (!text.empty()) std::memmove(text_.data() + at, text.data(), text.size());
    }
    // Place for a text that needs more room than the paragraph has: room for it made first.
    void PlaceGrown(std::int64_t column, std::string_view text);

    // The paragraph's characters: used_ of them placed, blanks after them to the room's end, so
    // that placing an item copies only its characters.
    std::string text_;
    std::size_t used_ = 0;
    std::string item_;  // the item being placed, as flowing text prints it
    // The first column after the text so far.
    std::int64_t end_ = 1;
    RecordNumber referPerson_ = 0;
    std::int16_t referKind_ = 0;
};

// An item as flowing text prints it: leading blanks kept, each inner run of blanks one blank,
// no trailing blanks.
std::string FlowingItem(std::string_view item);
// The same into text, which keeps its room from item to item.
void FlowingItemInto(std::string& text, std::string_view item);

// Puts text at the start of WrapBuffer, which keeps the room the report output gave it (the
// note writer lays its lead-in and segments out within that room).
void SetWrapText(std::string_view text);
// The text wrapped into the line being composed, as SetWrapText and then WriteWrappedText
// would wrap it, without laying it out in WrapBuffer first.
void WriteWrapped(std::string_view text);
// The same for n fill characters c, without a text made of them.
void WriteWrappedFill(std::size_t n, char c);

}  // namespace jqv
