#pragma once
// The mail-merge listing (setup MMLS): a mail-merge file, or any file the user picks, printed
// as a report, each row broken into pieces that fit the print width.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The longest row the listing reads; the rest of a longer row is not listed.
inline constexpr std::size_t kListedRowLimit = 4096;

struct ListedPiece {
    std::int64_t Column = 1;
    std::string Text;

    bool operator==(const ListedPiece&) const = default;
};

// The report lines of one row at print width W: nothing for a row that is blank; characters 1
// to W at column 1, then pieces of up to W - 4 characters at column 5, each starting at the
// first character after the previous piece that is not a blank. Bytes below 32 (a tab aside)
// and 127 print as blanks, so that the file's bytes cannot drive the printer.
std::vector<ListedPiece> ListedPieces(std::string_view row, std::int64_t width);

// Splits bytes into rows at line feeds (a carriage return before one is dropped), each cut to
// kListedRowLimit; a last row without a line end counts.
class ListedRowReader {
public:
    explicit ListedRowReader(int channel);
    // The next row; false at the end of the file.
    bool Next(std::string& row);

private:
    bool Fill();

    int channel_;
    std::int64_t position_ = 1;
    std::int64_t length_ = 0;
    std::string buffer_;
    std::size_t at_ = 0;
};

// Begins the MMLS report, lets the user choose the file, and lists it, again for every further
// pass the report asks for (the same file, opened quietly).
void ListMailMergeFile();

}  // namespace jqv
