// Opening the relationship work file: a sound file, the kind taken from the last header, the
// failure table (missing file, a refused replacement, an unfinished file, another family file's
// stamp, a damaged header, a file error) and what quiet hides and what it does not.

#include "relations/RelationshipWorkFile.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "relations/RelationshipWorkState.h"
#include "relations/WorkFileFixtures.h"
#include "store/StoreState.h"
#include "support/ModeWordOutput.h"

namespace jqv {
namespace {

using testing::BuildChoices;
using Codes = std::vector<std::string>;

const ModeWord<WorkFileMode> kReadModes[] = {WorkFileMode::Read, WorkFileMode::Write,
                                             Quietly(WorkFileMode::Read)};

class RelationshipWorkFileTest : public testing::WorkFileTest {
protected:
    void SetUp() override {
        WorkFileTest::SetUp();
        BuildFamily(testing::Pedigree(2));
    }
    // Opens with the mode; the kind as the open settled it.
    std::int16_t OpenAs(ModeWord<WorkFileMode> mode, std::int16_t kind) {
        OpenRelationshipWorkFile(mode, kind);
        return kind;
    }
    void PatchByte(std::int16_t kind, std::size_t at, char value) {
        std::string file = WorkFileBytes(kind);
        file[at] = value;
        WriteWorkFile(kind, file);
    }
};

TEST_F(RelationshipWorkFileTest, ASoundFileOpensWithItsHeaderAndBaseRecord) {
    BuildWorkFile(1, 2, BuildChoices{});
    RelationshipWork().WorkHeader = RelWorkHeader{};
    for (const ModeWord<WorkFileMode> mode : kReadModes) {
        EXPECT_EQ(OpenAs(mode, 1), 1);
        EXPECT_EQ(state().LastStatus, -1) << mode;
        EXPECT_TRUE(ChannelOpen(kWorkFileChannel)) << mode;
        const RelationshipWorkState& work = RelationshipWork();
        EXPECT_EQ(work.WorkHeader, DecodeRelWorkHeader(WorkFileBytes(1))) << mode;
        EXPECT_EQ(work.CurrentAncestorRecord.PersonId, 2) << mode;
        EXPECT_EQ(state().MessageVars.FILENAME, "ANCESTOR.WRK") << mode;
        EXPECT_EQ(state().MessageVars.MVAR, ".WRK") << mode;
    }
    EXPECT_TRUE(Ui().Shown().empty());
}

// The report index program's report dialog has no work file button: its message names the
// report index window's Create button instead; every other program the report dialog's button.
TEST_F(RelationshipWorkFileTest, AMissingFileNamesTheWayThatBuildsItOnThePathTheRunCameBy) {
    const std::pair<const char*, const char*> programs[] = {
        {"JQVRPIX", "XXXXM006"}, {"JQVRELR", "XXXXM003"}, {"JQVGDCM", "XXXXM003"}};
    for (const auto& [program, code] : programs) {
        Ui().Clear();
        Ui().AnswerEnter();
        state().ProgramContext.CurrentProgramName = program;
        OpenAs(WorkFileMode::Read, 3);
        EXPECT_EQ(Ui().ShownCodes(), Codes{code}) << program;
    }
}

TEST_F(RelationshipWorkFileTest, KindZeroTakesTheKindFromTheLastHeaderAndOthersBecomeRelatives) {
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    struct Case {
        std::int16_t kind;
        std::uint8_t generation, depth;
        std::int16_t settled;
    } const cases[] = {{0, 0, 0, 3}, {0, 2, 0, 1}, {0, 0, 4, 2}, {0, 1, 1, 3},
                       {2, 1, 1, 2}, {4, 0, 0, 3}, {-1, 0, 0, 3}};
    for (const Case& c : cases) {
        header.HighestGeneration = c.generation;
        header.HighestDepth = c.depth;
        Ui().Clear();
        Ui().AnswerEnter();  // the missing file
        EXPECT_EQ(OpenAs(WorkFileMode::Read, c.kind), c.settled) << c.kind;
        EXPECT_EQ(state().MessageVars.FILENAME, WorkFileName(c.settled)) << c.kind;
    }
}

TEST_F(RelationshipWorkFileTest, AMissingFileIsReportedByItsKindUnlessQuiet) {
    const std::pair<std::int16_t, const char*> kinds[] = {
        {1, "Ancestor"}, {2, "Descendant"}, {3, "Relative"}};
    for (const auto& [kind, word] : kinds) {
        Ui().Clear();
        Ui().AnswerEnter();
        OpenAs(WorkFileMode::Read, kind);
        EXPECT_EQ(state().LastStatus, 0);
        // Not a bare error number: the file not built yet, and what builds it.
        EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM003"});
        EXPECT_EQ(state().MessageVars.MVAR, word);
        EXPECT_EQ(state().MessageVars.FILENAME, WorkFileName(kind));
    }

    Ui().Clear();
    OpenAs(Quietly(WorkFileMode::Write), 3);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_FALSE(std::filesystem::exists(Folder() / "RELATIVE.WRK"));
}

TEST_F(RelationshipWorkFileTest, NewAsksBeforeReplacingEvenWhenQuiet) {
    BuildWorkFile(1, 1, BuildChoices{});
    const std::string before = WorkFileBytes(1);
    for (const ModeWord<WorkFileMode> mode :
         {ModeWord(WorkFileMode::New), Quietly(WorkFileMode::New)}) {
        Ui().Clear();
        Ui().Answer('N');
        OpenAs(mode, 1);
        EXPECT_EQ(state().LastStatus, 0) << mode;
        EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM002"}) << mode;
        EXPECT_EQ(WorkFileBytes(1), before) << mode;
    }
    Ui().Clear();
    Ui().Answer('Y');
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.AncestorMaxGL = 7;
    header.Options = 0x41;
    OpenAs(Quietly(WorkFileMode::New), 1);
    ASSERT_EQ(state().LastStatus, -1);
    CloseAllChannels();
    const RelWorkHeader written = DecodeRelWorkHeader(WorkFileBytes(1));
    EXPECT_EQ(WorkFileBytes(1).size(), 34u);
    EXPECT_EQ(written.Status, 255);
    EXPECT_EQ(written.Stamp, Store().NameHeader.Created);
    EXPECT_EQ(written.CreatedYear, 2026);
    EXPECT_EQ(written.CreatedMonthDay, 615);
    EXPECT_EQ(written.AncestorMaxGL, 7);
    EXPECT_EQ(written.Options, 0x41);
}

TEST_F(RelationshipWorkFileTest, AnUnfinishedDamagedOrForeignFileIsRefused) {
    BuildWorkFile(2, 1, BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 5});
    const std::string sound = WorkFileBytes(2);
    struct Case {
        const char* what;
        std::size_t at;
        char value;
        const char* code;
    } const cases[] = {
        {"status 255: a build that stopped", 2, '\xff', "XXXXM033"},
        {"another tag", 0, 'X', "XXXXM033"},
        {"another kind", 1, 4, "XXXXM033"},
        {"a depth beyond the largest max GL", 19, '\xc8', "XXXXM033"},
        {"a negative person count", 29, '\x80', "XXXXM033"},
        {"another family file's stamp", 8, 31, "XXXXM034"},
    };
    for (const Case& c : cases) {
        std::string file = sound;
        file[c.at] = c.value;
        for (const ModeWord<WorkFileMode> mode : kReadModes) {
            WriteWorkFile(2, file);
            Ui().Clear();
            const bool quiet = mode.Quiet;
            if (!quiet) Ui().Answer('Y');  // even a yes does not take the file
            OpenAs(mode, 2);
            EXPECT_EQ(state().LastStatus, 0) << c.what << " " << mode;
            EXPECT_EQ(Ui().ShownCodes(), quiet ? Codes{} : Codes{c.code}) << c.what << " " << mode;
            EXPECT_FALSE(ChannelOpen(kWorkFileChannel)) << c.what;
        }
    }
}

// A file opened as a kind its records do not fit is refused as a wrong file: descendant
// records in an ancestor file, ancestor generations in a descendant file. A relatives file may
// hold either.
TEST_F(RelationshipWorkFileTest, AFileWhoseRecordsDoNotFitTheKindIsRefused) {
    // Person 2's descendants (person 1) and person 1's ancestors (2 and 3).
    BuildWorkFile(2, 2, BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 5});
    BuildWorkFile(1, 1, BuildChoices{});
    const std::string descendants = WorkFileBytes(2);
    const std::string ancestors = WorkFileBytes(1);
    ASSERT_NE(DecodeRelWorkHeader(descendants).HighestDepth, 0);
    ASSERT_NE(DecodeRelWorkHeader(ancestors).HighestGeneration, 0);
    const struct {
        const char* what;
        std::int16_t kind;
        const std::string& bytes;
        bool taken;
    } cases[] = {
        {"descendants as ancestors", 1, descendants, false},
        {"ancestors as descendants", 2, ancestors, false},
        {"descendants as relatives", 3, descendants, true},
        {"ancestors as relatives", 3, ancestors, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWorkFile(c.kind, c.bytes);
        Ui().Clear();
        if (!c.taken) Ui().Answer('Y');
        OpenAs(WorkFileMode::Read, c.kind);
        EXPECT_EQ(state().LastStatus, c.taken ? -1 : 0);
        EXPECT_EQ(Ui().ShownCodes(), c.taken ? Codes{} : Codes{"XXXXM033"});
        EXPECT_EQ(ChannelOpen(kWorkFileChannel), c.taken);
        CloseAllChannels();
    }
}

TEST_F(RelationshipWorkFileTest, AFileErrorIsReportedEvenWhenQuiet) {
    WriteWorkFile(1, "W\x03\x03");
    Ui().AnswerEnter();
    OpenAs(Quietly(WorkFileMode::Read), 1);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM030"});
    EXPECT_EQ(state().MessageVars.NVAR[1], 62);
    EXPECT_FALSE(ChannelOpen(kWorkFileChannel));
}

TEST_F(RelationshipWorkFileTest, AnUnknownModeFailsWithoutAMessage) {
    BuildWorkFile(1, 1, BuildChoices{});
    OpenAs(static_cast<WorkFileMode>(-1), 1);  // a value that is no mode
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

}  // namespace
}  // namespace jqv
