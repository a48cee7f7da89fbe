// The GEDCOM import reads back what the export writes: the export's fixture exported in each
// dialect, imported into a new family file and exported again gives the same bytes, and the
// family file the import wrote keeps every link in agreement.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomExportEnvironment.h"
#include "exchange/GedcomExportFixture.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "store/FamilyFileLinks.h"

namespace jqv {
namespace {

using testing::ExportAnswers;
using testing::TestFamilyFile;

class ImportRoundTripTest : public testing::GedcomExportEnvironment,
                            public ::testing::WithParamInterface<int> {};

TEST_P(ImportRoundTripTest, TheFixtureExportedImportedAndExportedAgainIsByteIdentical) {
    TestFamilyFile fixture = testing::GedcomExportFixture();
    // A family record the program makes has a status.
    for (testing::TestFamily& family : fixture.Families) {
        family.NoRecord = false;
        if (family.Status.empty()) family.Status = "Married";
    }
    // An event's place longer than its own field, whole in a long place record.
    testing::TestEvent& baptism = fixture.Persons[0].Events[0];
    baptism.LongPlace = "St. Mary's Church, Boston, Massachusetts";
    baptism.Place = baptism.LongPlace.substr(0, 22);
    Build(fixture);
    ExportAnswers answers;
    answers.Column = GetParam();
    answers.LineForm = 4;
    const std::string first = Export(answers);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("St. Mary's Church, Boston, Massachusetts\r\n"), std::string::npos);

    ImportIntoNewFile(fixture, first, GetParam());
    EXPECT_EQ(Gedcom().GedcomCounters[1], static_cast<int>(fixture.Persons.size()));
    EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "BACK", testing::LinkOrder::Unchecked));
    const std::string second = Export(answers);
    EXPECT_EQ(second, first);
}

INSTANTIATE_TEST_SUITE_P(AllDialects, ImportRoundTripTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace jqv
