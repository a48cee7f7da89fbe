// The mail-merge listing: rows broken into pieces at the print width, the rows of a file of any
// bytes, and a listing printed into a report file.

#include <gtest/gtest.h>

#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "exchange/MailMergeEnvironment.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeListing.h"
#include "exchange/MailMergeProgram.h"
#include "exchange/MailMergeState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "reportkit/ReportState.h"
#include "reportkit/ShippedPrinterSetups.h"
#include "support/Golden.h"

namespace jqv {
namespace {

struct PieceCase {
    std::string Name;
    std::string Row;
    std::int64_t Width;
    std::vector<ListedPiece> Pieces;
};

TEST(MailMergeListingPieces, RowsBreakAtThePrintWidth) {
    const std::string x200(200, 'x');
    const std::vector<PieceCase> cases{
        {"200 characters without blanks",
         x200,
         80,
         {{1, std::string(80, 'x')}, {5, std::string(76, 'x')}, {5, std::string(44, 'x')}}},
        {"blanks at a break are dropped",
         std::string(80, 'a') + "   " + std::string(10, 'b'),
         80,
         {{1, std::string(80, 'a')}, {5, std::string(10, 'b')}}},
        {"only blanks after the first piece",
         std::string(80, 'a') + "    ",
         80,
         {{1, std::string(80, 'a')}}},
        {"an empty row", "", 80, {}},
        {"a blank row", "     ", 80, {}},
        {"control bytes print as blanks",
         std::string("a\0b\x1b"
                     "c\td\x7f",
                     8),
         80,
         {{1, std::string("a b c\td")}}},
        {"a width too narrow for the indent still ends",
         "abcdef",
         3,
         {{1, "abc"}, {5, "d"}, {5, "e"}, {5, "f"}}},
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(ListedPieces(c.Row, c.Width), c.Pieces) << c.Name;
}

class MailMergeListingTest : public testing::MailMergeEnvironment {
protected:
    // Lists the file into REPORT.TXT on the current printer setup; the report's bytes.
    std::string Listed(const std::string& file) {
        Choose(file);
        state().Programs.ReportSetupCode = "MMLS";
        RunMailMergeProgram(ProgramPhase::Print);
        return ReadFile("REPORT.TXT");
    }
    // The same on the listings' page, its form as wide as the print width.
    std::string List(const std::string& file, int width) {
        testing::UseListingFile("REPORT.TXT");
        Reports().CurrentPrinterSetup.FormWidth = static_cast<std::int16_t>(width * 10);
        const std::string bytes = Listed(file);
        EXPECT_EQ(state().ReportPage.PrintWidth, width);
        return bytes;
    }
    // Rows of a name, of nothing, of 200 characters without a blank, of blanks, of 78 characters
    // followed by a blank and more, and a last row without its line end.
    void WriteListFile() {
        WriteFile("LIST.CSV", "1,\"SMITH\",\"John\"\r\n\r\n" + std::string(200, 'x') +
                                  "\r\n   \r\n" + std::string(78, 'a') +
                                  " ,  \"b\"\r\n2,\"JONES\"");
    }
};

TEST_F(MailMergeListingTest, AListingAtWidth80) {
    WriteListFile();
    testing::ExpectGolden("mailmerge/listing-80.txt", List("LIST.CSV", 80));
}

// The same file on the shipped screen setup as start-up loads it: the print width is the wide
// page's 132 characters between its margins.
TEST_F(MailMergeListingTest, AListingOnTheShippedScreenSetup) {
    WriteListFile();
    testing::UseListingFile("REPORT.TXT");  // the File destination
    ASSERT_TRUE(testing::UseShippedScreenSetup());
    testing::ExpectGolden("mailmerge/listing-screen.txt", Listed("LIST.CSV"));
    EXPECT_EQ(state().ReportPage.PrintWidth, 132);
}

TEST_F(MailMergeListingTest, RowsOfAnyBytesAreRead) {
    std::string bytes = "one\r\ntwo\nthree";
    bytes += std::string("\0\0four\n", 7);
    bytes += std::string(kListedRowLimit + 100, 'y') + "\nlast";
    WriteFile("ODD.CSV", bytes);
    OpenChannel(kMailMergeChannel, "ODD.CSV", OpenMode::BinaryRead);
    ListedRowReader reader(kMailMergeChannel);
    std::vector<std::string> rows;
    std::string row;
    while (reader.Next(row) && rows.size() < 10)
        rows.push_back(row);
    CloseChannel(kMailMergeChannel);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "one");
    EXPECT_EQ(rows[1], "two");
    EXPECT_EQ(rows[2], std::string("three\0\0four", 11));
    EXPECT_EQ(rows[3], std::string(kListedRowLimit, 'y'));
    EXPECT_EQ(rows[4], "last");
}

TEST_F(MailMergeListingTest, AnEmptyFileIsOfferedAgain) {
    WriteFile("EMPTY.CSV", "");
    testing::UseListingFile("REPORT.TXT");
    Choose("EMPTY.CSV");
    Ui().AnswerEnter();  // MLMGM007
    Choose("");          // the dialog again, cancelled
    state().Programs.ReportSetupCode = "MMLS";
    RunMailMergeProgram(ProgramPhase::Print);
    EXPECT_TRUE(Ui().WasShown("MLMGM007"));
    EXPECT_EQ(DialogsShown(), 2);
    EXPECT_FALSE(FileExists("REPORT.TXT"));
}

TEST_F(MailMergeListingTest, AQuietOpenOfAnEmptyFileFails) {
    WriteFile("EMPTY.CSV", "");
    MailMerge().MailMergePath = "EMPTY.CSV";
    Ui().AnswerEnter();  // MLMGM007
    OpenMailMergeFile(Quietly(TransferFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(DialogsShown(), 0);
}

}  // namespace
}  // namespace jqv
