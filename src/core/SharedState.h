#pragma once
// The records the whole system shares, gathered in one place: the answers and status of the last
// call, the configuration and program context, the setups, tables and messages, the dates, the
// selection, and what every program reads of the running report. Every record is named as the
// program names it; state() reaches the one instance. A subsystem's own run state lives with the
// subsystem, behind an accessor over a StateSlot. Tests start each case from a fresh state with
// ResetState(), which makes every subsystem's state fresh too.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EntryList.h"
#include "core/FamilySetupState.h"
#include "core/MainWindowState.h"
#include "core/PersonTextsState.h"
#include "core/RunningReport.h"
#include "core/SelectionState.h"
#include "core/StateSlot.h"

namespace jqv {

// The 10-byte head of the printer, table and message definition files.
struct DefFileHeader {
    std::string Tag;  // 3 characters
    std::uint8_t Version = 0;
    std::int16_t DirectoryCount = 0;
    std::int16_t EntryTotal = 0;
    std::int16_t FileSize = 0;
};

// One table of the table definition file's directory (20 bytes on disk).
struct TableDirectoryEntry {
    std::string Name;  // 8 characters, blank-padded
    std::int16_t Flags = 0;
    std::int16_t EntryCount = 0;
    std::int16_t Position = 0;
    std::int16_t EntryLength = 0;
    std::int16_t KeyStart = 0;
    std::int16_t KeyLength = 0;
};

// A message group as the message pool holds it.
struct LoadedMessageGroup {
    std::string GroupCode;  // 4 characters
    std::int16_t GroupWord = 0;
    std::int16_t Loaded = 0;
    std::int16_t DirectoryPosition = 0;
    std::int32_t MessagePosition = 0;
    std::int16_t MessageCount = 0;
    std::int16_t Head = 0;
    std::int16_t Tail = 0;
};

// The configuration (the .CFG record), with the built-in defaults.
struct ConfigRecord {
    std::string ConfigTag = "NOTFOUND";
    std::int16_t ConfigVersion = 1;
    std::string ConfigFlag = "Y";
    std::string DateFormatDigit = "0";
    std::string FdfName = "JQVFILES";
    std::string PdfName = "JQVPRINT";
    std::string TablePrefix = "JQV";
    std::string MessagePrefix = "JQV";
    std::string ThirdPrefix = "JQV";
    std::string ReportPrefix = "JQV";
    std::string ColourAttributes = std::string(12, '\0');
    std::int16_t ConfigWord1 = 63;
    std::int16_t ConfigWord2 = 1;
    std::string EditorName = "EDIT";
    std::string ConfigFlags = std::string(5, '\0');
};

// The program context (ProgramState).
struct ProgramState {
    std::string CurrentProgramName = "JQVINIT";
    std::string PreviousProgramName;
    std::int16_t CurrentMessageGroup = 0;
    std::string ProgramSuffix = ".EXE";
    std::int16_t LoadAllDefinitions = 0;
    std::string LoadedTablePrefix;
    std::string LoadedMessagePrefix;
    std::int16_t ReportOptionTableIndex = 0;
    std::int16_t RelationshipSetting = 0;  // bits 0-1: relationship rule 0 Common, 1 Civil, 2 Latin
    std::int16_t HusbandSurname = 0;       // -1: married women named by the husband's surname
    std::int16_t CurrentSetupIndex = 0;
    std::int16_t CurrentPrinterIndex = 0;
    std::int16_t ReferenceFilesAllowed = 0;
    std::int16_t FileTableCount = 0;
    std::string SavedFdfName = std::string(8, ' ');
    std::string SavedPdfName = std::string(8, ' ');
    // -1 when the current setup's family file opened cleanly (set by loading a setup).
    std::int16_t FamilyFileValid = 0;
};

// The message variables.
struct MessageVariables {
    std::string PGMNAME;                 // 8
    std::string TABNAME;                 // 8
    std::string ShownMessageCode;        // 8
    std::string FILENAME;                // 100
    std::string SETUP;                   // 8
    std::string MVAR;                    // 50
    std::array<std::int32_t, 7> NVAR{};  // NVAR[1] to NVAR[6]
    std::string CHARTID;                 // 35
    std::string SUBJECT;                 // 52
    std::string DATE;                    // 11
};

// The directory of the init data file, read once at start-up.
struct InitDirectory {
    std::int16_t InitSectionCount = 0;
    std::vector<std::string> InitSectionNames{""};      // 1-based
    std::vector<std::int16_t> InitSectionPositions{0};  // 1-based
};

// The system tables: directory, pool and the arrays start-up builds from them.
struct SystemTablesState {
    std::int16_t SystemTableCount = 0;
    std::vector<TableDirectoryEntry> SystemTableDirectory{TableDirectoryEntry{}};  // 1-based
    std::vector<ListDescriptor> SystemTableLists{ListDescriptor{}};                // 1-based
    TextPool Pool;  // SystemTableEntries and SystemTableLinks, free chain in Pool.FreeHead
    DefFileHeader LoadedTdfHeader;

    std::vector<std::string> ErrorMessages;  // 0 to n-1
    std::int16_t ErrorMessageCount = 0;
    std::vector<std::string> RelationshipRules;
    std::vector<std::string> RelationshipCodes;
    std::vector<std::string> GenderCodes;
    std::vector<std::int16_t> ReferenceKindRanks;
    std::vector<std::string> ReferenceKindLabels;
    std::string UpperCaseIndex = std::string(255, '\0');
    std::vector<std::string> UpperCaseTexts;
    std::string SoundexClasses = std::string(255, '\xff');
    std::vector<std::string> EventTypes;
    ListDescriptor EventTableList;
    std::vector<std::int16_t> SingleKeyGroups;
};

// The message groups and their pool.
struct MessageGroupsState {
    std::int16_t MessageGroupCount = 0;
    std::vector<LoadedMessageGroup> MessageGroups{LoadedMessageGroup{}};  // 1-based
    TextPool Pool;  // MessageTexts and MessageLinks, free chain in Pool.FreeHead
    DefFileHeader LoadedMdfHeader;
    std::int16_t AllDefinitionsLoaded = 0;
    // The messages found last, by their codes of at most eight characters, and their cells
    // (0: none), kept while the groups and their chains stand as they were then: a report that
    // shows a few messages in turn, page after page, finds each once.
    struct FoundMessage {
        std::uint64_t Code = 0;  // its characters in order from the lowest byte
        std::uint8_t Size = 0;
        std::int16_t Cell = 0;
    };
    std::array<FoundMessage, 4> Found{};
    std::uint8_t NextFound = 0;  // the entry the next message found takes
};

// The date-format state: the current format of the date fields and the tables of the date texts
// and the date calculator. DateFormatCode, DateFormatMask and MonthNameStart change together.
struct DateFormatState {
    std::int16_t DateFormatCode = 0;  // index into DateFormatMasks
    std::string DateFormatMask;
    std::int16_t MonthNameStart = 0;  // 1-based position of the month letters in the mask, or 0
    std::array<std::string, 7> DateFormatMasks{};
    std::int16_t CalendarType = 0;  // 0 Gregorian, any other value Julian
    std::int32_t MinDayNumber = 0;
    std::int32_t MaxDayNumber = 0;
    std::int16_t DaysPerWeek = 7;
    std::array<std::string, 8> DayNames{};             // 1 to 7
    std::array<std::int16_t, 13> DaysInMonth{};        // 1 to 12
    std::array<std::string, 13> MonthAbbreviations{};  // months 0 to 12, upper case
};

struct SharedState {
    std::int16_t LastStatus = 0;
    std::int16_t FoundFlag = 0;
    std::int16_t AnswerKey = 0;
    std::string AnswerText;
    // Entry 1 the yes key, entry 2 the no key, ...; entry 0 the count as a character.
    std::vector<std::string> SingleKeyTable{std::string(1, '\0')};

    ProgramState ProgramContext;
    ConfigRecord Configuration;
    // The user's name and address lines 1 to 5 (entry 0 unused).
    std::array<std::string, 6> UserAddressLines{};
    std::string StartupDirectory;  // the start-up directory followed by "\"

    MessageVariables MessageVars;
    std::string ErrorMessageText;

    // The family setups: the list and its keys (name, 8 characters, then the description).
    ListDescriptor SetupList;
    std::vector<std::string> SetupListKeys{""};  // 1-based
    FamilySetupState Setups;  // the setup records, the current setup and its file names

    // The texts that measure the print font: codes 32 to 255, and ten lines of "x".
    std::string CharWidthSample;
    std::string LineHeightSample;

    PageState ReportPage;        // the running report's page state
    OutputControl ReportOutput;  // and its output control
    ReportRecord CurrentReport;  // a copy of the current report definition

    InitDirectory InitData;
    SystemTablesState Tables;
    MessageGroupsState Messages;

    // The bit words that record which windows are open (words 1 to 9 are used).
    std::array<std::int16_t, 11> OpenFormFlags{};

    // Dates: the date-format state, and the month table of the report definitions (entry 0 the
    // count, entry m + 1 month m for m = 0 to 13: characters 1-2 the number, 3-5 the name).
    DateFormatState DateFormats;
    std::vector<std::string> MonthTable;
    // The words of the relationship names (the RELATION word list of the report definitions).
    std::vector<std::string> RelationWords;

    ReportOptionFlags ReportOptions;  // the option switches of the running report
    PersonTextsState PersonTexts;
    // -1 while the family file is open: the store opens it, and closing every file clears it.
    std::int16_t FamilyFileOpen = 0;
    MainWindowState MainWindow;
    ProgramCodes Programs;
    ProgramRunResult RunResult;  // of the last program run
    SelectionState Selection;
};

namespace state_instance {
// The instance state() reaches; MakeState makes it on first use.
extern SharedState* Current;
SharedState& MakeState();
}  // namespace state_instance

// Inline, as report runs reach the state millions of times.
inline SharedState& state() {
    SharedState* current = state_instance::Current;
    return current != nullptr ? *current : state_instance::MakeState();
}
// A fresh state, as at the start of the program: the shared records and every subsystem's state.
void ResetState();

// A copy of the whole state, for a test or fuzz target that starts many runs from one set-up.
struct StateSnapshot {
    SharedState Shared;
    SubsystemStates Subsystems;
};
StateSnapshot TakeStateSnapshot();
// The state as the snapshot holds it; a subsystem state made after the snapshot starts fresh.
// state() stays the same instance.
void RestoreStateSnapshot(const StateSnapshot& snapshot);

}  // namespace jqv
