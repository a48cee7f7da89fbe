#pragma once
// What the printer setup window does to the setups in memory: storing the edits of the current
// setup into its slot, adding a copy of it under a new name, deleting it, and taking back the
// edits on Cancel. The window shows the results; nothing here writes the file.

namespace jqv {

// Copies CurrentPrinterSetup into its slot, with the print device's name and, unless the stored
// font name makes the device select the same font, the device's current font name. With
// defaultChecked the current slot becomes the default setup (unchecking never clears it).
void StoreEditedSetup(bool defaultChecked);

// Stores the edits, then asks for a new name (GetSETUP) until it is not listed; the new setup is
// a copy of the current one, linked after it and made current, not the default. False when the
// question was left with Esc or the list could take no entry.
bool AddPrinterSetup(bool defaultChecked);

// Deletes the current setup after PRTCM006, refusing the default setup (PRTCM004) and the only
// one; the default setup is then current. False when nothing was deleted (LastStatus 0 and
// AnswerKey 27 after a refusal or any answer but yes).
bool DeletePrinterSetup();

// What Cancel did to the current setup's edits.
enum class CancelledEdits {
    Symbols,  // the symbol set and strings came back; the window stays open
    Setup,    // the whole stored record came back; the window stays open
    None,     // nothing that shows was changed; the window closes
};
// Compares CurrentPrinterSetup with its slot and takes back what differs: the symbols alone
// when they differ, else the whole record when the font, description, a size or the options
// differ. Otherwise the destination, font size and style come back from the slot and are set on
// the print device again, so that a cancelled change of them reaches no report.
CancelledEdits CancelSetupEdits();

}  // namespace jqv
