#pragma once
// The printer definition file and the printer setups in memory: loading the file, making a
// setup current, and writing the setups back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DefinitionFileOpen.h"
#include "reportkit/PrinterSetupWatcher.h"

namespace jqv {

constexpr int kPrinterDefinitionChannel = 1;

// StartupDirectory + the configured printer-definition name + ".PDF"; a name shorter than 8
// characters loses its trailing blanks first.
std::string PrinterDefinitionFileName();

// Init loads every setup of the file into the slot arrays and the list PSETUPS, in file
// order, and makes the default setup current (setup 1 when the file's default is out of range).
// New asks XXXXM002 before an existing file is replaced and opens a fresh temporary file beside
// it on channel #1 for WritePrinterDefinitionFile. A loud open shows the path/file dialog (kind
// "PDF") first and a missing file brings it back until Esc; a quiet one shows no dialog and no
// version message; Read and Write do nothing but close every file. LastStatus -1 on success, when
// SavedPdfName takes the printer-definition name; on a failure every file is closed and the setups
// in memory stay.
void OpenPrinterDefinitionFile(ModeWord<DefinitionFileMode> mode);

// Start-up's one look at the file of PdfName, without a message: Missing or Unreadable when
// there is no file to read, Refused when it is no printer definition file of version 1, Open
// when it was read; its setups are then loaded (LastStatus -1) unless its body is damaged
// (XXXXM030, LastStatus 0).
DefinitionFileOpened LoadPrinterDefinitionFileAtStartup();

// Makes the setup of that name current (15 characters, blank-padded, case included; the first
// along the list); "DEFAULT" takes the default setup. An unknown name shows XXXXM026 and leaves
// the current setup. Result in LastStatus.
void SelectPrinterSetup(std::string_view name);

// Makes the setup of a slot current: CurrentPrinterIndex and a copy of its record. A slot that
// holds no setup changes nothing (false).
bool MakePrinterSetupCurrent(std::int16_t slot);

// The watcher of the current setup's changes (PrinterSetupWatcher.h). One watcher at a time; an
// empty one ends the watching.
void WatchPrinterSetupSwitches(PrinterSetupWatcher watcher);

// The first slot along the list whose setup has that name (15 characters, blank-padded, case
// included), 0 when none has.
std::int16_t FindPrinterSetupSlot(std::string_view name);

// The slots of the setups of the list, sorted by name.
std::vector<std::int16_t> PrinterSetupSlotsByName();
// Writes every setup of the list, sorted by name, with the default setup's new position, then
// reads the file back and makes the setup that was current before current again. The file is
// written to a temporary file that replaces the old one only when it is complete; when the
// replace question is not answered yes or the write fails, the file and the setups in memory
// stay as they were. Result in LastStatus.
void WritePrinterDefinitionFile();

}  // namespace jqv
