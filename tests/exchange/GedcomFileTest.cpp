// The transfer file: choosing, replacing and re-reading it, and the volumes of a file on drive A
// written onto full disks and read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomLineWriter.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomTestEnvironment.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "support/FileSizeLimit.h"

namespace jqv {
namespace {

using testing::FileSizeLimit;

using GedcomFileTest = testing::GedcomTestEnvironment;

// Volume 0 is the chosen path itself and volume n takes the two-digit extension n - 1, so volume 3
// ends in .G02. The last possible extension is .G99 at volume 100; volume 101 gives an empty path.
// Only a dot in the file name counts as the start of an extension: in C:\MY.DIR\FILE the
// directory's dot stays and .G00 is appended.
TEST_F(GedcomFileTest, VolumesReplaceOnlyTheExtensionOfTheFileName) {
    struct Case {
        const char* first;
        int volume;
        const char* path;
    };
    for (const Case& c : std::vector<Case>{{"A:\\NAME.GED", 0, "A:\\NAME.GED"},
                                           {"A:\\NAME.GED", 1, "A:\\NAME.G00"},
                                           {"A:\\NAME.GED", 2, "A:\\NAME.G01"},
                                           {"A:\\NAME.GED", 100, "A:\\NAME.G99"},
                                           {"A:\\NAME.GED", 101, ""},
                                           {"x.txt", 1, "x.G00"},
                                           {"C:\\MY.DIR\\FILE", 1, "C:\\MY.DIR\\FILE.G00"},
                                           {"C:\\MY.DIR\\F.ged", 3, "C:\\MY.DIR\\F.G02"},
                                           {"B:F", 1, "B:F.G00"}})
        EXPECT_EQ(GedcomVolumePath(c.first, c.volume), c.path) << c.first << " " << c.volume;
    // The drive letter counts in either case, but only with its colon: A.GED starts with an A and
    // is still an ordinary file name.
    EXPECT_TRUE(IsRemovableGedcomPath("a:\\X.GED"));
    EXPECT_TRUE(IsRemovableGedcomPath("B:X.GED"));
    EXPECT_FALSE(IsRemovableGedcomPath("C:\\X.GED"));
    EXPECT_FALSE(IsRemovableGedcomPath("A.GED"));
}

TEST_F(GedcomFileTest, ReadOpensTheChosenFileAndAQuietReadReopensItExactly) {
    std::filesystem::create_directories(Folder() / "MY.DIR");
    WriteFile("MY.DIR/x.txt", "0 HEAD\r\n0 TRLR\r\n");
    Choose("MY.DIR\\x.txt");
    OpenGedcomFile(TransferFileMode::Read);
    // This is a reference to the live module state, so the checks after the second open see its
    // new values without fetching it again.
    const GedcomModuleState& g = Gedcom();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(g.GedcomEndFlag, 0);
    EXPECT_EQ(g.GedcomFilePath, "MY.DIR\\x.txt");
    EXPECT_EQ(g.GedcomVolume, 0);
    EXPECT_EQ(ReadToEnd().size(), 2u);

    OpenGedcomFile(Quietly(TransferFileMode::Read));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(g.GedcomFilePath, "MY.DIR\\x.txt");
    // The first pass left the count at 2; reopening has to start it again from 0.
    EXPECT_EQ(g.GedcomLineCount, 0);
    EXPECT_EQ(ReadToEnd(), (std::vector<std::string>{"0 HEAD", "0 TRLR"}));
    // The count covers both opens, so the quiet one took the remembered path and showed no dialog.
    EXPECT_EQ(DialogsShown(), 1);
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(GedcomFileTest, ACancelledDialogOrAMissingFileFails) {
    // A path from an earlier transfer must survive a cancelled dialog. Failure shows as LastStatus
    // 0 together with end flag -1, so a loop that tests only the flag stops too.
    Gedcom().GedcomFilePath = "KEPT.GED";
    Choose("");
    OpenGedcomFile(TransferFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Gedcom().GedcomEndFlag, -1);
    EXPECT_EQ(Gedcom().GedcomFilePath, "KEPT.GED");

    Choose("NONE.GED");
    Ui().AnswerEnter();
    OpenGedcomFile(TransferFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM030"});
    // The cancelled dialog and the one for NONE.GED make two; offering the choice again would have
    // made three.
    EXPECT_EQ(DialogsShown(), 2) << "an error on a fixed drive is not tried again";

    Ui().Clear();
    // A quiet open starts from the first volume's path, not from GedcomFilePath, which may name a
    // later volume.
    Gedcom().GedcomFirstVolumePath = "NONE.GED";
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty()) << "a quiet open on a fixed drive shows no error";
}

TEST_F(GedcomFileTest, AnEmptyFileIsReportedAndTheChoiceOfferedAgain) {
    // The file has bytes but no content: a UTF-8 byte order mark, an empty line and a line of
    // blanks still count as empty.
    WriteFile("EMPTY.GED", "\xEF\xBB\xBF\r\n   \r\n");
    WriteFile("GOOD.GED", "0 HEAD\r\n");
    Choose("EMPTY.GED");
    Choose("GOOD.GED");
    Ui().AnswerEnter();
    OpenGedcomFile(TransferFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Gedcom().GedcomFilePath, "GOOD.GED");
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"GDCMM041"});

    // Quietly nothing can change before another try: the open fails at once.
    Ui().Clear();
    Ui().AnswerEnter();
    Gedcom().GedcomFirstVolumePath = "EMPTY.GED";
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"GDCMM041"});
}

TEST_F(GedcomFileTest, AnExistingFileIsReplacedOnlyAfterYes) {
    WriteFile("OLD.GED", "old");
    // Both elements must be int for the braced list to have one type, hence the conversion of 'N'.
    for (int key : {int{'N'}, 13}) {  // Enter takes the default answer, no
        Choose("OLD.GED");
        Ui().Answer(key);
        OpenGedcomFile(TransferFileMode::Write);
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(ReadFile("OLD.GED"), "old");
    }
    Choose("OLD.GED");
    Ui().Answer('Y');
    OpenGedcomFile(TransferFileMode::Write);
    ASSERT_EQ(state().LastStatus, -1);
    CloseChannel(kGedcomChannel);
    // Opening for writing has already emptied the file: no line was written, yet the old text is
    // gone.
    EXPECT_EQ(ReadFile("OLD.GED"), "");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"GDCMM055", "GDCMM055", "GDCMM055"}));
}

class VolumesTest : public testing::GedcomTestEnvironment {
protected:
    void SetUp() override {
        // The base set-up comes first because the drive mapping and the tag column are placed in
        // the environment it prepares.
        GedcomTestEnvironment::SetUp();
        floppy_ = MapDriveA();
        LoadColumn(1, GedcomTagUse::Export);
    }
    // One folder stands for every disk put into drive A, so all volumes lie side by side and
    // changing disks is only a matter of answered prompts.
    std::string OnDisk(const std::string& name) const { return ReadFile("floppy/" + name); }
    std::filesystem::path floppy_;
};

// Line n as the writer writes it: 26 bytes with its line end.
std::string NoteLine(int n) {
    // The length holds for a one-digit n: 12 characters before it, 1 digit, 11 after it and 2 for
    // the line end. A two-digit n would need 27 bytes and shift the sums of the full-disk test.
    return "1 NOTE line " + Decimal(n) + " abcdefghij";
}

TEST_F(VolumesTest, AFullDiskContinuesOnTheNextVolumeAndTheVolumesReadAsOneFile) {
    Choose("A:\\NAME.GED");
    for (int i = 0; i < 5; ++i)
        Ui().AnswerEnter();  // 043, then 042 and 043 twice
    {
        // Two lines take 52 of the 60 bytes, so the third does not fit and must go whole onto the
        // next volume. Six lines therefore fill three volumes. The limit lasts as long as this
        // object, so the channel is closed inside the block and the reading below runs without it.
        const FileSizeLimit disk(60);  // two lines of 25 bytes fit on each disk
        OpenGedcomFile(TransferFileMode::Write);
        ASSERT_EQ(state().LastStatus, -1);
        Gedcom().GedcomLevel = 1;
        for (int n = 1; n <= 6; ++n) {
            WriteGedcomLine(GedcomSlot("N000"), "", "line " + Decimal(n) + " abcdefghij");
            // A change of disk happens inside the write call, and the caller still sees success.
            ASSERT_EQ(state().LastStatus, -1) << n;
        }
        CloseChannel(kGedcomChannel);
    }
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"GDCMM043", "GDCMM042", "GDCMM043",
                                                           "GDCMM042", "GDCMM043"}));
    const GedcomModuleState& g = Gedcom();
    // Volumes count from 0, so 2 is the third file, whose extension is G01. The line count, in
    // contrast, runs on across all volumes.
    EXPECT_EQ(g.GedcomVolume, 2);
    EXPECT_EQ(g.GedcomFilePath, "A:\\NAME.G01");
    EXPECT_EQ(g.GedcomLineCount, 6);
    EXPECT_EQ(g.GedcomEndFlag, 0);
    EXPECT_EQ(OnDisk("NAME.GED"), NoteLine(1) + "\r\n" + NoteLine(2) + "\r\n");
    EXPECT_EQ(OnDisk("NAME.G00"), NoteLine(3) + "\r\n" + NoteLine(4) + "\r\n");
    EXPECT_EQ(OnDisk("NAME.G01"), NoteLine(5) + "\r\n" + NoteLine(6) + "\r\n");
    // The second disk was full after four lines. The last two lines met no full disk, so the panel
    // still shows 4 although the final count is 6.
    EXPECT_EQ(Panel().at(13), "4") << "the totals are shown at each full disk";

    // Reading: the first disk, then after each volume whether another follows and its disk.
    Ui().Clear();
    Choose("A:\\NAME.GED");
    Ui().AnswerEnter();
    for (int volume = 1; volume <= 2; ++volume) {
        Ui().Answer('Y');
        Ui().AnswerEnter();
    }
    // The answer no after the third volume is what ends the file; until then the end of a volume
    // only leads to the question whether another follows.
    Ui().Answer('N');
    OpenGedcomFile(TransferFileMode::Read);
    ASSERT_EQ(state().LastStatus, -1);
    const std::vector<std::string> lines = ReadToEnd();
    EXPECT_EQ(lines, (std::vector<std::string>{NoteLine(1), NoteLine(2), NoteLine(3), NoteLine(4),
                                               NoteLine(5), NoteLine(6)}));
    EXPECT_EQ(g.GedcomLineCount, 6);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"GDCMM045", "GDCMM044", "GDCMM046",
                                                           "GDCMM044", "GDCMM046", "GDCMM044"}));

    // A further pass starts again with the first disk.
    Ui().Clear();
    // Reading stopped on the third volume, so even a quiet open has to ask for the first disk, and
    // this Enter answers it.
    Ui().AnswerEnter();
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(g.GedcomFilePath, "A:\\NAME.GED");
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"GDCMM045"});
    ReadGedcomLine();
    EXPECT_EQ(g.GedcomLineText, NoteLine(1));
}

TEST_F(VolumesTest, AQuietReReadOfTheOnlyVolumeAsksForNoDisk) {
    WriteFile("floppy/ONE.GED", "0 HEAD\r\n0 TRLR\r\n");
    Choose("A:\\ONE.GED");
    Ui().AnswerEnter();
    Ui().Answer('N');
    OpenGedcomFile(TransferFileMode::Read);
    EXPECT_EQ(ReadToEnd().size(), 2u);
    Ui().Clear();
    // The only volume read is also the first, so its disk is still in the drive. No answer is
    // prepared because no prompt may appear.
    OpenGedcomFile(Quietly(TransferFileMode::Read));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(VolumesTest, EscAtADiskPromptOrAMissingNextVolumeEndsTheFile) {
    Choose("A:\\NAME.GED");
    Ui().AnswerEsc();
    OpenGedcomFile(TransferFileMode::Write);
    EXPECT_EQ(state().LastStatus, 0);
    // The disk prompt comes before the file is created, so Esc leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(floppy_ / "NAME.GED"));

    WriteFile("floppy/NAME.GED", "0 HEAD\r\n");
    Choose("A:\\NAME.GED");
    Ui().Clear();
    Ui().AnswerEnter();  // GDCMM045
    Ui().Answer('Y');    // GDCMM044
    Ui().AnswerEnter();  // GDCMM046
    Ui().AnswerEsc();    // XXXXM030: NAME.G00 is not there
    OpenGedcomFile(TransferFileMode::Read);
    // The file's only line is delivered, and by the end of this call the search for a next volume
    // has failed as well. Success for the line and the end flag therefore appear together, and a
    // caller must use the line before acting on the flag.
    ReadGedcomLine();
    EXPECT_EQ(state().LastStatus, -1) << "the line itself was read";
    EXPECT_EQ(Gedcom().GedcomEndFlag, -1);
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"GDCMM045", "GDCMM044", "GDCMM046", "XXXXM030"}));
}

}  // namespace
}  // namespace jqv
