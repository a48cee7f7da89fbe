// Wrapped text and note chains on the fixed printer: where lines break, what starts a
// continuation line, the pending line, braces, backslashes, the lead-in and its separator, and
// chains that do not end.

#include <gtest/gtest.h>

#include <map>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunFixtures.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"

namespace jqv {
namespace {

class WrappedTextTest : public testing::ReportRunTest {
protected:
    void SetUp() override {
        ReportRunTest::SetUp();
        Printer().TopMargin = 0;
        Printer().InsideMargin = 0;
        Printer().OutsideMargin = 0;
        SetOptions({{"HEAD", 2}, {"FOOT", 2}});
    }

    // The output opened to the printer with this print width (and option BRKT, CMIN).
    void Open(std::int16_t width, std::int16_t brkt = 3, std::int16_t cmin = 0) {
        SetOptions({{"HEAD", 2}, {"FOOT", 2}, {"BRKT", brkt}, {"CMIN", cmin}});
        Arpt().Record.PrintWidth = width;
        Begin();
        OpenOutput(kPrinterDestination);
        ReportRun().ReportLabelText = {"", "Notes:"};
        documents_ = Device().Documents().size();
    }
    void Wrap(const std::string& text) {
        std::string& wrap = ReportRun().WrapBuffer;
        wrap = Fit(text, wrap.size());
        WriteWrappedText();
    }
    // The pending line written, then every line printed since the open.
    std::vector<std::string> Written() {
        WriteReportLine();
        if (Device().Documents().size() == documents_) return {};
        return Device().PrintedLines();
    }
    PageState& Page() { return state().ReportPage; }

private:
    std::size_t documents_ = 0;
};

struct WrapCase {
    std::string name;
    std::int16_t width;
    std::int16_t indent;
    std::vector<std::string> texts;  // appended one after the other
    std::vector<std::string> lines;
};

TEST_F(WrappedTextTest, TextBreaksAfterBlanksCommasPeriodsAndSemicolons) {
    const WrapCase cases[] = {
        {"an exact fit stays pending; more text carries its last word",
         20,
         1,
         {"Born in Boston, Mass", "achusetts"},
         {"Born in Boston,", "Massachusetts"}},
        {"a word longer than the line is cut at the limit",
         10,
         1,
         {"A verylongwordindeed here"},
         {"A", "verylongwo", "rdindeed", "here"}},
        {"a comma and blank at the start of a continuation line are skipped",
         8,
         3,
         {"abcdefgh, ijk"},
         {"abcdefgh", "  ijk"}},
        {"the break character stays at the end of the line",
         12,
         1,
         {"one;two;three;four"},
         {"one;two;", "three;four"}},
        {"a text that begins with a blank after a full line starts the next one",
         5,
         1,
         {"abcde", " fgh"},
         {"abcde", "fgh"}},
        {"a fresh line skips the break characters a text begins with",
         10,
         1,
         {", ;.abc", " def"},
         {"abc def"}},
        {"break characters alone put nothing on a fresh line", 10, 3, {" , ;."}, {}},
        {"a text filling the rest of the line stays on it, the next one wraps",
         12,
         1,
         {"abcdef", "ghijkl", "m"},
         {"abcdefghijkl", "m"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.width);
        Page().IndentColumn = c.indent;
        for (const std::string& text : c.texts)
            Wrap(text);
        EXPECT_EQ(ReportRun().WrapBuffer, std::string(c.width + 56, ' '));
        EXPECT_EQ(Written(), c.lines);
    }
}

TEST_F(WrappedTextTest, TheLastPartialLineStaysPendingForMoreText) {
    Open(30);
    Wrap("Born 1900");
    EXPECT_EQ(Page().CurrentColumn, 10);
    EXPECT_TRUE(Device().Documents().empty());
    Wrap(", died 1970");
    EXPECT_EQ(Written(), (std::vector<std::string>{"Born 1900, died 1970"}));
}

// A pointer such as "(see 15 line 49)" reads as one: it goes whole onto the next line when the
// pending line has no room left for it, and wraps as any text only when no line can hold it.
TEST_F(WrappedTextTest, AnUnbrokenTextMovesWholeToTheNextLine) {
    const WrapCase cases[] = {
        {"it fits after the pending text",
         30,
         1,
         {"Bob SMITH", " (see 15 line 49)"},
         {"Bob SMITH (see 15 line 49)"}},
        {"no room left: the pending line goes out first",
         20,
         1,
         {"Bob SMITH", " (see 15 line 49)"},
         {"Bob SMITH", "(see 15 line 49)"}},
        {"longer than any line: wrapped",
         10,
         1,
         {"Bob", " (see 1015 line 49)"},
         {"Bob (see", "1015 line", "49)"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.width);
        Page().IndentColumn = c.indent;
        Wrap(c.texts[0]);
        std::string& wrap = ReportRun().WrapBuffer;
        wrap = Fit(c.texts[1], wrap.size());
        WriteUnbrokenText();
        EXPECT_EQ(Written(), c.lines);
    }
}

TEST_F(WrappedTextTest, NothingIsWrittenAfterEsc) {
    Open(10);
    state().AnswerKey = kEscKey;
    Wrap("Some words that would need three lines");
    EXPECT_TRUE(Device().Documents().empty());
    EXPECT_EQ(ReportRun().WrapBuffer, std::string(66, ' '));
}

// A chain of note records numbered from first, in the order given.
std::map<RecordNumber, NoteSegment> Chain(RecordNumber first,
                                          const std::vector<std::string>& segments) {
    std::map<RecordNumber, NoteSegment> records;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const auto number = static_cast<RecordNumber>(first + k);
        const RecordNumber next = k + 1 < segments.size() ? RecordNumber(number + 1) : 0;
        records[number] = {Fit(segments[k], 38), next};
    }
    return records;
}

// Writes the notes of records from record 1 on, each read from the map, at most 10 of them.
void WriteChainOf(const std::map<RecordNumber, NoteSegment>& records, std::int16_t& written) {
    RecordNumber head = 1;
    WriteNoteChain(
        head, written,
        [&records](RecordNumber r, NoteSegment& segment) {
            segment = records.at(r);
            return true;
        },
        10);
}

struct NoteCase {
    std::string name;
    std::int16_t width;
    std::int16_t brkt;  // 1 yes (braces blanked), 2 no (braced text left out), 3 as is
    std::vector<std::vector<std::string>> chains;
    std::vector<std::string> lines;
};

TEST_F(WrappedTextTest, NotesPrintWithTheirLeadInBracesAndLineBreaks) {
    const NoteCase cases[] = {
        {"a remark in braces is left out, the blanks next to it stay",
         40,
         2,
         {{"Born {a remark} here"}},
         {"Notes: Born   here"}},
        {"a remark in braces prints between blanks",
         40,
         1,
         {{"Born {a remark} here"}},
         {"Notes: Born  a remark  here"}},
        {"braces print as they stand otherwise",
         40,
         3,
         {{"Born {a remark} here"}},
         {"Notes: Born {a remark} here"}},
        {"a brace open across three segments drops their text",
         40,
         2,
         {{"Start {hidden text that runs on", "and on, all of it hidden",
           "still hidden} visible end"}},
         {"Notes: Start  visible end"}},
        {"the same braces blanked print everything",
         80,
         1,
         {{"Start {hidden text that runs on", "and on, all of it hidden",
           "still hidden} visible end"}},
         {"Notes: Start  hidden text that runs on and on, all of it hidden still hidden",
          "visible end"}},
        {"a second chain joins the first with a semicolon",
         60,
         3,
         {{"First note."}, {"Second note."}},
         {"Notes: First note.; Second note."}},
        {"two backslashes give an empty line",
         40,
         3,
         {{"Line one\\\\Line three"}},
         {"Notes: Line one", "", "Line three"}},
        {"a line break after a wrapped line still starts a new line",
         20,
         3,
         {{"A diary of the voyage.\\Moved west."}},
         {"Notes: A diary of", "the voyage.", "Moved west."}},
        {"a word cut at the end of a segment joins its rest",
         80,
         3,
         {{"A segment that ends in the middle cont", "inued in the next one."}},
         {"Notes: A segment that ends in the middle continued in the next one."}},
        {"a segment ending in a blank keeps the words apart",
         80,
         3,
         {{"Ends with a word", "next segment"}},
         {"Notes: Ends with a word next segment"}},
        {"a chain wholly in braces prints nothing, not even its label",
         40,
         2,
         {{"{all hidden}"}},
         {}},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.width, c.brkt);
        std::int16_t written = 0;
        RecordNumber first = 1;
        for (const std::vector<std::string>& segments : c.chains) {
            const std::map<RecordNumber, NoteSegment> records = Chain(first, segments);
            RecordNumber head = first;
            WriteNoteChain(
                head, written,
                [&records](RecordNumber r, NoteSegment& segment) {
                    const auto it = records.find(r);
                    if (it == records.end()) return false;
                    segment = it->second;
                    return true;
                },
                100);
            EXPECT_EQ(head, 0);
            first = static_cast<RecordNumber>(first + segments.size());
        }
        EXPECT_EQ(Written(), c.lines);
        EXPECT_EQ(ReportRun().WrapBuffer, std::string(c.width + 56, ' '));
    }
}

TEST_F(WrappedTextTest, NotesAreIndentedAndEndEarlierByTheCommentIndent) {
    Open(30, 3, 4);
    EXPECT_EQ(Page().NotesIndent, 4);
    const std::map<RecordNumber, NoteSegment> records =
        Chain(1, {"A note long enough to need three lines", " of the narrower width."});
    std::int16_t written = 0;
    WriteChainOf(records, written);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Page().IndentColumn, 1);
    EXPECT_EQ(Page().PrintWidth, 30);
    EXPECT_EQ(Page().RightLimit, 30);
    // The pending line keeps its limit; continuation lines start in column 5 and end by column
    // 26.
    EXPECT_EQ(Written(),
              (std::vector<std::string>{"Notes: A note long enough to", "    need three lines of",
                                        "    the narrower width."}));
}

TEST_F(WrappedTextTest, AWordCarriedFromTheWiderPendingLineIsCutToTheNarrowerOnes) {
    // The pending line ends in column 20, the continuation lines in column 12 from column 9: the
    // word carried over is longer than they are, so it goes on cut, its rest before the text
    // still to come.
    Open(20, 3, 8);
    const std::map<RecordNumber, NoteSegment> records = Chain(1, {"xyzw abcdefghijkl op"});
    std::int16_t written = 0;
    WriteChainOf(records, written);
    EXPECT_EQ(Written(), (std::vector<std::string>{"Notes: xyzw", "        abcd", "        efgh",
                                                   "        ijkl", "        op"}));
}

TEST_F(WrappedTextTest, ACommentIndentAsWideAsTheLineStillPrintsEveryCharacter) {
    // Notes get no room at all: they start in the right margin, one character a line.
    Printer().InsideMargin = 80;
    Printer().OutsideMargin = 50;
    Open(10, 3, 10);
    const std::map<RecordNumber, NoteSegment> records = Chain(1, {"abcdefghijkl"});
    std::int16_t written = 1;  // a separator, which vanishes at the start of a line
    WriteChainOf(records, written);
    const std::string margin(8, ' ');
    const std::string indent(18, ' ');
    EXPECT_EQ(Written(),
              (std::vector<std::string>{margin + "abcdefghij", indent + "k", indent + "l"}));
}

TEST_F(WrappedTextTest, AChainThatLoopsStopsAtItsFirstRepeatAndSaysSoOnce) {
    Open(80);
    // Record 2 leads back to record 1.
    std::map<RecordNumber, NoteSegment> records = Chain(1, {"one", "two"});
    records[2].Next = 1;
    Ui().Answer(13);
    int reads = 0;
    RecordNumber head = 1;
    std::int16_t written = 0;
    WriteNoteChain(
        head, written,
        [&](RecordNumber r, NoteSegment& segment) {
            ++reads;
            segment = records.at(r);
            return true;
        },
        5);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(head, 0);
    EXPECT_EQ(Written(), (std::vector<std::string>{"Notes: one two"}));
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM057"});

    // A record that cannot be read ends the chain there.
    head = 1;
    written = 0;
    WriteNoteChain(
        head, written,
        [&](RecordNumber r, NoteSegment& segment) {
            if (r == 2) return false;
            segment = records.at(r);
            return true;
        },
        5);
    EXPECT_EQ(head, 0);
    EXPECT_EQ(Written().back(), "Notes: one");
}

}  // namespace
}  // namespace jqv
