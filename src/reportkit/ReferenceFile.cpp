// The report reference file's writer: opening (or creating) the file with the running report's
// entry started, collecting and writing the line references, and completing the entry.

#include "reportkit/ReferenceFile.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReferenceFileScan.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportRunState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kChannel = kReferenceFileChannel;
// The index of the reference file's name in the setup's FileNameTable.
constexpr int kReferenceSlot = 9;
// Lower ranks are better; a kind outside the rank table gets this one and so never beats a ranked
// kind.
constexpr std::int16_t kWorstRank = 32767;

constexpr std::string_view kReplaceText = "File [FILENAME] Already Exists...Replace It? (Y/N)";
constexpr std::string_view kStartOrAddText =
    "1 = Start a New Reference File, 2 = Add This Report as Number [NVAR1]";
constexpr std::string_view kFullText =
    "[FILENAME] Holds 255 Reports, the Most It Can...Start a New Reference File? (Y/N)";
constexpr std::string_view kInvalidText = "[FILENAME] Is Not a Valid [MVAR] File...";
constexpr std::string_view kOtherFamilyText = "[FILENAME] Belongs to Another Family File...";

// OtherFamily means that the file holds together but carries the creation stamp of a different
// family file.
enum class FileCheck { Good, Invalid, OtherFamily };

// The path and the name are joined as they are, so WorkFilePath must bring its own separator at
// the end.
std::string ReferenceFilePath() {
    const FamilySetupState& setups = state().Setups;
    return setups.WorkFilePath + RTrim(setups.FileNameTable[kReferenceSlot]);
}

// A negative count becomes 0, because the result sizes the table of person positions.
int PersonCount() {
    return std::max<int>(Store().NameHeader.PersonCount, 0);
}

// Offsets in this code count from 0 while channel positions count from 1, hence the added one.
void WriteAt(std::int64_t offset, std::string_view bytes) {
    WriteBytes(kChannel, offset + 1, bytes);
}

// The running report's entries go through the write buffer; headers and links straight to the
// file.
void HoldAt(std::int64_t offset, std::string_view bytes) {
    BufferedReferenceWrite(References().HeldWrites, kChannel, offset, bytes);
}

// Reads through the buffer that HoldAt fills, because the wanted entry may not have reached the
// file yet.
ReferenceEntry ReadEntry(std::int64_t offset) {
    return DecodeReferenceEntry(
        BufferedReferenceRead(References().HeldWrites, kChannel, offset, kReferenceEntrySize));
}

// Writes the held entries while the file is open; without it they have no file to go to.
void WriteHeld() {
    ReferenceWriteBuffer& held = References().HeldWrites;
    if (ChannelOpen(kChannel))
        WriteHeldReferences(held, kChannel);
    else
        held.Bytes.clear();
}

void WriteFileHeader() {
    WriteAt(0, EncodeReferenceFileHeader(References().FileHeader));
}

// Every person's first (reading) or latest (writing) entry of the scanned file. False when the
// file does not hold together.
bool ScanPersons(std::string_view bytes, bool latest) {
    ReferenceFileState& refs = References();
    const int persons = PersonCount();
    // Indexed by person id, with element 0 unused. A position of 0 means no entry, which is
    // unambiguous because the file header lies at offset 0.
    refs.PersonEntryPositions.assign(static_cast<std::size_t>(persons) + 1, 0);
    return ScanReferenceFile(bytes, refs.FileHeader, {}, [&](const ReferenceEntryAt& entry) {
        const std::int16_t p = entry.Entry.PersonId;
        if (p < 1 || p > persons) return;
        std::int32_t& position = refs.PersonEntryPositions[static_cast<std::size_t>(p)];
        // Reading needs the first entry, from which the Next links lead on; writing needs the
        // latest, because a new entry is linked behind it.
        if (latest || position == 0) position = entry.Offset;
    });
}

// On success this leaves FileHeader and the person positions loaded, which StartReport and
// WriteReference rely on. The stamp is compared last, so a damaged file counts as invalid
// whichever family it belongs to.
FileCheck CheckFile(std::string_view bytes, bool latest) {
    ReferenceFileState& refs = References();
    if (bytes.size() < kReferenceFileHeaderSize) return FileCheck::Invalid;
    refs.FileHeader = DecodeReferenceFileHeader(bytes);
    const ReferenceFileHeader& h = refs.FileHeader;
    if (h.Tag != kReferenceFileTag || h.Kind != kReferenceFileKind ||
        h.Status != kReferenceFileComplete || !ScanPersons(bytes, latest))
        return FileCheck::Invalid;
    if (h.Stamp != Store().NameHeader.Created) return FileCheck::OtherFamily;
    return FileCheck::Good;
}

// A new file: the header of a file without a completed report.
void CreateFile(const std::string& path) {
    // OpenForWriting calls this with the old file still open on the same channel, so the channel
    // is closed before the file is deleted.
    CloseChannel(kChannel);
    if (FileExists(path)) DeleteFile(path);
    OpenChannel(kChannel, path, OpenMode::Binary);
    const ClockReading today = Now();
    ReferenceFileHeader h;
    h.Stamp = Store().NameHeader.Created;
    h.CreatedYear = static_cast<std::int16_t>(today.year);
    // Month and day share one number: 7 March is 307. StartReport packs the time likewise, 14:05
    // as 1405.
    h.CreatedMonthDay = static_cast<std::int16_t>(today.month * 100 + today.day);
    References().FileHeader = h;
    WriteFileHeader();
    References().PersonEntryPositions.assign(static_cast<std::size_t>(PersonCount()) + 1, 0);
}

// The running report's header at the end of data, with the definition's code, description and
// reference flags; its pages continue the file's.
void StartReport() {
    // Needs the file header loaded by CheckFile or CreateFile. The file's own header is not
    // rewritten here, so on disk the recorded end of data stays before this report until
    // CloseReportReference completes it.
    SharedState& s = state();
    ReferenceFileState& refs = References();
    const std::string text = refs.ReferenceText.substr(0, 255);
    const ClockReading now = Now();
    ReferenceReportHeader& e = refs.CurrentReportEntry;
    e = ReferenceReportHeader{};
    // The low seven bits come from the definition; the flag for a following text depends only on
    // whether there is one.
    e.Flags = static_cast<std::uint8_t>((s.CurrentReport.ReferenceFlags & 0x7f) |
                                        (text.empty() ? 0 : kReferenceTitleFollows));
    e.Code = Fit(s.CurrentReport.Code, 4);
    e.Title = Fit(s.CurrentReport.Description, kReportTitleWidth);
    e.Year = static_cast<std::int16_t>(now.year);
    e.MonthDay = static_cast<std::int16_t>(now.month * 100 + now.day);
    e.Time = static_cast<std::int16_t>(now.hour * 100 + now.minute);
    refs.ReportOffset = refs.FileHeader.EndOfData;
    // The first entry goes behind the report header and its optional text, which takes one byte
    // more than its length: 20 characters move the end by 21.
    e.End = refs.ReportOffset + static_cast<std::int32_t>(kReferenceReportHeaderSize) +
            (text.empty() ? 0 : static_cast<std::int32_t>(text.size()) + 1);
    WriteAt(refs.ReportOffset, EncodeReferenceReportHeader(e));
    if (!text.empty())
        WriteAt(refs.ReportOffset + kReferenceReportHeaderSize, EncodeReferenceText(text));
    // The text has gone into the report's header; from here on ReferenceText serves the line
    // references.
    refs.ReferenceText.clear();
    refs.PendingLinks.clear();
    refs.LineReferencePersons.assign(kMaxLineReferences + 1, 0);
    refs.LineReferenceKinds.assign(kMaxLineReferences + 1, 0);
    s.ReportPage.LineReferenceCount = 0;
    // If the highest page so far is 12, this report starts at page 13.
    s.ReportPage.FirstPageNumber = Clamp16(std::int64_t{refs.FileHeader.HighestPage} + 1);
}

bool Ask(std::string_view code, std::string_view literal) {
    ShowMessageOrLiteral(code, literal);
    return AnsweredYes();
}

// Opening for writing a file that exists and is open: replace a bad one, start a new one or add
// to it. False when the open fails.
bool OpenForWriting(const std::string& path) {
    // Expects the channel to be open on the path. Declining a question returns false, and Open
    // then closes the channel with the file unchanged.
    SharedState& s = state();
    const std::string bytes =
        ReadBytes(kChannel, 1, static_cast<std::size_t>(ChannelLength(kChannel)));
    if (CheckFile(bytes, true) != FileCheck::Good) {
        if (!Ask("XXXXM002", kReplaceText)) return false;
        CreateFile(path);
        return true;
    }
    // The report count is kept in one byte, so a full file can only be replaced, not added to.
    const int n = References().FileHeader.ReportCount;
    if (n >= kMaxReferenceReports) {
        if (!Ask("XXXXM065", kFullText)) return false;
        CreateFile(path);
        return true;
    }
    // Without a completed report there is nothing to lose, so the file is made anew without a
    // question.
    if (n == 0) {
        CreateFile(path);
        return true;
    }
    s.MessageVars.NVAR[1] = n + 1;
    ShowMessageOrLiteral("XXXXM062", kStartOrAddText);
    // Esc gives up and "1" starts a new file; any other answer adds the report to the file.
    if (AnsweredEsc()) return false;
    if (s.AnswerText == "1") CreateFile(path);
    return true;
}

// Leaves the channel open only for a good file. The quiet flag suppresses the messages, not the
// checks.
bool OpenForReading(bool quiet) {
    const std::string bytes =
        ReadBytes(kChannel, 1, static_cast<std::size_t>(ChannelLength(kChannel)));
    const FileCheck check = CheckFile(bytes, false);
    if (check != FileCheck::Good) {
        CloseChannel(kChannel);
        if (!quiet && check == FileCheck::Invalid) ShowMessageOrLiteral("XXXXM033", kInvalidText);
        if (!quiet && check == FileCheck::OtherFamily)
            ShowMessageOrLiteral("XXXXM034", kOtherFamilyText);
        return false;
    }
    ReferenceReportAt first;
    // Cleared first, so that a file without a readable first report leaves an empty entry instead
    // of the previous one.
    References().CurrentReportEntry = ReferenceReportHeader{};
    if (ReadReportAt({bytes, 0}, kReferenceFileHeaderSize, References().FileHeader.EndOfData,
                     first))
        References().CurrentReportEntry = first.Header;
    return true;
}

// A missing file is an error for reading but is created for writing. StartReport comes last on
// both writing paths, because it takes its offset and first page from the file header they load.
bool Open(bool writing, bool quiet) {
    const std::string path = ReferenceFilePath();
    if (!FileExists(path)) {
        if (!writing) {
            if (!quiet) ShowErrorMessage("XXXXM030", err::kFileNotFound, 0);
            return false;
        }
        CreateFile(path);
        StartReport();
        return true;
    }
    OpenChannel(kChannel, path, writing ? OpenMode::Binary : OpenMode::BinaryRead);
    if (!writing) return OpenForReading(quiet);
    if (!OpenForWriting(path)) {
        CloseChannel(kChannel);
        return false;
    }
    StartReport();
    return true;
}

std::int16_t RankOf(std::int16_t kind) {
    const std::vector<std::int16_t>& ranks = state().Tables.ReferenceKindRanks;
    return kind >= 0 && static_cast<std::size_t>(kind) < ranks.size() ? ranks[kind] : kWorstRank;
}

// An entry of this report that a reference of the person may update instead of adding one:
// in mode 1 always, in other modes when the new kind ranks at least as well.
bool UpdatesEntry(std::int32_t e, ReferenceEntry& entry, std::int16_t kind) {
    // True means that no new entry is to be added, even when the old one is left as it is: with an
    // old rank of 2 and a new rank of 5 the better old entry stands. Mode 0 gives each reference
    // its own entry, and entries before ReportOffset belong to earlier reports and are not
    // touched.
    const SharedState& s = state();
    const std::int16_t mode = s.ReportOptions.ReferenceMode;
    if (e < References().ReportOffset || mode == 0) return false;
    if (mode != 1 && RankOf(entry.Kind & kReferenceKindMask) < RankOf(kind)) return true;
    // The text flag is kept from the old entry, because the bytes of its text still follow it in
    // the file.
    entry.Kind = static_cast<std::int16_t>(kind | (entry.Kind & kReferenceTextFollows));
    entry.Page = s.ReportPage.ReferencePage;
    entry.Position = s.ReportPage.ReferencePosition;
    HoldAt(e, EncodeReferenceEntry(entry));
    return true;
}

// Records one reference of a person, either by updating that person's latest entry in this report
// or by adding an entry at the report's end and linking the previous one to it. The person's
// position then points to the new entry, which keeps the chain in file order.
void WriteReference(std::int16_t p, std::int16_t kind, const std::string& text) {
    SharedState& s = state();
    ReferenceFileState& refs = References();
    ReferenceReportHeader& report = refs.CurrentReportEntry;
    const std::uint8_t code1 = refs.CurrentReference.Code1;
    const std::uint8_t code2 = refs.CurrentReference.Code2;
    // Ids outside the family file have no place in the person positions: not recorded.
    if (p < 1 || static_cast<std::size_t>(p) >= refs.PersonEntryPositions.size()) return;
    // Counts references, not entries: one that only updates an existing entry counts as well.
    ++report.References;
    std::int32_t& position = refs.PersonEntryPositions[static_cast<std::size_t>(p)];
    const std::int32_t e = position;
    if (e != 0) {
        ReferenceEntry previous = ReadEntry(e);
        if (UpdatesEntry(e, previous, kind)) return;
        // An entry of this report is linked at once. A link from an earlier report's entry waits
        // in PendingLinks until the close, so that finished reports do not point into an
        // unfinished one.
        if (e >= refs.ReportOffset) {
            previous.Next = report.End;
            HoldAt(e, EncodeReferenceEntry(previous));
        } else {
            refs.PendingLinks.emplace_back(e, report.End);
        }
    }
    // NewPersons counts persons without an entry in the whole file, Persons those without one in
    // this report. Someone known only from an earlier report raises Persons but not NewPersons.
    if (e == 0) report.NewPersons = Clamp16(std::int64_t{report.NewPersons} + 1);
    if (e == 0 || e < refs.ReportOffset) report.Persons = Clamp16(std::int64_t{report.Persons} + 1);
    ReferenceEntry entry;
    entry.PersonId = p;
    entry.Page = s.ReportPage.ReferencePage;
    entry.Position = s.ReportPage.ReferencePosition;
    entry.Kind = static_cast<std::int16_t>(kind | (text.empty() ? 0 : kReferenceTextFollows));
    entry.Code1 = code1;
    entry.Code2 = code2;
    std::string bytes = EncodeReferenceEntry(entry);
    if (!text.empty()) bytes += EncodeReferenceText(text);
    // The end moves on only after the entry is held there and its offset is stored as the person's
    // latest position; the link above used the same value.
    HoldAt(report.End, bytes);
    position = report.End;
    report.End += static_cast<std::int32_t>(bytes.size());
}

void ShowFileError(const RunTimeError& e) {
    ShowErrorMessage("XXXXM030", e.Number(), e.Line());
}

}  // namespace

// Reports the outcome in LastStatus: -1 when the file is open and ready, otherwise 0. Quiet
// silences error messages, but the questions about an existing file are still asked when writing.
// A mode other than Read or Write only sets the message variables and clears the status and the
// reference codes.
void OpenReportReference(ModeWord<ReferenceFileMode> mode) {
    SharedState& s = state();
    const bool quiet = mode.Quiet;
    s.MessageVars.FILENAME = ReferenceFilePath();
    s.MessageVars.MVAR = ".REF";
    s.LastStatus = 0;
    if (mode.Is(ReferenceFileMode::Read) || mode.Is(ReferenceFileMode::Write)) {
        try {
            // Entries still held belong to the file that was open before, so they are written or
            // dropped before the channel changes over.
            WriteHeld();
            if (Open(mode.Is(ReferenceFileMode::Write), quiet)) s.LastStatus = -1;
        } catch (const RunTimeError& e) {
            CloseChannel(kChannel);
            if (!quiet) ShowFileError(e);
        }
    }
    References().CurrentReference.Code1 = 0;
    References().CurrentReference.Code2 = 0;
}

// Notes the current line's person and kind for WriteLineReferences to record later. Does nothing
// unless ReportReferences is -1.
void CollectLineReference() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (s.ReportOptions.ReportReferences != -1) return;
    ReferenceFileState& refs = References();
    // Persons beyond the greatest number of references for a line are left out without a message.
    if (page.ReferencePerson > 0 && page.LineReferenceCount < kMaxLineReferences) {
        ++page.LineReferenceCount;
        const auto i = static_cast<std::size_t>(page.LineReferenceCount);
        // Slots count from 1, hence the extra element; the resize makes the slot exist even if
        // StartReport has not sized the lists.
        refs.LineReferencePersons.resize(kMaxLineReferences + 1);
        refs.LineReferenceKinds.resize(kMaxLineReferences + 1);
        refs.LineReferencePersons[i] = page.ReferencePerson;
        refs.LineReferenceKinds[i] = page.ReferenceKind;
    }
    // Cleared so that the next call does not note the same person again.
    page.ReferencePerson = 0;
}

void WriteLineReferences() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    ReferenceFileState& refs = References();
    if (page.LineReferenceCount <= 0) return;
    // Each person collected for the line gets this same text, cut to 255 characters.
    const std::string text = refs.ReferenceText.substr(0, 255);
    const int count = std::min<int>(page.LineReferenceCount, kMaxLineReferences);
    try {
        for (int i = 1;
             i <= count && static_cast<std::size_t>(i) < refs.LineReferencePersons.size(); ++i) {
            WriteReference(refs.LineReferencePersons[static_cast<std::size_t>(i)],
                           refs.LineReferenceKinds[static_cast<std::size_t>(i)], text);
            // The two codes belong to the first reference of the line only; the others are written
            // with 0.
            refs.CurrentReference.Code1 = 0;
            refs.CurrentReference.Code2 = 0;
        }
    } catch (const RunTimeError& e) {
        ShowFileError(e);
    }
    // Reset after an error too, so the rest of a failed line is not tried again with the next one.
    page.LineReferenceCount = 0;
}

// Completes the report in a fixed order: held entries, report header, links from earlier reports,
// and the file header last. Only that last write makes the report part of the file, since it moves
// the recorded end of data past it.
void CloseReportReference() {
    SharedState& s = state();
    ReferenceFileState& refs = References();
    ReferenceReportHeader& report = refs.CurrentReportEntry;
    try {
        WriteHeld();
        // A report that never got a first page is not counted: the file header keeps its old
        // totals and end of data.
        if (report.FirstPage != 0 && ChannelOpen(kChannel)) {
            report.LastPage = s.ReportPage.PageNumber;
            report.Title = Fit(ReportRun().ReportTitle, kReportTitleWidth);
            WriteAt(refs.ReportOffset, EncodeReferenceReportHeader(report));
            for (const auto& [offset, next] : refs.PendingLinks) {
                // Read again from the file, so that only Next changes and the rest of the earlier
                // entry is kept.
                ReferenceEntry previous = ReadEntry(offset);
                previous.Next = next;
                WriteAt(offset, EncodeReferenceEntry(previous));
            }
            ReferenceFileHeader& h = refs.FileHeader;
            h.Status = kReferenceFileComplete;
            // Cannot pass 255, because OpenForWriting does not add to a full file.
            h.ReportCount = static_cast<std::uint8_t>(h.ReportCount + 1);
            h.PersonCount = Clamp16(std::int64_t{h.PersonCount} + report.NewPersons);
            // Added in 64 bits and capped, so that the total stops at the 32-bit limit instead of
            // wrapping.
            h.ReferenceCount = static_cast<std::int32_t>(std::min<std::int64_t>(
                std::int64_t{h.ReferenceCount} + report.References, INT32_MAX));
            h.HighestPage = std::max(h.HighestPage, report.LastPage);
            h.EndOfData = report.End;
            WriteFileHeader();
            refs.PersonEntryPositions.clear();
            refs.PendingLinks.clear();
            refs.ReferenceText.clear();
        }
    } catch (const RunTimeError& e) {
        ShowFileError(e);
    }
    // Stands outside the try block, so the channel is closed after an error as well.
    CloseChannel(kChannel);
}

// Brings the held entries to the file while the report goes on; neither header is updated. A write
// error is shown here and does not reach the caller.
void WriteHeldReportReferences() {
    try {
        WriteHeld();
    } catch (const RunTimeError& e) {
        ShowFileError(e);
    }
}

}  // namespace jqv
