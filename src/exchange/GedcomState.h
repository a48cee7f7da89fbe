#pragma once
// The state of the GEDCOM program, one record shared by its export, import and listing: the tag
// table, the dialects, the line last read, the counters, the transfer file with its volume, the
// buffered reader of the transfer file and the records of the pointer work files.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/StateSlot.h"
#include "exchange/GedcomLineAccountState.h"
#include "exchange/GedcomLineTapeState.h"
#include "exchange/GedcomTagText.h"

namespace jqv {

// The number of tag slots (0 to 140) and of run counters (0 to 11).
inline constexpr std::size_t kGedcomSlots = 141;
inline constexpr std::size_t kGedcomCounters = 12;

// The end status of a family whose divorce line names no other: the import gives it to a divorce
// line, the export of GEDCOM 5.5 writes a divorce's type only when the status is another.
inline constexpr std::string_view kGedcomDivorcedStatus = "Divorced";
// The status the import gives a family the file holds only for its children (no marriage).
inline constexpr std::string_view kGedcomParentRecordStatus = "Parent REC";

// How the bytes of a transfer file become texts of the code page.
enum class GedcomEncoding : std::uint8_t {
    Automatic,  // decided by the file: valid UTF-8 with multi-byte sequences, else the code page
    CodePage,   // Windows Western (1252), the bytes as they stand
    Utf8,
    Utf16Le,
    Utf16Be,
    Ansel,
    Ascii,
    Cp437,     // IBM PC (MS-DOS)
    MacRoman,  // Macintosh
};

// What reading one line into the code page changed: the characters read as their base letter
// (with the marks the code page cannot hold, which go), those read as "?", and the line as
// written, each such character shown by its Unicode number ("<U+0144>").
struct GedcomLineChanges {
    std::int32_t BaseLetters = 0;
    std::int32_t Unmapped = 0;
    std::string AsWritten;
    bool Any() const { return BaseLetters > 0 || Unmapped > 0; }
    // Back to no change; asked of every line read, so cheap when nothing changed.
    void Clear() {
        BaseLetters = 0;
        Unmapped = 0;
        AsWritten.clear();
    }
};

// A PersonPointerRecord of JQ$PTR1 (20 bytes on disk).
struct PersonPointerRecord {
    std::int16_t Person = 0;
    std::int16_t Father = 0;
    std::int16_t Mother = 0;
    std::int16_t FirstChild = 0;
    std::int16_t NextSiblingViaFather = 0;
    std::int16_t NextSiblingViaMother = 0;
    std::int16_t SpouseFamily = 0;
    std::int16_t ChildFamily = 0;
    std::int16_t LinkMarks = 0;
    char Sex = '\0';
    std::uint8_t QualifierBits = 0;

    bool operator==(const PersonPointerRecord&) const = default;
};

// A FamilyPointerRecord of JQ$PTR2 (14 bytes on disk).
struct FamilyPointerRecord {
    std::int16_t FamilyRecord = 0;
    std::int16_t Husband = 0;
    std::int16_t Wife = 0;
    std::int16_t HusbandNextFamily = 0;
    std::int16_t WifeNextFamily = 0;
    std::int16_t FirstChild = 0;
    std::int16_t LinkMarks = 0;

    bool operator==(const FamilyPointerRecord&) const = default;
};

// The reader's window of the transfer file on channel 5.
struct GedcomInputState {
    std::vector<char> Buffer;
    std::int64_t BufferStart = 0;  // file offset of Buffer[0]
    std::size_t Next = 0;          // the next unread byte in Buffer
    std::size_t End = 0;           // the bytes of Buffer that hold file bytes
    std::int64_t Length = 0;       // of the open volume
    // The byte-order mark of the transfer file (Automatic when it has none).
    GedcomEncoding Mark = GedcomEncoding::Automatic;
    // What the file's first line with a byte above 127 decided (Automatic until then).
    GedcomEncoding Decided = GedcomEncoding::Automatic;
    // The bytes of a UTF-16 line, or the kept start of a line longer than the buffer.
    std::string Raw;
    // The line decoded into the code page, when its bytes are not already its text.
    std::string Decoded;
    // The line last read, moved out of the buffer before the buffer changed under it.
    std::string Kept;
    // The reader stands at the start of a line it has already looked for.
    bool LineReady = false;
};

// The two pointer work files, held in memory while a run fills and reads them; their files get
// the same bytes by SaveGedcomPointerFiles.
struct GedcomPointerFilesState {
    std::vector<PersonPointerRecord> Persons;   // record n at n - 1
    std::vector<FamilyPointerRecord> Families;  // record n at n - 1
};

// A report text of the log as GedcomLogText found it during an import run, with the fallback it
// was asked with, the look-up's found flag and the report definitions it was made in (the current
// report, the number of directory entries and of report texts).
struct GedcomKeptLogText {
    std::string Name;
    std::string Fallback;
    std::int16_t FoundFlag = 0;  // the look-up's found flag
    std::string Text;
    std::int16_t CurrentReport = 0;
    std::size_t DirectoryEntries = 0;
    std::size_t ReportTexts = 0;
};

struct GedcomModuleState {
    std::array<GedcomTagText, kGedcomSlots> GedcomTagTable{};
    std::int16_t GedcomTableDialect = 0;
    std::int16_t GedcomDialect = 0;
    std::int16_t GedcomMixedCase = 0;  // -1: the export turns capitals into mixed case
    std::int16_t GedcomSentenceCount = 0;
    std::int16_t GedcomLevel = 0;

    // The line last read. Its texts are views into the reader's buffers, valid until the next
    // line is read (ReadGedcomLine); a caller that keeps one past that copies it.
    std::string_view GedcomLineText;  // the whole line in the code page, at most kGedcomLineBound
    std::int16_t GedcomLineLevel = 0;
    // The line does not begin with a level number (text of a value broken off its line, as the
    // raw line breaks inside a note leave it): its level reads as 0, but it starts no record.
    bool GedcomLineNoLevel = false;
    GedcomTagText GedcomLineTag;  // GedcomTagWidth characters
    // The tag as the line writes it, whatever its width.
    std::string_view GedcomLineTagText;
    std::int16_t GedcomLineXref = 0;
    std::int16_t GedcomLinePointer = 0;
    std::string GedcomPointerSuffix = " ";
    // The value after the tag and pointer, without the blanks before it: at most
    // GedcomValueWidth characters, not padded.
    std::string_view GedcomLineValue;
    // The texts between the @ signs of the cross-reference and of the pointer (at most 255
    // characters), and the value as the line holds it (after the one blank behind the tag,
    // pointer included), for the import.
    std::string_view GedcomLineXrefText;
    std::string_view GedcomLinePointerText;
    std::string_view GedcomLineFullValue;
    std::size_t GedcomTagWidth = 4;
    std::size_t GedcomValueWidth = 100;

    std::int32_t GedcomLineCount = 0;
    std::int16_t GedcomIndiCount = 0;
    std::int16_t GedcomFamCount = 0;
    std::int16_t GedcomEndFlag = 0;

    // The transfer file and volume last opened, and the file as chosen, whose name the volumes
    // and every quiet reopen follow.
    std::string GedcomFilePath;
    std::int16_t GedcomVolume = 0;
    std::string GedcomFirstVolumePath;

    // The decoding the caller names (a byte-order mark wins), the characters that had no place
    // in the code page (read as their base letter or as "?"), and what the decoding changed in
    // the line last read.
    GedcomEncoding GedcomNamedEncoding = GedcomEncoding::Automatic;
    std::int32_t GedcomUnmappedCount = 0;
    GedcomLineChanges GedcomLineChanged;

    // The dataset (1 names, 2 addresses, 3 misc records) in which the import could not get a
    // record; 0 while every record it asked for was had.
    std::int16_t GedcomFullDataset = 0;

    std::array<std::int32_t, kGedcomCounters> GedcomCounters{};
    // The export's values of the family file that the chosen tags have no line for.
    std::int32_t GedcomUnwrittenValues = 0;
    std::int16_t GedcomCounterIndex = 0;
    std::int16_t GedcomLogSkipped = 0;
    std::int16_t GedcomCurrentIndi = 0;
    std::int16_t GedcomCurrentFam = 0;
    // The cross-references as written ("@PERSON1@") of those records where they give no number.
    std::string GedcomCurrentIndiXref;
    std::string GedcomCurrentFamXref;
    // Bit n set when option "GD0n" of the run's setup is 1.
    std::int16_t GedcomOptionBits = 0;
    // The header lines the header dialog shows (entries 1 to 8 of 0 to 10).
    std::vector<std::string> GedcomHeaderFields = std::vector<std::string>(11);

    GedcomInputState Input;
    GedcomPointerFilesState PointerFiles;
    // The import's account of the lines it reads (GedcomLineAccount.h).
    GedcomLineAccountState LineAccount;
    // The lines of the import's first pass, for its second (GedcomLineTape.h).
    GedcomLineTape LineTape;
    // The log's report texts an import run has looked up, kept while KeepLogTexts is set (from
    // the start of the run to its end). A deque: a text handed out stays where it is.
    bool KeepLogTexts = false;
    std::deque<GedcomKeptLogText> KeptLogTexts;
};

namespace state_slots {
inline constinit StateSlot<GedcomModuleState> Gedcom;
}  // namespace state_slots

// The GEDCOM program's run: made on first use, fresh after each ResetState().
inline GedcomModuleState& Gedcom() {
    return state_slots::Gedcom.Get();
}

}  // namespace jqv
