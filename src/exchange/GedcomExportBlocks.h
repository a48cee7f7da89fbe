#pragma once
// The two blocks that hang under several kinds of record of a GEDCOM export: the notes, joined
// from their 38-character segments and re-wrapped at 70 characters (or, in GEDCOM 5.5, cut into
// lines at their line breaks and inside words), and the addresses.

#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

struct GedcomExportRun;

// The lines of a note as the notes block writes them: the text of the segments joined and cut
// at the last blank up to column 70 (or at 70), the last line without its leading blanks, also
// when it is empty.
class GedcomNoteWrapper {
public:
    // Adds the next segment; the lines it completes are handed to emit.
    template <typename Emit>
    void Add(std::string_view segment, Emit&& emit);
    // The last line.
    std::string Last() const;

private:
    void Put(std::string_view segment);
    bool Full() const { return write_ >= kWidth; }
    std::string Take();
    void SetWrite();

    static constexpr std::size_t kWidth = 70;
    static constexpr std::size_t kJoinWidth = 150;
    std::string join_ = std::string(kJoinWidth, ' ');
    std::size_t write_ = 1;  // 1-based column of the next segment
    bool endsInBlank_ = false;
};

template <typename Emit>
void GedcomNoteWrapper::Add(std::string_view segment, Emit&& emit) {
    Put(segment);
    while (Full())
        emit(Take());
}

// The lines of a note in GEDCOM 5.5 (dialect 1): the segments joined as the notes editor joins
// them, each line break of the note (a backslash) starting a CONT line, and a line longer than
// 70 characters cut inside a word into CONC lines, so that no blank stands at a cut.
class GedcomNoteLineCutter {
public:
    // The first line of the note, the first after a line break, a line that continues the one
    // before it without a break.
    enum class Kind { First, Break, Glued };

    // Adds the next segment; the lines it completes are handed to emit(kind, text).
    template <typename Emit>
    void Add(std::string_view segment, Emit&& emit);
    // The last line, which may be empty.
    std::string Last() const { return text_; }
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
        emit(kind_, text_.substr(0, end));
        text_.erase(0, atBreak ? end + 1 : end);
        kind_ = atBreak ? Kind::Break : Kind::Glued;
    }
}

// The notes of an owner whose notes head is given, with the tags of the owner's first and
// continuation lines, at the current level (continuation lines one deeper in dialects 1, 2 and
// 5). Written with the notes option when the first tag is present.
void WriteExportNotes(GedcomExportRun& run, RecordNumber head, std::string_view firstKey,
                      std::string_view nextKey);

// The addresses of an owner's chain at level (their fields one deeper), with the addresses option
// when the address tag is present.
void WriteExportAddresses(GedcomExportRun& run, RecordNumber head, int level);

}  // namespace jqv
