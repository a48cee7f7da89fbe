// The loaders of the init data file, the system tables and the message groups close every file
// through the family file's close: the headers changed since the open are stamped and written,
// and the family file counts as closed, so the editing windows open it again.

#include <gtest/gtest.h>

#include <functional>

#include "core/FamilySetups.h"
#include "core/InitDataFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "platform/Channels.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

class LoadersCloseFamilyFileTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        // As start-up does: closing every file goes through the store's close.
        InstallFamilyFileCloser([] { CloseFamilyFile(); });
    }
    void TearDown() override {
        InstallFamilyFileCloser({});
        StoreTestEnvironment::TearDown();
    }
};

TEST_F(LoadersCloseFamilyFileTest, ALoaderStampsTheChangedHeadersAndLeavesTheFileClosed) {
    const struct Case {
        const char* what;
        std::function<void()> load;
    } cases[] = {
        {"init data section", [] { OpenInitSection("FILES"); }},
        {"init code section", [] { ReadMessageGroupsSection(); }},
        {"system table",
         [] {
             std::int16_t index = 0;
             FreeSystemTable("EVENTS");
             LoadSystemTable("EVENTS", index, 0);
         }},
        {"message group",
         [] {
             FreeMessageGroup("GDCM");
             LoadMessageGroup("GDCM");
         }},
        {"program context", [] { StartProgramContext("JQVGDCM"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixClock(ClockReading{2001, 2, 3, 4, 5, 0});
        Build({.Persons = {{.Surname = "SMITH", .GivenNames = "John"}}});
        FixClock(kToday);
        Open(FamilyFileMode::Write);
        ASSERT_TRUE(ReadPersonRecord(1));
        WritePersonRecord();
        ASSERT_EQ(state().LastStatus, -1);

        c.load();

        EXPECT_EQ(state().FamilyFileOpen, 0);
        EXPECT_EQ(Int16At("NAM", 1), kLongPlaceNamesBit) << "the change mark is cleared";
        EXPECT_EQ(Int16At("NAM", 11), 2026) << "the last update is today";
        EXPECT_EQ(Int16At("NAM", 13), 615);
        EXPECT_EQ(Int16At("NAM", 21), 1) << "the any-changes counter reached the disk";
        // The next open finds the file closed properly.
        Ui().Clear();
        Open(FamilyFileMode::Write);
        EXPECT_TRUE(Ui().Shown().empty());
        CloseFamilyFile();
    }
}

}  // namespace
}  // namespace jqv
