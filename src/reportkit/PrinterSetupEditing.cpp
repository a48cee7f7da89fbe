/*
 * Edits the printer setups in memory, where the current setup exists twice: as the working record
 * CurrentPrinterSetup and as the stored record in the slot CurrentPrinterIndex names. Storing
 * copies the working record and the print device's font and name into the slot, and cancelling
 * copies back from it. A slot number is the common index of the record, device name, font name and
 * link arrays, while PrinterSetupList chains the slots in use and the free ones. Adding and
 * deleting therefore change the chain first and touch the setup count only when that succeeded.
 */
#include "reportkit/PrinterSetupEditing.h"

#include <cstdint>
#include <string>

#include "core/EntryList.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr std::string_view kNameExistsText = "Setup Name Already Exists...";
constexpr std::string_view kOnlySetupText = "Cannot Delete the Only Setup...";

// Slot 0 stands for no setup. The record and both name arrays are checked, because callers go on
// to index them with the same number.
bool IsSlot(std::int16_t slot) {
    const ReportState& r = Reports();
    return slot > 0 && static_cast<std::size_t>(slot) < r.PrinterSetups.size() &&
           static_cast<std::size_t>(slot) < r.PrinterFontNames.size() &&
           static_cast<std::size_t>(slot) < r.PrinterDeviceNames.size();
}

std::int16_t CurrentSlot() {
    return state().ProgramContext.CurrentPrinterIndex;
}

// Leaves the state an Esc would leave, for callers that look at LastStatus and AnswerKey.
void Refuse() {
    state().LastStatus = 0;
    state().AnswerKey = kEscKey;
}

// A new slot at the end of the four slot arrays, as the whole free chain.
void GrowSetupSlots() {
    // Call this only when the free chain is empty, since FreeHead is overwritten. The four arrays
    // must grow together: with elements 0 to 4 in each, the new slot is 5 in all of them and
    // FreeHead becomes 5.
    ReportState& r = Reports();
    r.PrinterSetups.emplace_back();
    r.PrinterDeviceNames.emplace_back();
    r.PrinterFontNames.emplace_back();
    r.PrinterSetupLinks.emplace_back();
    r.PrinterSetupList.FreeHead = static_cast<std::int16_t>(r.PrinterSetupLinks.size() - 1);
}

bool SameSymbols(const PrinterSetup& a, const PrinterSetup& b) {
    return a.SymbolSet == b.SymbolSet && a.LineSymbols == b.LineSymbols &&
           a.RegularBoxSymbols == b.RegularBoxSymbols && a.HilitedBoxSymbols == b.HilitedBoxSymbols;
}

// Destination, font size and font style are left out on purpose: CancelSetupEdits puts those back
// without counting them as a visible change.
bool SamePage(const PrinterSetup& a, const PrinterSetup& b) {
    return a.Description == b.Description && a.FormWidth == b.FormWidth &&
           a.FormLength == b.FormLength && a.TopMargin == b.TopMargin &&
           a.BottomMargin == b.BottomMargin && a.InsideMargin == b.InsideMargin &&
           a.OutsideMargin == b.OutsideMargin && a.SetupOptions == b.SetupOptions;
}

}  // namespace

void StoreEditedSetup(bool defaultChecked) {
    ReportState& r = Reports();
    const std::int16_t slot = CurrentSlot();
    if (!IsSlot(slot)) return;
    if (defaultChecked) r.LoadedPdfHeader.DefaultSetup = slot;
    r.PrinterSetups[slot] = r.CurrentPrinterSetup;
    PrintDevice& device = printDevice();
    r.PrinterDeviceNames[slot] = device.DeviceName();
    // A stored name the device takes for the font it has (another spelling of it) is kept.
    const std::string deviceFont = device.Font();
    // The stored name is tried on the device and the answer read back, so that two names as the
    // device reports them are compared. The font in use must then be set again, or the trial would
    // change it.
    device.SetFont(r.PrinterFontNames[slot]);
    const bool sameFont = device.Font() == deviceFont;
    device.SetFont(deviceFont);
    if (!sameFont) r.PrinterFontNames[slot] = deviceFont;
}

// The edits go into the old slot before the question, so they stay stored even when the question
// is left with Esc.
bool AddPrinterSetup(bool defaultChecked) {
    SharedState& s = state();
    ReportState& r = Reports();
    StoreEditedSetup(defaultChecked);
    std::string name;
    for (;;) {
        name.clear();
        GetSETUP(name);
        if (AnsweredEsc()) return false;
        // Brought to the stored width first, so that the name looked up is the very one that will
        // be kept.
        name = Fit(name, kPrinterSetupNameWidth);
        if (FindPrinterSetupSlot(name) == 0) break;
        ShowMessage(kNameExistsText);
    }
    const std::int16_t oldSlot = CurrentSlot();
    if (!IsSlot(oldSlot)) return false;
    if (r.PrinterSetupList.FreeHead == 0) GrowSetupSlots();
    r.PrinterSetupList.Current = oldSlot;
    // Set beforehand so that a 0 found after the call comes from the list edit and not from
    // something earlier.
    s.LastStatus = -1;
    EditListEntry(ListEdit::Add, r.PrinterSetupList, r.PrinterSetupLinks);
    const std::int16_t slot = r.PrinterSetupList.Current;
    if (s.LastStatus == 0 || slot == oldSlot || !IsSlot(slot)) return false;
    r.CurrentPrinterSetup.SetupName = name;
    // CurrentPrinterSetup still holds the old setup's contents under the new name. The font name
    // is copied and the index moved before StoreEditedSetup runs, because that call writes to the
    // slot of the index and compares the device's font with the name stored there.
    r.PrinterFontNames[slot] = r.PrinterFontNames[oldSlot];
    s.ProgramContext.CurrentPrinterIndex = slot;
    ++r.LoadedPdfHeader.SetupCount;
    StoreEditedSetup(false);
    return true;
}

// The checks run from the default setup to the only setup to the question, and nothing in the list
// changes until the answer is yes.
bool DeletePrinterSetup() {
    SharedState& s = state();
    ReportState& r = Reports();
    StartProgramContext("JQVPRTC");
    const std::int16_t slot = CurrentSlot();
    if (slot == r.LoadedPdfHeader.DefaultSetup) {
        ShowMessage("PRTCM004");
        Refuse();
        return false;
    }
    if (r.LoadedPdfHeader.SetupCount <= 1 || r.PrinterSetupList.Count <= 1) {
        ShowMessage(kOnlySetupText);
        return false;
    }
    s.MessageVars.MVAR = r.CurrentPrinterSetup.SetupName;
    ShowMessage("PRTCM006");
    if (!AnsweredYes()) {
        Refuse();
        return false;
    }
    r.PrinterSetupList.Current = slot;
    s.LastStatus = -1;
    EditListEntry(ListEdit::Delete, r.PrinterSetupList, r.PrinterSetupLinks);
    if (s.LastStatus == 0) return false;
    --r.LoadedPdfHeader.SetupCount;
    // DefaultSetup is a slot number and that slot was refused above, so it still holds its setup.
    // Until the selection is made, CurrentPrinterIndex names the slot just taken out of the list.
    const std::int16_t defaultSlot = r.LoadedPdfHeader.DefaultSetup;
    if (IsSlot(defaultSlot)) SelectPrinterSetup(r.PrinterSetups[defaultSlot].SetupName);
    return true;
}

CancelledEdits CancelSetupEdits() {
    ReportState& r = Reports();
    const std::int16_t slot = CurrentSlot();
    if (!IsSlot(slot)) return CancelledEdits::None;
    PrinterSetup& current = r.CurrentPrinterSetup;
    const PrinterSetup& stored = r.PrinterSetups[slot];
    // Symbols come first and alone: when page values differ too, this call leaves them as edited,
    // and a second Cancel takes them back.
    if (!SameSymbols(current, stored)) {
        current.SymbolSet = stored.SymbolSet;
        current.LineSymbols = stored.LineSymbols;
        current.RegularBoxSymbols = stored.RegularBoxSymbols;
        current.HilitedBoxSymbols = stored.HilitedBoxSymbols;
        return CancelledEdits::Symbols;
    }
    PrintDevice& device = printDevice();
    // Selecting the stored font both restores it and shows whether it had been changed: if the
    // device then reports another name than before, it had.
    const std::string fontBefore = device.Font();
    device.SetFont(r.PrinterFontNames[slot]);
    if (device.Font() != fontBefore || !SamePage(current, stored)) {
        current = stored;
        return CancelledEdits::Setup;
    }
    current.Destination = stored.Destination;
    current.FontSize = stored.FontSize;
    current.FontStyle = stored.FontStyle;
    device.SetFontSize(current.FontSize);
    // Bit 1 of the style is bold and bit 2 italic, so a style of 3 sets both.
    device.SetBold((current.FontStyle & 1) != 0);
    device.SetItalic((current.FontStyle & 2) != 0);
    return CancelledEdits::None;
}

}  // namespace jqv
