#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>

#include "core/SharedState.h"
#include "platform/Settings.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class StartupTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        for (const char* name : {"JQVCONFG", "JQVFILES", "JQVPRINT", "JQVLANG", "JQVDATE"})
            ::unsetenv(name);
    }
    // The definition files the build compiled, in the test folder.
    void CopyRuntimeFiles() {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(testing::RuntimeFolder())) {
            if (entry.is_regular_file() && entry.path().extension() != "" &&
                entry.path().filename() != "jqvwin")
                fs::copy_file(entry.path(), Folder() / entry.path().filename());
        }
    }
    bool Run(int familyFileValid = 0) {
        return Main([this, familyFileValid] {
            windowShown = true;
            state().ProgramContext.FamilyFileValid = static_cast<std::int16_t>(familyFileValid);
        });
    }
    bool windowShown = false;
};

TEST_F(StartupTest, WithoutTheInitDataFileStartupEndsAtStageFive) {
    EXPECT_FALSE(Run());
    ASSERT_EQ(Ui().MessageBoxes().size(), 1u);
    EXPECT_EQ(Ui().MessageBoxes()[0], "Error Code= 53, Line= 5");
    EXPECT_FALSE(windowShown);
}

TEST_F(StartupTest, LoadsEverythingAndOffersHelpWhenTheFamilyFileIsNotUsable) {
    CopyRuntimeFiles();
    Ui().Answer('Y');
    EXPECT_TRUE(Run(0));
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(Ui().MessageBoxes().empty());
    EXPECT_TRUE(Ui().WasShown("Would you like some help Getting Started?  (Y/N)"));
    ASSERT_EQ(Ui().OpenedDocuments().size(), 1u);
    EXPECT_NE(Ui().OpenedDocuments()[0].find("JQVWIN-Help\\Startup.html"), std::string::npos);

    const SharedState& s = state();
    EXPECT_EQ(s.ProgramContext.CurrentProgramName, "JQVINIT");
    EXPECT_EQ(s.ProgramContext.LoadAllDefinitions, -1);
    EXPECT_EQ(s.Messages.AllDefinitionsLoaded, -1);
    EXPECT_EQ(s.SingleKeyTable[1], "Y");
    EXPECT_EQ(s.Setups.FileNameTable[11].size(), 12u);
    EXPECT_EQ(s.CharWidthSample.size(), 224u);
    EXPECT_EQ(s.LineHeightSample, "x\rx\rx\rx\rx\rx\rx\rx\rx\rx");
}

TEST_F(StartupTest, TheHelpOfferOpensNothingWithoutTheYesKey) {
    CopyRuntimeFiles();
    for (int key : {int('N'), 27, 13}) {
        SCOPED_TRACE(key);
        ResetState();
        Ui().Clear();
        Ui().Answer(key);
        EXPECT_TRUE(Run(0));
        EXPECT_TRUE(Ui().OpenedDocuments().empty());
    }
}

TEST_F(StartupTest, WithoutABrowserTheHelpOfferSaysWhereThePageIs) {
    CopyRuntimeFiles();
    const struct Case {
        const char* setting;  // the configured web address, or nullptr for the local page
        std::string told;     // what the message names
    } cases[] = {
        {nullptr, (std::filesystem::current_path() / "JQVWIN-Help" / "Startup.html").string()},
        {"https://example.org/start", "https://example.org/start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        ResetState();
        Ui().Clear();
        if (c.setting != nullptr) SaveSetting("Help", "GettingStarted", c.setting);
        Ui().FailOpenDocument();
        Ui().Answer('Y');    // help getting started
        Ui().AnswerEnter();  // where the page is
        EXPECT_TRUE(Run(0));
        EXPECT_EQ(Ui().OpenedDocuments().size(), 1u);
        ASSERT_TRUE(Ui().WasShown("XXXXM086"));
        EXPECT_NE(Ui().Shown().back().text.find(c.told), std::string::npos)
            << Ui().Shown().back().text;
        EXPECT_EQ(Ui().Shown().back().text.find('\\'), std::string::npos) << "a desktop path";
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

TEST_F(StartupTest, AUsableFamilyFileSuppressesTheHelpOffer) {
    CopyRuntimeFiles();
    EXPECT_TRUE(Run(-1));
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(StartupTest, AWebAddressForHelpComesOnlyFromTheSettingsAsHttp) {
    state().StartupDirectory = "C:\\JQV\\";
    EXPECT_EQ(GettingStartedAddress(), "C:\\JQV\\JQVWIN-Help\\Startup.html");
    SaveSetting("Help", "GettingStarted", "file:///etc/passwd");
    EXPECT_EQ(GettingStartedAddress(), "C:\\JQV\\JQVWIN-Help\\Startup.html");
    SaveSetting("Help", "GettingStarted", "https://example.org/start");
    EXPECT_EQ(GettingStartedAddress(), "https://example.org/start");
}

TEST_F(StartupTest, AShortFilesSectionEndsStartupAtStageTwenty) {
    CopyRuntimeFiles();
    WriteFile("JQVWINIT.DAT", "1\r\nFILES,12\r\n0,A,F,X.NAM\r\n");
    EXPECT_FALSE(Run());
    ASSERT_EQ(Ui().MessageBoxes().size(), 1u);
    EXPECT_EQ(Ui().MessageBoxes()[0], "Error Code= 62, Line= 20");
}

TEST_F(StartupTest, FailedMessageGroupsEndStartupWithCodeThree) {
    CopyRuntimeFiles();
    WriteFile("JQVMSGS.MDF", "MDF");
    for (int k = 0; k < 3; ++k)
        Ui().AnswerEsc();
    EXPECT_FALSE(Run());
    ASSERT_FALSE(Ui().MessageBoxes().empty());
    EXPECT_EQ(Ui().MessageBoxes().back(), "Error Code= 3, Line= 25");
    while (!Ui().AllAnswersUsed())
        Ui().Clear();
}

}  // namespace
}  // namespace jqv
