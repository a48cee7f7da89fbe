#pragma once
// The persons in error of the last validation run kept as a select file: the Save button of the
// utility program dialog's validation panels.

namespace jqv {

// Without a person in error shows VLDTM022, writes nothing and returns false. Otherwise makes
// the persons in error the selection (each flagged 1, primary; the selection kind a select file)
// and asks for a select file to write it into.
bool SavePersonsInError();

// Registers the utility dialog's Save (kSavePersonsInErrorCommand): the persons in error saved,
// the counters panel is hidden.
void RegisterPersonsInErrorSave();

}  // namespace jqv
