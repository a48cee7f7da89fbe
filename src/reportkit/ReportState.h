#pragma once
// The report definitions and the printer setups as the whole program shares them: the report
// directory with the loaded records and the pooled options, heading lines, texts and labels of
// every loaded definition, the option switch sets, the word lists of the report definition file,
// and the printer setups of the printer definition file with the current one.
//
// The current report record itself is SharedState::CurrentReport, the current printer setup's
// slot ProgramContext.CurrentPrinterIndex and the name of the printer definition file last
// loaded ProgramContext.SavedPdfName.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EntryList.h"
#include "core/RunningReport.h"
#include "core/StateSlot.h"
#include "reportkit/PrinterSetupWatcher.h"

namespace jqv {

// One setup code of the REPORTS section with what is loaded of it. Entry 0 is the common entry.
struct ReportDirectoryEntry {
    std::string Code;                // 4 characters
    std::int16_t ChangeCounter = 0;  // -1 once an option was edited in a program dialog
    std::int16_t Loaded = 0;         // -1 loaded
    std::int16_t RecordSlot = 0;     // slot in ReportRecords, 0 none
    std::int16_t Position = 0;       // 1-based position of the record in the file, 0 none
    // The first cells of the definition's chains in their stores, 0 for an empty chain, and
    // the last cells (kept so a chain can be handed back in one step).
    std::int16_t HeadingHead = 0;
    std::int16_t OptionHead = 0;
    std::int16_t TextHead = 0;
    std::int16_t LabelHead = 0;
    std::int16_t HeadingTail = 0;
    std::int16_t OptionTail = 0;
    std::int16_t TextTail = 0;
    std::int16_t LabelTail = 0;
    // A definition loaded with every other whose items are not in the stores yet: the 1-based
    // offset of its items in LoadedDefinitionBytes, 0 none. They are placed when it is made
    // current.
    std::int32_t PendingItemsAt = 0;
};

// The head of the report definition file (24 bytes, 22 in version 0). In memory the tag reads
// "RDF" after a read, "NEW" when no usable file was found and "CHG" once an option was edited.
struct RdfHeader {
    std::string Tag;  // 3 characters
    std::uint8_t Version = 0;
    std::int16_t DirectoryCount = 0;
    std::int16_t HeadingTotal = 0;  // in the whole file
    std::int16_t TextTotal = 0;     // common texts included
    std::int16_t LabelTotal = 0;    // common labels included
    std::int16_t OptionTotal = 0;   // common options included
    std::int16_t BlockCount = 0;
    std::int16_t CommonTextCount = 0;
    std::int16_t CommonLabelCount = 0;
    std::int16_t CommonOptionCount = 0;  // version 0: not a count, taken as 0
    std::int16_t Reserved = 0;           // version 1 only, not read
};

// A printer setup (128 bytes on disk). Texts keep their fixed widths.
struct PrinterSetup {
    std::string SetupName;    // 15
    std::string Description;  // 50
    std::string Destination;  // 5: "SCRN:", "LPT1:" or "FILE"
    std::int16_t FontSize = 0;
    std::int16_t FontStyle = 0;      // bit 0 bold, bit 1 italic
    std::string SymbolSet;           // 8: "TYPEWRIT", "CP437", "CP850" or a custom name
    std::string LineSymbols;         // 12: positions 1 to 11, 12 blank
    std::string RegularBoxSymbols;   // 10
    std::string HilitedBoxSymbols;   // 10
    std::int16_t FormWidth = 0;      // 1/100 inch
    std::int16_t FormLength = 0;     // 1/100 inch
    std::int16_t TopMargin = 0;      // 1/100 inch
    std::int16_t BottomMargin = 0;   // 1/100 inch
    std::int16_t InsideMargin = 0;   // binding side, 1/100 inch
    std::int16_t OutsideMargin = 0;  // 1/100 inch
    std::int16_t SetupOptions = 0;   // kSetupSingleSide, kSetupFormFeed, ...
};

inline constexpr std::int16_t kSetupSingleSide = 0x01;
inline constexpr std::int16_t kSetupFormFeed = 0x02;
inline constexpr std::int16_t kSetupPageWait = 0x04;
inline constexpr std::int16_t kSetupPortrait = 0x10;
inline constexpr std::int16_t kSetupLandscape = 0x20;

// The 10-byte head of the printer definition file. In memory DefaultSetup is the default's slot
// and SetupCount the number of setups in the list.
struct PdfHeader {
    std::string Tag;  // 3 characters
    std::uint8_t Version = 0;
    std::int16_t SetupCount = 0;
    std::int16_t DefaultSetup = 0;
    std::int16_t FileLength = 0;
};

struct ReportState {
    // The report definitions.
    std::int16_t ReportCount = 0;
    std::vector<ReportDirectoryEntry> ReportDirectory{ReportDirectoryEntry{}};  // 0 to ReportCount
    std::vector<ReportRecord> ReportRecords{ReportRecord{}};                    // slots from 1
    std::vector<ListLink> ReportRecordLinks{ListLink{}};  // the free chain of the slots
    std::int16_t ReportRecordFreeHead = 0;
    // The stores of the entries of every loaded definition; the common entries come first.
    TextPool OptionStrings;    // ReportOptionEntry texts (11 characters from the file)
    TextPool HeadingLinePool;  // group, selector and mode characters, then the text
    TextPool ReportTexts;      // the 9-byte head (name, length), then the text
    TextPool FieldLabels;      // the 9-byte head (key, width, lengths), then A, L and H
    std::vector<ReportOptionFlags> ReportOptionSets{ReportOptionFlags{}};  // 0 the common one
    RdfHeader LoadedRdfHeader;
    std::int16_t CurrentReportIndex = 0;  // ReportDirectory index, 0 none
    std::string LoadedReportPrefix;       // the prefix of the file whose head is loaded
    // The file's bytes as the load of every definition read them, while some wait to be placed.
    std::string LoadedDefinitionBytes;
    ListDescriptor OptionList;
    // The word lists of the file's table blocks: entry 0 the count, entry k the k-th text.
    // (MONTHS goes to SharedState::MonthTable, RELATION to SharedState::RelationWords, REFERENC to
    // Tables.ReferenceKindLabels.)
    std::vector<std::string> GenderWords;
    std::vector<std::string> EventWords;

    // The printer setups: parallel arrays by slot from 1.
    PdfHeader LoadedPdfHeader;
    std::vector<PrinterSetup> PrinterSetups{PrinterSetup{}};
    std::vector<std::string> PrinterDeviceNames{""};
    std::vector<std::string> PrinterFontNames{""};
    std::vector<ListLink> PrinterSetupLinks{ListLink{}};
    std::int16_t PrinterSetupCount = 0;  // slots made by the last load
    ListDescriptor PrinterSetupList;
    PrinterSetup CurrentPrinterSetup;
    // Told around every change of the current setup (WatchPrinterSetupSwitches).
    PrinterSetupWatcher SetupWatcher;

    // The option codes read that the run's setup does not list, in the order first read
    // (UnlistedOptions.h).
    std::vector<std::string> UnlistedOptionsRead;
};

namespace state_slots {
inline constinit StateSlot<ReportState> Reports;
}  // namespace state_slots

// The report definitions and printer setups: made on first use, fresh after each ResetState().
inline ReportState& Reports() {
    return state_slots::Reports.Get();
}

}  // namespace jqv
