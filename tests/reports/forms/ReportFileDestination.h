#pragma once
// Sending a report program dialog's listing to a file as the person does.

namespace jqv {
class frmJQVWRPgm;
}

namespace jqv::testing {

// Chooses the File destination in the dialog and types the keys into its report file name,
// leaving the focus in the name field.
void ChooseFileDestination(frmJQVWRPgm& dialog, const char* keys);

}  // namespace jqv::testing
