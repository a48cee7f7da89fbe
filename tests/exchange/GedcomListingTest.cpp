// The GEDCOM listing: a fixture listed with and without indentation against golden texts,
// further passes, Esc, and the ways it stops before it lists.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomListing.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTestEnvironment.h"
#include "platform/Channels.h"

namespace jqv {
namespace {

// Runs the whole listing against a copied fixture, with the file dialog, the key answers and the
// report replaced by the test environment. Each test queues its choices first, calls
// ListGedcomFile and then looks at what the report received. The listing asks in a fixed order:
// the report begins, the file is chosen, then the question on indentation is answered. Further
// passes reuse the file and the answer of the first.
class ListingTest : public testing::GedcomTestEnvironment {
protected:
    void SetUp() override {
        GedcomTestEnvironment::SetUp();
        WriteFile("LISTING.GED", testing::GedcomFixture("LISTING.GED"));
        Gedcom().GedcomTagTable[0] = "....";  // left by an earlier run
    }
    // The report lines as a text file with CR LF.
    std::string Listed() const {
        // The report keeps its lines without ends, so CR LF is added to make them comparable with
        // the golden files.
        std::string text;
        for (const std::string& line : Report().Lines)
            text += line + "\r\n";
        return text;
    }
};

TEST_F(ListingTest, ListsTheFileIndentedByLevel) {
    Choose("LISTING.GED");
    Ui().AnswerEnter();  // GDCMM040: the default indents
    ListGedcomFile();
    EXPECT_EQ(Listed(), testing::GedcomFixture("LISTING-INDENTED.TXT"));
    EXPECT_EQ(Report().BegunSetups, std::vector<std::string>{"GDLS"});
    EXPECT_EQ(Report().Ended, 1);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"GDCMM040"});
    EXPECT_EQ(Gedcom().GedcomTagTable[0], "") << "the listing counts no records";
    // The listing must close the GEDCOM channel itself once the last pass is over.
    EXPECT_FALSE(ChannelOpen(5));
}

TEST_F(ListingTest, ListsTheFileAsItStandsWithoutIndentation) {
    Choose("LISTING.GED");
    Ui().Answer('N');
    ListGedcomFile();
    EXPECT_EQ(Listed(), testing::GedcomFixture("LISTING-FLAT.TXT"));
}

TEST_F(ListingTest, EachFurtherPassReadsTheFileAgain) {
    Report().Passes = 3;
    Choose("LISTING.GED");
    Ui().Answer('N');
    ListGedcomFile();
    EXPECT_EQ(Listed(), testing::GedcomFixture("LISTING-FLAT.TXT") +
                            testing::GedcomFixture("LISTING-FLAT.TXT") +
                            testing::GedcomFixture("LISTING-FLAT.TXT"));
    EXPECT_EQ(Report().Ended, 3);
    // One choice and one key were queued, so the second and third pass must ask nothing.
    EXPECT_EQ(DialogsShown(), 1);
}

TEST_F(ListingTest, EscAtAPageWaitEndsThePass) {
    // Two passes are allowed, so that the check on Ended can tell an Esc that stops everything
    // from one that stops a single pass.
    Report().Passes = 2;
    Report().EscAfterLines = 4;
    Choose("LISTING.GED");
    Ui().Answer('N');
    ListGedcomFile();
    EXPECT_EQ(Report().Lines.size(), 4u);
    EXPECT_EQ(Report().Ended, 1) << "the pass is ended, and no further one starts";
}

TEST_F(ListingTest, StopsWhenTheReportOrTheFileCannotBeginOrOnEsc) {
    Report().Begins = false;
    ListGedcomFile();
    // A report that does not begin stops the run before the file dialog is shown.
    EXPECT_EQ(DialogsShown(), 0);

    Report().Begins = true;
    // An empty choice stands for a dialog left without a file. The dialog count runs on through
    // the test, so it is now 1.
    Choose("");
    ListGedcomFile();
    EXPECT_EQ(DialogsShown(), 1);

    Choose("LISTING.GED");
    Ui().AnswerEsc();
    ListGedcomFile();
    // Here file and answer are both good, and the report fails at its opening instead.
    Report().Opens = false;
    Choose("LISTING.GED");
    Ui().Answer('Y');
    ListGedcomFile();
    // Checked once for all four runs, since the report collects over the whole test.
    EXPECT_TRUE(Report().Lines.empty());
    EXPECT_EQ(Report().Ended, 0);
}

TEST_F(ListingTest, PrintWithTheListingSetupRunsTheListing) {
    state().Programs.ReportSetupCode = "GDLS";
    Choose("LISTING.GED");
    Ui().Answer('N');
    RunGedcomProgram(ProgramPhase::Print);
    EXPECT_EQ(Listed(), testing::GedcomFixture("LISTING-FLAT.TXT"));
}

}  // namespace
}  // namespace jqv
