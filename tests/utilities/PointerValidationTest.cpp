// Pointer validation over family files damaged by hand: the error lines, the counters, the
// repairs byte by byte, and the files left alone without repair.

#include <gtest/gtest.h>

#include <functional>

#include "PointerValidationFixture.h"
#include "core/SharedState.h"
#include "platform/FileSystem.h"

namespace jqv {
namespace {

using Lines = std::vector<std::string>;
using testing::PointerValidationTest;
namespace f = testing::field;

// Father 1 and mother 2 with children 3 and 4; 1 has places, notes, an address and an event.
testing::TestFamilyFile SampleFamily() {
    return {.Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1900,
                         .DeathYear = 1970,
                         .BirthPlace = "Boston",
                         .Notes = "First line\\Second line",
                         .Events = {{.Code = "BAPTISM", .Year = 1900, .Place = "Salem"}},
                         .Addresses = {{.Line1 = "1 Main St", .City = "Boston"}}},
                        {.Surname = "BROWN",
                         .GivenNames = "Mary",
                         .Sex = 'F',
                         .BirthYear = 1902,
                         .DeathYear = 1980},
                        {.Surname = "SMITH",
                         .GivenNames = "Ann",
                         .Sex = 'F',
                         .BirthYear = 1926,
                         .DeathYear = 2000},
                        {.Surname = "SMITH",
                         .GivenNames = "Peter",
                         .Sex = 'M',
                         .BirthYear = 1928,
                         .DeathYear = 2001}},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .MarriageYear = 1925,
                          .MarriagePlace = "Boston",
                          .Notes = "Wed in June",
                          .Children = {3, 4}}}};
}

class SampleFileTest : public PointerValidationTest {
protected:
    void SetUp() override {
        PointerValidationTest::SetUp();
        Build(SampleFamily());
        SelectAll();
    }
};

TEST_F(SampleFileTest, ASoundFileListsNoErrors) {
    const std::string nam = Dataset("NAM");
    const std::string oth = Dataset("OTH");
    const std::string adr = Dataset("ADR");
    Run(false);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_EQ(SummaryLines(), Lines{"    0  TOTAL Errors"});
    EXPECT_TRUE(Ui().WasShown("No Errors Found..."));
    EXPECT_EQ(panel_[11], "4");
    EXPECT_EQ(panelEnds_, (Lines{"-1", "99 "}));
    EXPECT_EQ(Dataset("NAM"), nam);
    EXPECT_EQ(Dataset("OTH"), oth);
    EXPECT_EQ(Dataset("ADR"), adr);
    EXPECT_FALSE(FileExists("JQ$PTCK3"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv
