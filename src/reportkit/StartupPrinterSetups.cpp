/*
 * Settles the printer setup at start-up by trying definition files until one loads, and otherwise
 * filling the same report state from constants. The search changes the configured and the saved
 * name as it goes, and these two names are also what tells it when to stop. A LastStatus of -1
 * marks a usable result, both after a load and after the built-in setup is put in place.
 */
#include "reportkit/StartupPrinterSetups.h"

#include "core/FamilySetups.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr std::size_t kPdfNameWidth = 8;
constexpr std::string_view kFallbackPdfName = "JQVWPRNT";
constexpr std::int16_t kTriedEntryLength = 33;
constexpr std::int16_t kBuiltInEntryLength = 55;

ListDescriptor SetupListDescriptor(std::int16_t entryLength) {
    ListDescriptor d;
    d.Name = "PSETUPS";
    d.KeyLabel = "KEY";
    d.KeyStart = 1;
    d.KeyLength = 8;
    d.EntryLength = entryLength;
    d.LoadedLength = entryLength;
    return d;
}

// Setups are numbered from 1, so slot 0 of each table is a blank filler and the list's head, tail
// and current entry are all 1. The tables are parallel and must keep the same length.
void UseBuiltInSetup() {
    SharedState& s = state();
    ReportState& r = Reports();
    const PrinterSetup setup = BuiltInPrinterSetup();
    r.LoadedPdfHeader = PdfHeader{"XXX", 255, 1, 1, 0};
    r.PrinterSetups = {PrinterSetup{}, setup};
    r.PrinterFontNames = {"", "MS LineDraw"};
    r.PrinterDeviceNames = {"", ""};
    r.PrinterSetupLinks.assign(2, ListLink{});
    r.CurrentPrinterSetup = setup;

    ListDescriptor& list = r.PrinterSetupList;
    list = SetupListDescriptor(kBuiltInEntryLength);
    list.Head = 1;
    list.Tail = 1;
    list.Current = 1;
    list.FreeHead = 0;
    list.Count = 1;

    r.PrinterSetupCount = 1;
    s.ProgramContext.CurrentPrinterIndex = 1;
    s.LastStatus = -1;
}

// The names tried in turn: PdfName, the saved name, then "JQVWPRNT"; the built-in setup when
// none of them is there.
void TryPrinterDefinitionFiles() {
    SharedState& s = state();
    ConfigRecord& config = s.Configuration;
    std::string& saved = s.ProgramContext.SavedPdfName;
    for (;;) {
        switch (LoadPrinterDefinitionFileAtStartup()) {
            case DefinitionFileOpened::Open:
                // A damaged body leaves no usable list.
                if (s.LastStatus != -1) UseBuiltInSetup();
                return;
            case DefinitionFileOpened::Refused:
                UseBuiltInSetup();
                return;
            // Just these two outcomes lead to another name; a refused file ends the search even
            // when names are left to try.
            case DefinitionFileOpened::Missing:
            case DefinitionFileOpened::Unreadable:
                break;
        }
        // Names "A" and saved "B" give the tries A, B, JQVWPRNT; when both are the same, the
        // second try falls away. Comparing at full width keeps trailing blanks from counting as a
        // difference.
        if (Fit(config.PdfName, kPdfNameWidth) != Fit(saved, kPdfNameWidth)) {
            config.PdfName = Fit(saved, kPdfNameWidth);
        } else if (Fit(config.PdfName, kPdfNameWidth) == kFallbackPdfName) {
            UseBuiltInSetup();
            return;
        } else {
            config.PdfName = std::string(kFallbackPdfName);
            // The saved name must change too: if it kept its old value, the next round would find
            // the names different, go back to it and never end.
            saved = std::string(kFallbackPdfName);
        }
    }
}

}  // namespace

PrinterSetup BuiltInPrinterSetup() {
    PrinterSetup p;
    p.SetupName = Fit("JQVINIT", kPrinterSetupNameWidth);
    p.Description = Fit("JQV Default Values", 50);
    p.Destination = "SCRN:";
    p.FontSize = 10;
    p.FontStyle = 0;
    p.SymbolSet = "TYPEWRIT";
    ApplySymbolSet(p);
    p.FormWidth = 850;
    p.FormLength = 1100;
    p.TopMargin = 75;
    p.BottomMargin = 50;
    p.InsideMargin = 70;
    p.OutsideMargin = 50;
    p.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    return p;
}

void LoadStartupPrinterSetups() {
    SharedState& s = state();
    // Cleared first, so that a -1 left by earlier work does not pass for a loaded file.
    s.LastStatus = 0;
    Reports().PrinterSetupList = SetupListDescriptor(kTriedEntryLength);
    try {
        TryPrinterDefinitionFiles();
    } catch (const RunTimeError&) {
        // An error can come in the middle of a load, so files are closed before the built-in setup
        // replaces whatever was filled in so far.
        CloseFamilyFileAndAll();
        UseBuiltInSetup();
    }
}

}  // namespace jqv
