#pragma once
// The two blocks that hang under several kinds of record of a GEDCOM export: the notes, joined
// from their 38-character segments and re-wrapped at 70 characters (or, in GEDCOM 5.5, cut into
// lines at their line breaks and inside words), and the addresses.

#include <string>
#include <string_view>

#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"
#include "store/RecordNumber.h"

namespace jqv {

struct GedcomExportRun;

// The lines of a note in the dialects other than GEDCOM 5.5: the text of the segments as the
// notes editor joins them, cut into lines after a blank that follows a word. A reader joins each
// continuation line to the text before it by one blank, in place of the blanks it finds at the
// end of that text, and takes the line's own leading blanks as they stand; so a cut there gives
// the text back as it was, runs of blanks included. A line ends at the last such cut up to 70
// characters, or where there is none at the first one after that; only a word longer than the
// longest line is cut inside (where the reader then finds a blank that the text did not hold).
class GedcomNoteWrapper {
public:
    // Adds the next segment. The lines are cut from the whole text, so that they do not depend on
    // how the segments divide it.
    void Add(std::string_view segment) { AppendFitted(text_, segment, kNoteTextWidth); }
    // The lines of the note, each handed to emit as a view of the text that stays until emit
    // returns: the text's trailing blanks go, as the notes editor drops them, and a text of
    // blanks alone gives no line.
    template <typename Emit>
    void Finish(Emit&& emit);

    static constexpr std::size_t kWidth = 70;
    // The longest value of a line: a GEDCOM line of 255 characters holds it with its level and
    // tag.
    static constexpr std::size_t kLongest = 240;

private:
    // The end of the next line of the text, 0 when the rest is the last line.
    std::size_t NextLineEnd() const;
    // A cut after position end - 1: a blank that follows a word, with text after it.
    bool CutAfter(std::size_t end) const;

    std::string text_;
};

template <typename Emit>
void GedcomNoteWrapper::Finish(Emit&& emit) {
    text_.resize(RTrimView(text_).size());
    for (std::size_t end = NextLineEnd(); end != 0; end = NextLineEnd()) {
        emit(std::string_view(text_).substr(0, end));
        text_.erase(0, end);
    }
    if (!text_.empty()) emit(std::string_view(text_));
    text_.clear();
}

// The lines of a note in GEDCOM 5.5 (dialect 1): the segments joined as the notes editor joins
// them, each line break of the note (a backslash) starting a CONT line, and a line longer than
// 70 characters cut inside a word into CONC lines, so that no blank stands at a cut.
class GedcomNoteLineCutter {
public:
    // The first line of the note, the first after a line break, a line that continues the one
    // before it without a break.
    enum class Kind { First, Break, Glued };

    // Adds the next segment; the lines it completes are handed to emit(kind, text), the text a
    // view that stays until emit returns.
    template <typename Emit>
    void Add(std::string_view segment, Emit&& emit);
    // The last line, which may be empty.
    std::string_view Last() const { return text_; }
    Kind LastKind() const { return kind_; }

private:
    // The end of the next line to hand out, when one is complete: before a line break, or a
    // piece of a longer line; 0 when none is.
    std::size_t NextLineEnd(bool& atBreak) const;
    // Where a line longer than the width is cut: inside a word when it can be.
    std::size_t PieceEnd() const;

    static constexpr std::size_t kWidth = 70;
    // Trailing blanks are held until text follows them, up to this many characters.
    static constexpr std::size_t kHeld = 4 * kWidth;
    std::string text_;
    Kind kind_ = Kind::First;
};

template <typename Emit>
void GedcomNoteLineCutter::Add(std::string_view segment, Emit&& emit) {
    text_ += segment;
    bool atBreak = false;
    for (std::size_t end = NextLineEnd(atBreak); end != 0 || atBreak; end = NextLineEnd(atBreak)) {
        emit(kind_, std::string_view(text_).substr(0, end));
        text_.erase(0, atBreak ? end + 1 : end);
        kind_ = atBreak ? Kind::Break : Kind::Glued;
    }
}

// The notes of an owner whose notes head is given, with the tags of the owner's first and
// continuation lines, at the current level (continuation lines one deeper in dialects 1, 2 and
// 5). Written with the notes option when the first tag is present.
void WriteExportNotes(GedcomExportRun& run, RecordNumber head, GedcomKey firstKey,
                      GedcomKey nextKey);

// The addresses of an owner's chain at level (their fields one deeper), with the addresses option
// when the address tag is present.
void WriteExportAddresses(GedcomExportRun& run, RecordNumber head, int level);

}  // namespace jqv
