// The report reference file: its records, a new file and reports added to it, the reference
// modes, person chains across reports, texts, the refusals, and reading it back.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileReader.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportRunFixtures.h"
#include "reportkit/ReportSink.h"
#include "reportkit/ReportVariables.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

// Writes reports through the page engine with references switched on, then compares the reference
// file's bytes or decoded records with what they should be. A run is StartReferenced, lines with
// the persons named on them, then EndReferenced, which completes the report's entry. The file is a
// 26-byte header followed by reports, each a 100-byte header and its 20-byte entries, with
// optional texts behind either. A person's entries are chained by file offset, also from one
// report to a later one, so many expected numbers are offsets: the first entry of a file without
// texts is at 126.
constexpr const char* kRefFile = "REPORTS.REF";
// The stamp ties a reference file to its family file. SetUp puts it into the store's header, and
// the refusal test changes its Time to make the two differ.
const FamilyFileStamp kStamp{2001, 203, 405};

// One reference to be collected for a line; NamedLine copies the pair into the page state.
struct Named {
    std::int16_t person;
    std::int16_t kind;
};

class ReferenceFileTest : public testing::ReportRunTest {
protected:
    // The base class goes first, since the values below are laid over the state it prepares. The
    // flags 5 come back in the report header, as 5 or, with a text, as 133.
    void SetUp() override {
        ReportRunTest::SetUp();
        SharedState& s = state();
        Store().NameHeader.Created = kStamp;
        Store().NameHeader.PersonCount = 10;
        s.Setups.FileNameTable[9] = Fit(kRefFile, 12);
        Arpt().Record.ReferenceFlags = 5;
        SetOptions({{"AREF", 1}});
    }

    // Begins the report and opens its output with references: yes to XXXXM061, the reference
    // mode through XXXXM063 unless it is 0, then the answers to the reference file's questions.
    void StartReferenced(std::int16_t mode = 0, const std::vector<char>& answers = {}) {
        Begin();
        Ui().Answer('Y');
        // A mode of -1 makes the program ask. The key is one above the mode: mode 1 is answered
        // with 2, mode 2 with 3.
        if (mode != 0) {
            state().ReportOptions.ReferenceMode = -1;
            Ui().Answer(static_cast<char>('1' + mode));
        }
        // Answers are used up in the order they were queued, so these must come after the two
        // above and before OpenOutput, which asks the questions.
        for (const char key : answers)
            Ui().Answer(key);
        OpenOutput();
        ASSERT_EQ(state().ReportOptions.ReportReferences, -1);
    }
    // The persons are collected before the line is written, because the line's position becomes
    // theirs. CollectLineReference clears ReferencePerson, so it is set afresh for each person.
    void NamedLine(const std::string& text, const std::vector<Named>& persons) {
        PageState& page = state().ReportPage;
        for (const Named& n : persons) {
            page.ReferencePerson = n.person;
            page.ReferenceKind = n.kind;
            CollectLineReference();
        }
        Line(text);
    }
    // Ends the report as the end of a pass does, completing its entry.
    void EndReferenced() {
        // The section ends first, so that the last lines are out, and the title is substituted
        // before CloseReportReference completes the header that carries it.
        EndReportSection("EOF");
        SubstituteReportTitle();
        CloseReportReference();
        CloseChannel(kReportOutputChannel);
    }
    std::string RefBytes() const { return ReadFile(kRefFile); }
    // Decodes what is on disk at that moment, which also works while a report is still being
    // written.
    ReferenceFileHeader FileHeader() const { return DecodeReferenceFileHeader(RefBytes()); }

    // The offset counts from 0, as do the Next and End fields it is compared with.
    static ReferenceReportHeader ReportHeaderAt(const std::string& bytes, std::size_t offset) {
        return DecodeReferenceReportHeader(std::string_view(bytes).substr(offset));
    }
    static ReferenceEntry EntryAt(const std::string& bytes, std::size_t offset) {
        return DecodeReferenceEntry(std::string_view(bytes).substr(offset));
    }
    // Builds an expected entry; Code1 and Code2 keep their initial values.
    static ReferenceEntry Entry(std::int16_t person, std::int16_t page, double line,
                                std::int16_t kind, std::int32_t next) {
        ReferenceEntry e;
        e.PersonId = person;
        e.Page = page;
        e.Position = line;
        e.Kind = kind;
        e.Next = next;
        return e;
    }
    // One report of three references: person 3 on lines 8 and 9, person 5 on line 9.
    void FirstReport() {
        // The file ends at 26 + 100 + 3 * 20 = 186, with the entries at 126, 146 and 166. Later
        // tests rely on these offsets.
        StartReferenced();
        NamedLine("Person three", {{3, 1}});
        NamedLine("Three and five", {{3, 2}, {5, 1}});
        EndReferenced();
    }
};

TEST_F(ReferenceFileTest, TheRecordsHaveTheirFieldsAtTheirOffsets) {
    ReferenceFileHeader h;
    h.Status = 0;
    h.ReportCount = 2;
    h.Stamp = kStamp;
    h.EndOfData = 0x01020304;
    const std::string head = EncodeReferenceFileHeader(h);
    ASSERT_EQ(head.size(), kReferenceFileHeaderSize);
    // The length is given because the bytes include a zero, at which a plain literal would end.
    // Status is byte 2, the report count byte 3, and the year 2001 follows as D1 07, low byte
    // first.
    EXPECT_EQ(head.substr(0, 6), std::string("W\x04\x00\x02\xd1\x07", 6));
    EXPECT_EQ(head.substr(22), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(DecodeReferenceFileHeader(head), h);

    ReferenceReportHeader r;
    r.Flags = 133;
    r.Code = "ARPT";
    r.Title = Fit("Title", 72);
    r.FirstPage = 7;
    r.End = 300;
    const std::string report = EncodeReferenceReportHeader(r);
    ASSERT_EQ(report.size(), kReferenceReportHeaderSize);
    EXPECT_EQ(report.substr(2, 9), "ARPTTitle");
    EXPECT_EQ(report.substr(84, 2), std::string("\x07\x00", 2));
    // End is the last field: 300 is 12C in hexadecimal, stored as 2C 01 00 00.
    EXPECT_EQ(report.substr(96), std::string("\x2c\x01\x00\x00", 4));
    EXPECT_EQ(DecodeReferenceReportHeader(report), r);

    ReferenceEntry e = Entry(-2, 3, 12.5, 0x401, 0x10203);
    e.Code1 = 4;
    e.Code2 = 5;
    const std::string entry = EncodeReferenceEntry(e);
    ASSERT_EQ(entry.size(), kReferenceEntrySize);
    double position = 0;
    // Copied out byte by byte, since offset 4 of a string need not be aligned for a double.
    std::memcpy(&position, entry.data() + 4, 8);
    EXPECT_EQ(position, 12.5);
    // The kind 0x401 is two bytes, the codes one byte each and Next four, which fills the entry up
    // to 20.
    EXPECT_EQ(entry.substr(12), std::string("\x01\x04\x04\x05\x03\x02\x01\x00", 8));
    EXPECT_EQ(DecodeReferenceEntry(entry), e);
    // One byte short of an entry is an error, not a partly filled record.
    EXPECT_THROW(DecodeReferenceEntry(entry.substr(0, 19)), RunTimeError);
}

TEST_F(ReferenceFileTest, TheFirstReportOfANewFileCompletesIt) {
    StartReferenced();
    // The header is on disk before the first line, marked as new. The mark turns to 0 when a
    // report is completed.
    EXPECT_EQ(FileHeader().Status, kReferenceFileNew);
    EXPECT_EQ(FileHeader().ReportCount, 0);
    EXPECT_EQ(state().ReportPage.PageNumber, 0);  // the file's highest page 0, + 1
    NamedLine("Person three", {{3, 1}});
    NamedLine("Three and five", {{3, 2}, {5, 1}});
    EndReferenced();

    const std::string bytes = RefBytes();
    ReferenceFileHeader h;
    h.Status = 0;
    h.ReportCount = 1;
    h.Stamp = kStamp;
    h.CreatedYear = 2024;
    h.CreatedMonthDay = 309;
    // Two different persons but three references, as person 3 is named twice.
    h.PersonCount = 2;
    h.ReferenceCount = 3;
    h.HighestPage = 1;
    h.EndOfData = 186;
    ReferenceReportHeader r;
    r.Flags = 5;
    r.Code = "ARPT";
    r.Title = Fit("Test Report", 72);
    r.Year = 2024;
    r.MonthDay = 309;
    r.Time = 1405;
    r.FirstPage = 1;
    r.LastPage = 1;
    r.NewPersons = 2;
    r.Persons = 2;
    r.References = 3;
    r.End = 186;
    // The first line of the body is page line 8, after the top margin and the headings.
    const std::string expected = EncodeReferenceFileHeader(h) + EncodeReferenceReportHeader(r) +
                                 EncodeReferenceEntry(Entry(3, 1, 8, 1, 146)) +
                                 EncodeReferenceEntry(Entry(3, 1, 9, 2, 0)) +
                                 EncodeReferenceEntry(Entry(5, 1, 9, 1, 0));
    EXPECT_EQ(testing::Visible(bytes), testing::Visible(expected));
    EXPECT_EQ(bytes[2], '\0');
    EXPECT_EQ(bytes[3], '\1');
    EXPECT_FALSE(ChannelOpen(kReferenceFileChannel));
}

TEST_F(ReferenceFileTest, ASecondReportContinuesThePagesAndTheChains) {
    FirstReport();
    // BGNP asks for page 9, to show that a report added to the file ignores it.
    SetOptions({{"AREF", 1}, {"BGNP", 9}});
    StartReferenced(0, {'2'});  // add the report as number 2
    // XXXXM061 comes once for each report. XXXXM062 comes just for the second, when there is a
    // completed file to add to.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM061", "XXXXM061", "XXXXM062"}));
    EXPECT_EQ(state().MessageVars.NVAR[1], 2);
    Lines(1, 54);  // page 2 is full
    NamedLine("Five again", {{5, 1}});
    NamedLine("Seven", {{7, 1}});
    EndReferenced();

    const std::string bytes = RefBytes();
    const ReferenceFileHeader h = DecodeReferenceFileHeader(bytes);
    EXPECT_EQ(h.ReportCount, 2);
    EXPECT_EQ(h.HighestPage, 3);
    EXPECT_EQ(h.PersonCount, 3);
    EXPECT_EQ(h.ReferenceCount, 5);
    const ReferenceReportHeader second = ReportHeaderAt(bytes, 186);
    EXPECT_EQ(second.FirstPage, 2);  // the first report's last page + 1, whatever BGNP says
    EXPECT_EQ(second.LastPage, 3);
    // Person 7 is new to the file; person 5 was already in report 1 and counts in Persons alone.
    EXPECT_EQ(second.NewPersons, 1);
    EXPECT_EQ(second.Persons, 2);
    // Person 5's entry of report 1 now leads to the one of report 2.
    EXPECT_EQ(EntryAt(bytes, 166).Next, 286);
    EXPECT_EQ(EntryAt(bytes, 286), Entry(5, 3, 8, 1, 0));
}

// Two references to person 4 on one page, the number of entries they leave, and the last of those
// entries.
struct ModeCase {
    std::int16_t mode;
    std::int16_t firstKind, secondKind;
    int entries;
    ReferenceEntry last;
};

TEST_F(ReferenceFileTest, TheReferenceModeDecidesBetweenTwoReferencesOnAPage) {
    const ModeCase cases[] = {
        {0, 1, 2, 2, Entry(4, 1, 9, 2, 0)},  // every reference an entry
        {1, 1, 2, 1, Entry(4, 1, 9, 2, 0)},  // the latest wins
        {2, 1, 2, 1, Entry(4, 1, 8, 1, 0)},  // the better ranked kind stays
        {2, 2, 1, 1, Entry(4, 1, 9, 1, 0)},  // a better kind replaces it
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " kinds " + std::to_string(c.firstKind) +
                     ", " + std::to_string(c.secondKind));
        // Without the old file each case starts a new one, so the offsets begin at 126 again and
        // no question about adding comes up.
        std::remove(kRefFile);
        StartReferenced(c.mode);
        NamedLine("First", {{4, c.firstKind}});
        NamedLine("Second", {{4, c.secondKind}});
        EndReferenced();
        const std::string bytes = RefBytes();
        EXPECT_EQ(bytes.size(), 126u + 20u * static_cast<std::size_t>(c.entries));
        EXPECT_EQ(EntryAt(bytes, bytes.size() - 20), c.last);
        if (c.entries == 2) {
            EXPECT_EQ(EntryAt(bytes, 126).Next, 146);
        }
        // The header counts both references, even when the mode has merged them into one entry.
        EXPECT_EQ(ReportHeaderAt(bytes, 26).References, 2);
    }
}

TEST_F(ReferenceFileTest, APersonOfReportsOneAndThreeIsChainedAcrossReportTwo) {
    FirstReport();
    StartReferenced(0, {'2'});
    NamedLine("Seven", {{7, 1}});
    EndReferenced();
    StartReferenced(0, {'2'});
    NamedLine("Three", {{3, 1}});
    EndReferenced();
    const std::string bytes = RefBytes();
    // Report 2: 186 to 306; report 3's entry after its header.
    EXPECT_EQ(EntryAt(bytes, 146).Next, 406);
    EXPECT_EQ(EntryAt(bytes, 406).PersonId, 3);

    // The comma runs the open first and then tests the status it left. The extra parentheses keep
    // the macro from taking two arguments.
    ASSERT_TRUE((OpenReportReference(ReferenceFileMode::Read), state().LastStatus == -1));
    const std::vector<ReferenceEntryAt> chain = ReadPersonReferences(3);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[2].Offset, 406);
    EXPECT_EQ(chain[2].Entry.Page, 3);
    EXPECT_EQ(ReadPersonReferences(7).size(), 1u);
    EXPECT_TRUE(ReadPersonReferences(8).empty());
    // The family file has 10 persons, so 99 is past its last one; the answer is an empty list, not
    // an error.
    EXPECT_TRUE(ReadPersonReferences(99).empty());
}

TEST_F(ReferenceFileTest, TextsFollowTheirHeaderOrEntryAndAreSteppedOver) {
    // A text set before the output opens goes to the report's header; one set before a line goes
    // to that line's entries.
    References().ReferenceText = "Chart 1";
    StartReferenced();
    References().ReferenceText = "A-12";
    NamedLine("Boxed", {{2, 3}});
    References().ReferenceText.clear();
    NamedLine("Plain", {{2, 1}});
    EndReferenced();
    const std::string bytes = RefBytes();
    EXPECT_EQ(bytes[26], '\x85');  // flags 5 + 128
    // A length byte of 7 and the seven characters take 126 to 133, which moves the first entry to
    // 134.
    EXPECT_EQ(bytes.substr(126, 8),
              "\x07"
              "Chart 1");
    const ReferenceEntry boxed = EntryAt(bytes, 134);
    // The kind 3 has 0x400 added to say that a text follows. Entry and text take 20 + 5 bytes from
    // 134, so the next entry is at 159.
    EXPECT_EQ(boxed.Kind, 0x403);
    EXPECT_EQ(boxed.Next, 159);
    EXPECT_EQ(bytes.substr(154, 5),
              "\x04"
              "A-12");
    EXPECT_EQ(DecodeReferenceFileHeader(bytes).EndOfData, 179);

    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(References().CurrentReportEntry.Code, "ARPT");
    ReferenceReportAt report;
    ASSERT_TRUE(ReadReferenceReport(26, report));
    EXPECT_EQ(report.Text, "Chart 1");
    EXPECT_EQ(report.FirstEntry, 134);
    const std::vector<ReferenceEntryAt> entries = ReadReportEntries(report);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Text, "A-12");
    EXPECT_EQ(entries[1].Offset, 159);
    EXPECT_FALSE(ReadReferenceReport(report.Header.End, report));  // the end of data
}

TEST_F(ReferenceFileTest, ALineKeepsItsFirstHundredReferences) {
    StartReferenced();
    PageState& page = state().ReportPage;
    // Persons 1 to 10 in turn, one reference more than a line can hold.
    for (int k = 0; k < 101; ++k) {
        page.ReferencePerson = static_cast<std::int16_t>(1 + k % 10);
        page.ReferenceKind = 1;
        CollectLineReference();
    }
    EXPECT_EQ(page.LineReferenceCount, 100);
    // The person is cleared for the dropped reference too, so it cannot slip into the next line.
    EXPECT_EQ(page.ReferencePerson, 0);
    Line("Many");
    EndReferenced();
    EXPECT_EQ(FileHeader().ReferenceCount, 100);
    EXPECT_EQ(RefBytes().size(), 126u + 100u * 20u);
}

TEST_F(ReferenceFileTest, ReferencesOfABlankLineWaitForTheNextWrittenLine) {
    StartReferenced();
    NamedLine("", {{6, 1}});
    EXPECT_EQ(state().ReportPage.LineReferenceCount, 1);
    NamedLine("Six", {});
    EndReferenced();
    // The position is 8, the first body line, so the blank line at the top of the page took up no
    // line.
    EXPECT_EQ(EntryAt(RefBytes(), 126), Entry(6, 1, 8, 1, 0));
}

TEST_F(ReferenceFileTest, AnAbandonedReportLeavesTheFileAsItWas) {
    FirstReport();
    const std::string before = RefBytes();
    StartReferenced(0, {'2'});
    NamedLine("Three again", {{3, 1}});
    // Esc: the pass ends without completing the entry; closing every file closes the reference
    // file too.
    CloseChannel(kReferenceFileChannel);
    CloseChannel(kReportOutputChannel);
    const std::string after = RefBytes();
    // The file may have grown behind the old data, so the old length is compared. Links from
    // earlier reports and the header's totals wait until the entry is completed.
    EXPECT_EQ(after.substr(0, before.size()), before);  // not even a link from report 1
    // The next report takes the abandoned one's place.
    StartReferenced(0, {'2'});
    NamedLine("Five", {{5, 1}});
    EndReferenced();
    const std::string bytes = RefBytes();
    EXPECT_EQ(DecodeReferenceFileHeader(bytes).ReportCount, 2);
    EXPECT_EQ(EntryAt(bytes, 146).Next, 0);    // person 3 is not in report 2
    EXPECT_EQ(EntryAt(bytes, 166).Next, 286);  // person 5 is
}

TEST_F(ReferenceFileTest, ANewFileWithoutACompletedReportIsOfferedForReplacement) {
    StartReferenced();  // and no line written
    EndReferenced();
    EXPECT_EQ(FileHeader().Status, kReferenceFileNew);
    // A file header and one report header, with no entries. The report was ended but does not
    // count as completed.
    EXPECT_EQ(RefBytes().size(), 126u);
    Ui().Answer('N');
    Begin();
    // Set by hand, because this opens the reference file directly and OpenOutput, where the user
    // is asked, is not run.
    state().ReportOptions.ReportReferences = -1;
    OpenReportReference(ReferenceFileMode::Write);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM061", "XXXXM002"}));
    StartReferenced(0, {'Y'});
    EXPECT_EQ(FileHeader().ReportCount, 0);
}

TEST_F(ReferenceFileTest, AFileOfAnotherFamilyFileOrDamagedIsRefused) {
    FirstReport();
    const std::string good = RefBytes();
    Ui().Clear();
    // Read: another family file, a report that overruns the data, a wrong kind.
    Store().NameHeader.Created.Time = 406;
    Ui().AnswerEnter();
    OpenReportReference(ReferenceFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM034"));
    // The quiet mode refuses the file with the same status but adds no message, so the number
    // shown stays at 1.
    OpenReportReference(Quietly(ReferenceFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().Shown().size(), 1u);
    // The right stamp is put back so that the next files are refused for their own damage.
    Store().NameHeader.Created = kStamp;

    std::string overrun = good;
    // The End of report 1, at 26 + 96, becomes 255, past the end of data at 186.
    overrun.replace(26 + 96, 4, std::string("\xff\x00\x00\x00", 4));
    WriteFile(kRefFile, overrun);
    Ui().AnswerEnter();
    OpenReportReference(ReferenceFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM033"));
    EXPECT_FALSE(ChannelOpen(kReferenceFileChannel));

    std::string wrongCount = good;
    // The header now claims two reports where the data holds one.
    wrongCount[3] = '\x02';
    WriteFile(kRefFile, wrongCount);
    Ui().Clear();
    Ui().Answer('N');  // writing offers to replace it; no keeps it
    Begin();
    OpenReportReference(ReferenceFileMode::Write);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM002"));
    EXPECT_EQ(RefBytes(), wrongCount);

    std::remove(kRefFile);
    Ui().AnswerEnter();
    OpenReportReference(ReferenceFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM030"));
}

TEST_F(ReferenceFileTest, AFileOf255ReportsTakesNoMore) {
    ReferenceFileHeader h;
    h.Status = 0;
    // The count is a single byte of the header, so 255 is the highest it can hold.
    h.ReportCount = 255;
    h.Stamp = kStamp;
    h.HighestPage = 300;
    std::string reports;
    for (int k = 0; k < 255; ++k) {
        ReferenceReportHeader r;
        r.Code = "ARPT";
        // These reports are headers without entries, so each ends 100 bytes after the one before:
        // 126, 226 and so on.
        r.End = static_cast<std::int32_t>(26 + 100 * (k + 1));
        reports += EncodeReferenceReportHeader(r);
    }
    h.EndOfData = static_cast<std::int32_t>(26 + reports.size());
    const std::string full = EncodeReferenceFileHeader(h) + reports;
    WriteFile(kRefFile, full);
    Ui().Answer('N');
    Begin();
    OpenReportReference(ReferenceFileMode::Write);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM065"}));
    EXPECT_EQ(RefBytes(), full);
    EXPECT_FALSE(ChannelOpen(kReferenceFileChannel));
    // The same question answered with yes starts an empty new file in place of the full one.
    StartReferenced(0, {'Y'});
    EXPECT_EQ(FileHeader().ReportCount, 0);
    EXPECT_EQ(FileHeader().Status, kReferenceFileNew);
}

TEST_F(ReferenceFileTest, StartingANewFileReplacesTheOldOne) {
    FirstReport();
    // The answer 1 starts the file over, where 2 would add to it; page numbers begin at 1 again as
    // well.
    StartReferenced(0, {'1'});
    NamedLine("Seven", {{7, 1}});
    EndReferenced();
    const ReferenceFileHeader h = FileHeader();
    EXPECT_EQ(h.ReportCount, 1);
    EXPECT_EQ(h.HighestPage, 1);
    EXPECT_EQ(EntryAt(RefBytes(), 126).PersonId, 7);
}

TEST_F(ReferenceFileTest, AChainThatDoesNotMoveForwardEnds) {
    FirstReport();
    std::string bytes = RefBytes();
    // Person 3's second entry points back at its first.
    ReferenceEntry looped = EntryAt(bytes, 146);
    looped.Next = 126;
    bytes.replace(146, 20, EncodeReferenceEntry(looped));
    WriteFile(kRefFile, bytes);
    OpenReportReference(ReferenceFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    // Both entries are returned once. The step from 146 back to 126 ends the walk, which would
    // otherwise go round for ever.
    EXPECT_EQ(ReadPersonReferences(3).size(), 2u);
}

}  // namespace
}  // namespace jqv
