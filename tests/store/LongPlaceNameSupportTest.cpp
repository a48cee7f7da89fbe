// Giving a family file support for long place names: the question, the mark in the name
// dataset's version word, the confirmation, and a file that has the support already.

#include "store/LongPlaceNameSupport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "store/DatasetHeaders.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

const std::string kQuestion = "Allow File to have Long Place Names?...(Y/N)";
const std::string kNotice = "File already has support for Long Place Names...";
// Bytes 1-2 of the name dataset: the version word.
constexpr std::size_t kVersionOffset = 1;

// Whether the message's group is in the message pool.
bool Loaded(std::string_view code) {
    std::int16_t index = 0;
    FindMessage(code, index);
    return state().FoundFlag == -1;
}

class LongPlaceNameSupportTest : public testing::StoreTestEnvironment {
protected:
    void BuildFile(bool longPlaceNames) {
        Build({.LongPlaceNames = longPlaceNames,
               .Persons = {{.Surname = "SMITH", .GivenNames = "John", .BirthPlace = "Boston"}}});
        state().Setups.CurrentSetup.Name = "SMITHS  ";
        Ui().Clear();
    }
};

TEST_F(LongPlaceNameSupportTest, YesMarksTheNameDatasetAndConfirms) {
    BuildFile(false);
    ASSERT_EQ(Int16At("NAM", kVersionOffset), 0);
    const std::string before = Dataset("NAM");
    Ui().Answer('Y');

    AllowLongPlaceNames();

    EXPECT_EQ(Int16At("NAM", kVersionOffset), kLongPlaceNamesBit);
    // Only the version word changes.
    std::string after = Dataset("NAM");
    ASSERT_EQ(after.size(), before.size());
    after.replace(kVersionOffset, 2, before.substr(kVersionOffset, 2));
    EXPECT_EQ(after, before);

    ASSERT_EQ(Ui().ShownCodes(), (std::vector<std::string>{kQuestion, "GDCMM057"}));
    EXPECT_EQ(state().MessageVars.MVAR, "SMITHS");
    EXPECT_EQ(Ui().Shown()[1].text, "Family File SMITHS Now Supports Long Place Names...");
    EXPECT_EQ(state().FamilyFileOpen, 0);
    // The conversion runs in the GEDCOM program's context.
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVGDCM");

    // The file opens afterwards and reads as one with long place names.
    Open(FamilyFileMode::Read);
    EXPECT_EQ(Store().NameHeader.Version & kLongPlaceNamesBit, kLongPlaceNamesBit);
}

// The confirmation comes from the GEDCOM program's group, loaded from the message definition
// file when the conversion starts.
TEST_F(LongPlaceNameSupportTest, TheGedcomMessagesAreLoadedForTheConfirmation) {
    BuildFile(false);
    FreeMessageGroup("GDCM");
    ASSERT_FALSE(Loaded("GDCMM057"));
    Ui().Answer('Y');

    AllowLongPlaceNames();

    EXPECT_TRUE(Loaded("GDCMM057"));
    ASSERT_EQ(Ui().ShownCodes(), (std::vector<std::string>{kQuestion, "GDCMM057"}));
    EXPECT_EQ(Ui().Shown()[1].text, "Family File SMITHS Now Supports Long Place Names...");
}

TEST_F(LongPlaceNameSupportTest, NoLeavesTheFileAsItWas) {
    BuildFile(false);
    const std::string before = Dataset("NAM");
    Ui().Answer('N');

    AllowLongPlaceNames();

    EXPECT_EQ(Dataset("NAM"), before);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(LongPlaceNameSupportTest, AFileWithTheSupportOnlyHearsSo) {
    BuildFile(true);
    ASSERT_EQ(Int16At("NAM", kVersionOffset), kLongPlaceNamesBit);
    const std::string before = Dataset("NAM");

    // A literal text waits for a key like every literal message: one Enter, and no question
    // about the conversion.
    Ui().AnswerEnter();
    AllowLongPlaceNames();

    EXPECT_EQ(Dataset("NAM"), before);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{kNotice});
    EXPECT_FALSE(Ui().WasShown("GDCMM057"));
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(LongPlaceNameSupportTest, AFailedWriteIsReportedAndNotConfirmed) {
    BuildFile(false);
    const std::string before = Dataset("NAM");
    // While the question is up the name dataset becomes read-only for the program.
    Ui().Answer('Y', [] {
        const std::string path = DatasetPath(1);
        CloseChannel(kNameChannel);
        OpenChannel(kNameChannel, path, OpenMode::BinaryRead);
    });
    Ui().AnswerEnter();

    AllowLongPlaceNames();

    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{kQuestion, "XXXXM030"}));
    EXPECT_EQ(state().MessageVars.FILENAME, "TEST.NAM");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_EQ(Dataset("NAM"), before);
}

}  // namespace
}  // namespace jqv
