#pragma once
// The path/file dialog's LOCATE, as the logic layer calls it. The dialog belongs to the editing
// windows; until it is installed, LocateFile answers as a cancelled dialog.

#include <functional>
#include <string_view>

namespace jqv {

// Shows the dialog for a kind of file ("FDF", "PDF", ...) in a mode ("FILE" or "PATH"). The
// dialog may change the name it locates (FdfName for "FDF") and leaves LastStatus -1 when a
// choice was made, 0 when it was cancelled.
void LocateFile(std::string_view kind, std::string_view mode);

using LocateDialog = std::function<void(std::string_view kind, std::string_view mode)>;
// Installs the dialog; an empty one puts the cancelled dialog back.
void InstallLocateDialog(LocateDialog dialog);

}  // namespace jqv
