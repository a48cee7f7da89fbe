// The one place that registers every subsystem's windows: after it, the windows the main
// window's close unloads are known with their bits in OpenFormFlags.

#include "app/forms/ProgramWindows.h"

#include <gtest/gtest.h>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class ProgramWindowsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        ClearRegistry();
    }
    void TearDown() override {
        ClearRegistry();
        TestEnvironment::TearDown();
    }
};

TEST_F(ProgramWindowsTest, RegistersTheWindowsOfEverySubsystem) {
    ASSERT_EQ(FindWindow("frmJQVWMsg"), nullptr);
    RegisterProgramWindows();
    // The GEDCOM program runs through the utility program dialog.
    EXPECT_NE(FindProgram("GDCM"), nullptr);
    // The report index program runs from its own window.
    EXPECT_NE(FindProgram("RPIX"), nullptr);
    const struct Case {
        const char* name;
        FormFlag flag;
    } cases[] = {
        {"frmJQVWMsg", forms::Msg},   {"frmJQVWList", forms::List}, {"frmJQVWRelW", forms::RelW},
        {"frmJQVWRCLC", forms::RCLC}, {"frmJQVWINDX", forms::INDX}, {"frmJQVWDCLC", forms::DCLC},
        {"frmJQVWUPDT", forms::UPDT}, {"frmJQVWPare", forms::Pare}, {"frmJQVWRPgm", forms::RPgm},
        {"frmJQVWUPgm", forms::UPgm}, {"frmJQVWRPIX", forms::RPIX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowEntry* entry = FindWindow(c.name);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->Flag.has_value());
        EXPECT_EQ(entry->Flag->Word, c.flag.Word);
        EXPECT_EQ(entry->Flag->Bit, c.flag.Bit);
        EXPECT_TRUE(entry->Unload);
    }
    // The message window unloads through the installed user interface.
    Ui().ShowNotice({"", "Working...", false});
    ASSERT_TRUE(Ui().MessageWindowOpen());
    EXPECT_TRUE(FindWindow("frmJQVWMsg")->Unload());
    EXPECT_FALSE(Ui().MessageWindowOpen());
}

}  // namespace
}  // namespace jqv
