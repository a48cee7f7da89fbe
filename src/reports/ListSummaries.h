#pragma once
// The summaries of the list program: the family file summary (FSUM), with its record counts
// kept apart so that they can be checked on their own.

#include <array>
#include <cstdint>

namespace jqv {

// The counts of the family file summary, M(row, column), both 0 to 12 by record kind: 0 all,
// 1 person, 2 address, 3 family, 4 place pair, 5 note line, 6 event, 7 education,
// 8 occupation, 9 military, 10 medical, 11 event of type 11, 12 long place. Unsigned: a
// dataset holds up to 65,534 records.
struct FamilySummaryCounts {
    std::array<std::array<std::uint16_t, 13>, 13> M{};

    std::uint16_t& operator()(int row, int column) {
        return M[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    std::uint16_t operator()(int row, int column) const {
        return M[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
};

// Counts the records and links of the three datasets of the open family file. Every scan and
// both free chains stop after as many records as their dataset holds, and at the first record
// that cannot be read.
FamilySummaryCounts CountFamilyFileRecords();

// The family file summary of the current family file: the setup, the datasets with their
// header data and sizes, the change counters and the table of record types and their links.
// Needs no selection; all files are closed at the end.
void PrintFamilyFileSummary();

}  // namespace jqv

namespace jqv {

// The index listing (INDX): the selected persons in the order of the index file, one line
// each, the columns of the index's key fields first; a first column that repeats the line
// before has the repeated part blanked, except on a page's first line. Ends with all files
// closed, PersonList emptied and the configuration's date format as it was.
void PrintIndexListing();

// The index listing's columns by the index keys, their labels, widths and gaps, fitted to the
// print width (XXXXM009 on every destination when wider) and placed. LastStatus 0 when the
// user declined a wider layout, else -1.
void LayoutIndexListColumns();

// Appends the index listing's column heading, a title line "T00". LastStatus -1.
void BuildIndexListTitleLine();

}  // namespace jqv

namespace jqv {

// The indexed summary (ISUM, groups by the index's first key) and the decade summary (YSUM,
// groups by decade of birth, optionally as a transposed table): one line of counters per group
// and a totals line. Ends with all files closed and the configuration's date format as it was.
void PrintIndexedSummary();

}  // namespace jqv
