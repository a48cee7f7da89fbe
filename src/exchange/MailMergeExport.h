#pragma once
// The mail-merge export (setup MMEX): the selected persons of the family file written into the
// mail-merge file, one row per person or per married couple, with the columns that the options
// 00MM to 11MM choose, and the run's counts in the dialog's mail-merge panel.

namespace jqv {

void ExportMailMergeFile();

}  // namespace jqv
