#pragma once
// The two blocks that hang under several kinds of record of a GEDCOM export: the notes, joined
// from their 38-character segments and re-wrapped at 70 characters, and the addresses.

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

// The notes of an owner whose notes head is given, with the tags of the owner's first and
// continuation lines, at the current level (continuation lines one deeper in dialects 1, 2 and
// 5). Written with the notes option when the first tag is present.
void WriteExportNotes(GedcomExportRun& run, RecordNumber head, std::string_view firstKey,
                      std::string_view nextKey);

// The addresses of an owner's chain at level (their fields one deeper), with the addresses option
// when the address tag is present.
void WriteExportAddresses(GedcomExportRun& run, RecordNumber head, int level);

}  // namespace jqv
