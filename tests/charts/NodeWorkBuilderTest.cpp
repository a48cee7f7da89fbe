// The node work file builder on the chart family file: descendant, ancestor and family path
// files dumped record by record against a hand-checked text, the realign offer, the messages
// that stop a build, and the window's base id after a family path.

#include "charts/NodeWorkBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartFixture.h"
#include "charts/NodeWorkRecords.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"
#include "store/StoreState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

using Chart = NodeChartType;

// Builds node files from the chart family file with scripted answers and compares the codes shown
// and the file left behind. A builder call may ask to realign or to replace an existing file, so
// each test has to control which file is there beforehand and queue its keys in the order of the
// questions.
class NodeWorkBuilderTest : public testing::ChartTest {
protected:
    // Builds into a fresh file, answering Enter to each question; returns the codes shown.
    std::string BuildFresh(NodeBuildChoices& choices, int questions) {
        // With no old file there is neither a realign offer nor a replace question, so the number
        // of questions depends on the build alone.
        std::filesystem::remove(std::filesystem::path(testing::kNodeFileName));
        Ui().Clear();
        for (int i = 0; i < questions; ++i)
            Ui().AnswerEnter();
        BuildNodeWorkFile(choices);
        // An answer left over means that the build asked fewer questions than the caller stated.
        EXPECT_TRUE(Ui().AllAnswersUsed());
        // Each code gets a leading space, so a build without messages adds nothing after the word
        // "shown" in the dump.
        std::string codes;
        for (const std::string& code : Ui().ShownCodes())
            codes += " " + code;
        return codes;
    }
    NodeFileHeader Header() const { return DecodeNodeFileHeader(NodeFileBytes()); }
};

TEST_F(NodeWorkBuilderTest, TheChartFamilyFileGivesTheFilesLaidOutByHand) {
    struct Case {
        const char* what;
        NodeBuildChoices choices;
        std::int16_t lines = 1;
        std::int16_t adoptions = 0;
        int questions = 0;
    };
    // The values after the choices are lines, adoptions and questions, in that order. The family
    // path cases expect one question even where the two persons are no kin; the other cases expect
    // none.
    const Case cases[] = {
        {"descendants of Adam, between",
         {.ChartType = Chart::Descendant, .BaseId = 1, .Alignment = kAlignBetween}},
        {"descendants of Adam, max GL 1",
         {.ChartType = Chart::Descendant, .BaseId = 1, .MaxGL = 1, .Alignment = kAlignFirst}},
        {"descendants of Adam through males, links not by blood followed",
         {.ChartType = Chart::Descendant, .BaseId = 1, .Alignment = kAlignLast},
         2,
         1},
        {"ancestors of Jon, between",
         {.ChartType = Chart::Ancestor, .BaseId = 10, .Alignment = kAlignBetween}},
        {"ancestors of Jon through males, over the mother",
         {.ChartType = Chart::Ancestor, .BaseId = 10, .Alignment = kAlignLast},
         2},
        {"ancestors of Kim, links not by blood left out",
         {.ChartType = Chart::Ancestor, .BaseId = 11, .Alignment = kAlignFirst}},
        {"ancestors of Kim, links not by blood followed",
         {.ChartType = Chart::Ancestor, .BaseId = 11, .Alignment = kAlignFirst},
         1,
         1},
        {"family path from Jon to Max, with siblings",
         {.ChartType = Chart::FamilyPath, .BaseId = 10, .Id2 = 13, .Alignment = kAlignFirst},
         1,
         0,
         1},
        {"family path from Jon to Max, without siblings",
         {.ChartType = Chart::FamilyPath,
          .BaseId = 10,
          .Id2 = 13,
          .Alignment = kAlignBetween,
          .Siblings = false},
         1,
         0,
         1},
        {"family path from Jon to his grandfather Ben, without siblings",
         {.ChartType = Chart::FamilyPath,
          .BaseId = 10,
          .Id2 = 3,
          .Alignment = kAlignBetween,
          .Siblings = false},
         1,
         0,
         1},
        {"family path from Jon to Ned, who is no kin",
         {.ChartType = Chart::FamilyPath, .BaseId = 10, .Id2 = 14, .Alignment = kAlignBetween},
         1,
         0,
         1},
    };
    std::string dump;
    for (const Case& c : cases) {
        // Options keep their values from one case to the next, so all three are set each time, for
        // both chart types, whatever the case builds.
        SetOption("AHBX", "ALNS", c.lines);
        SetOption("DHBX", "DLNS", c.lines);
        SetOption("DHBX", "ADOP", c.adoptions);
        // The builder takes its choices by reference and may change them, so it gets a copy of the
        // constant case.
        NodeBuildChoices choices = c.choices;
        dump += std::string("== ") + c.what + "\nshown" + BuildFresh(choices, c.questions) + "\n";
        dump += testing::DumpNodeFile(NodeFileBytes());
        // A finished build must not leave the family file open.
        EXPECT_EQ(state().FamilyFileOpen, 0) << c.what;
    }
    // The dumps go into one text in the order of the cases, so adding or moving a case changes the
    // expected file too.
    testing::ExpectGolden("charts/node_files.txt", dump);
}

TEST_F(NodeWorkBuilderTest, RealigningWithAnotherStateEqualsAFreshBuild) {
    for (const Chart chart : {Chart::Descendant, Chart::Ancestor}) {
        NodeBuildChoices fresh{
            .ChartType = chart,
            .BaseId = chart == Chart::Ancestor ? std::int16_t{10} : std::int16_t{1},
            .Alignment = kAlignLast};
        // This result, built directly with the last alignment, is what realigning must reproduce
        // byte by byte.
        BuildFresh(fresh, 0);
        const std::string expected = NodeFileBytes();

        NodeBuildChoices choices = fresh;
        choices.Alignment = kAlignBetween;
        BuildFresh(choices, 0);
        // The two alignments must give different files, or the final comparison would hold even if
        // nothing were realigned.
        ASSERT_NE(NodeFileBytes(), expected);
        choices.Alignment = kAlignLast;
        Ui().Clear();
        // The key 2 picks realigning. The codes that follow are the offer and then the two
        // messages of the pass, without the replace question XXXXM002, since the file is kept.
        Ui().Answer('2');
        BuildNodeWorkFile(choices);
        EXPECT_EQ(Ui().ShownCodes(),
                  (std::vector<std::string>{"HBOXM004", "HBOXM008", "HBOXM009"}));
        EXPECT_EQ(NodeFileBytes(), expected);
    }
}

TEST_F(NodeWorkBuilderTest, TheRealignOfferRebuildsOrStops) {
    NodeBuildChoices choices{.ChartType = Chart::Descendant, .BaseId = 1};
    BuildFresh(choices, 0);
    const std::string built = NodeFileBytes();
    // A build leaves Changed at 0. The offer depends on that: with kIdChanged set, as further
    // down, it is skipped.
    EXPECT_EQ(choices.Changed, 0);

    Ui().Clear();
    // Esc at the offer must leave the file as it was, even though another alignment was chosen.
    Ui().AnswerEsc();
    choices.Alignment = kAlignBetween;
    BuildNodeWorkFile(choices);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"HBOXM004"});
    EXPECT_EQ(NodeFileBytes(), built);

    // Another answer rebuilds, after the replace question.
    Ui().Clear();
    // The key 1 declines realigning and asks for a rebuild, which replaces the file and so needs
    // the second answer, Y.
    Ui().Answer('1');
    Ui().Answer('Y');
    BuildNodeWorkFile(choices);
    // State 3 is centring in a descendant file, as chosen before the Esc.
    EXPECT_EQ(Header().AlignmentState(), 3);

    // A changed field skips the offer; a file of another type is not offered either.
    for (const Chart chart : {Chart::Descendant, Chart::Ancestor}) {
        NodeBuildChoices other{.ChartType = chart, .BaseId = 1};
        // The order of the two rounds matters. The first rebuilds a descendant file with the id
        // marked as changed; the second then asks for an ancestor file with nothing marked, so
        // only the differing type can suppress the offer. Both go straight to the replace
        // question.
        other.Changed = chart == Chart::Descendant ? kIdChanged : 0;
        Ui().Clear();
        Ui().Answer('Y');
        BuildNodeWorkFile(other);
        EXPECT_FALSE(Ui().WasShown("HBOXM004"));
        EXPECT_TRUE(Ui().WasShown("XXXXM002"));
    }
}

TEST_F(NodeWorkBuilderTest, ASecondFamilyPathBuildStartsFromTheFirstPersonAgain) {
    NodeBuildChoices choices{.ChartType = Chart::FamilyPath, .BaseId = 10, .Id2 = 13};
    choices.Changed = kIdChanged;
    BuildFresh(choices, 1);
    const std::string first = NodeFileBytes();
    // The finished file is based on person 1, the common ancestor, and keeps the first person of
    // the path as Id1.
    EXPECT_EQ(Header().BaseId, 1);
    EXPECT_EQ(Header().Id1, 10);
    // The common ancestor must not leak into the caller's choices. If BaseId came back as 1, the
    // second build would look for a path from 1 to 13 instead of from 10 to 13.
    EXPECT_EQ(choices.BaseId, 10);
    choices.Changed = kIdChanged;
    BuildFresh(choices, 1);
    EXPECT_EQ(NodeFileBytes(), first);
}

TEST_F(NodeWorkBuilderTest, EscAtTheCommonAncestorLeavesAFileThatCannotBeUsed) {
    NodeBuildChoices choices{.ChartType = Chart::FamilyPath, .BaseId = 10, .Id2 = 13};
    std::filesystem::remove(std::filesystem::path(testing::kNodeFileName));
    // BuildFresh answers with Enter, so this test removes the file and queues Esc itself.
    Ui().AnswerEsc();
    BuildNodeWorkFile(choices);
    // The file exists but keeps the status it was created with, and a later open for reading
    // refuses it. The family file must be closed on this way out as well.
    EXPECT_EQ(Header().Status, kNodeFileBeingBuilt);
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(NodeWorkBuilderTest, AStatisticsRefreshFollowsTheBuildAndThePass) {
    int refreshed = 0;
    std::vector<std::int16_t> nodes;
    // The callback records the node count of the shared header at the moment it is called, which
    // shows that the header is already filled in at both calls.
    NodeBuildChoices choices{.ChartType = Chart::Descendant, .BaseId = 1, .RefreshStatistics = [&] {
                                 ++refreshed;
                                 nodes.push_back(NodeWork().NodeHeader.NodeCount);
                             }};
    BuildFresh(choices, 0);
    EXPECT_EQ(refreshed, 2);
    // The count is the same both times because aligning moves nodes but adds none. It leaves out
    // the root, so 8 stands for nine nodes.
    EXPECT_EQ(nodes, (std::vector<std::int16_t>{8, 8}));
}

TEST_F(NodeWorkBuilderTest, ABaseIdOutsideTheFamilyFileStopsTheBuild) {
    // These are zero, the first id after Ned's 14, and a negative id.
    for (const std::int16_t id : {std::int16_t{0}, std::int16_t{15}, std::int16_t{-3}}) {
        NodeBuildChoices choices{.ChartType = Chart::Ancestor, .BaseId = id};
        // The message about the id waits for a key, hence one answer.
        BuildFresh(choices, 1);
        // The file has already been created when the id is refused, so it is left marked as being
        // built.
        EXPECT_EQ(Header().Status, kNodeFileBeingBuilt) << id;
        EXPECT_TRUE(Ui().WasShown("XXXXM050")) << id;
    }
}

TEST_F(NodeWorkBuilderTest, EveryRepeatHasNoChildren) {
    // X (8) is the grandfather of A, B and C, who are grandparents of Z (1): X has three nodes,
    // the third a repeat of the second, which is a repeat itself.
    testing::TestFamilyFile layout;
    // Ids follow the order of this list from 1: Z is 1, F and M are 2 and 3, A to D are 4 to 7, X
    // is 8 and the three wives are 9 to 11.
    for (const char* given : {"Z", "F", "M", "A", "B", "C", "D", "X", "W1", "W2", "W3"})
        layout.Persons.push_back({.Surname = "REP", .GivenNames = given});
    // X is the first spouse in three families, with A, B and C as the children, so he is reached
    // once through each of them. He has no parents himself.
    layout.Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1}},
                       {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2}},
                       {.FirstSpouse = 6, .SecondSpouse = 7, .Children = {3}},
                       {.FirstSpouse = 8, .SecondSpouse = 9, .Children = {4}},
                       {.FirstSpouse = 8, .SecondSpouse = 10, .Children = {5}},
                       {.FirstSpouse = 8, .SecondSpouse = 11, .Children = {6}}};
    Build(layout);
    NodeBuildChoices choices{.ChartType = Chart::Ancestor, .BaseId = 1};
    BuildFresh(choices, 0);
    const std::string bytes = NodeFileBytes();
    const NodeFileHeader h = DecodeNodeFileHeader(bytes);
    std::vector<std::pair<int, NodeRecord>> nodesOfX;
    for (std::int32_t i = 1; i <= h.NodeCount + 1; ++i) {
        // Positions count from 1, so one is taken off for the string offset, and true selects the
        // longer ancestor record.
        const NodeRecord node =
            DecodeNodeRecord(std::string_view(bytes).substr(NodeRecordPosition(h, i) - 1), true);
        if (node.Person == 8) nodesOfX.emplace_back(i, node);
    }
    // The checks below index three entries, so a wrong number has to end the test here.
    ASSERT_EQ(nodesOfX.size(), 3u);
    // Repeats form a chain, each pointing to the node before it. Counting level by level with the
    // first spouse first, X falls on nodes 8, 10 and 12, which gives -8 in the second and -10, not
    // -8, in the third.
    EXPECT_EQ(nodesOfX[1].second.FirstChild, -nodesOfX[0].first);
    EXPECT_EQ(nodesOfX[2].second.FirstChild, -nodesOfX[1].first);
    for (const auto& [number, node] : nodesOfX)
        EXPECT_EQ(node.ChildCount, 0) << number;
}

}  // namespace
}  // namespace jqv
