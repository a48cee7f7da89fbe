// Loading the report definition file: the head with its word tables and common entries, every
// definition at start-up, single setups by code, placeholders, releasing, and the refusal of
// damaged files.

#include <gtest/gtest.h>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportFixtures.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"

namespace jqv {
namespace {

using testing::Chain;
using testing::SampleReportContents;

// Writes report definition files, loads them by INITIAL, ALL or a single report code, and checks
// the shared report state afterwards. A loaded code has a directory entry whose RecordSlot leads
// to its record and whose heads lead to chains in the pools for options, heading lines, texts and
// labels; directory entry 0 holds the common items. A load by code also makes the report current.
// Flags and LastStatus use -1 for yes and 0 for no. LoadAllDefinitions decides whether INITIAL
// reads every definition and whether a release does anything, so tests set it before those calls.
class ReportDefinitionLoadTest : public testing::ReportkitTest {
protected:
    ReportState& R() { return Reports(); }
    // Returns a reference into the directory, not a copy, so take it after the loads whose result
    // it is to show.
    const ReportDirectoryEntry& Entry(const char* code) {
        return R().ReportDirectory[FindReportCode(code)];
    }
    bool Loaded(const char* code) { return Entry(code).Loaded == -1; }
    // Follows the chain from its head and gives texts such as MNGP=4, so one comparison covers the
    // codes, the values and their order.
    std::vector<std::string> OptionCodes(std::int16_t head) {
        std::vector<std::string> codes;
        for (const std::string& entry : Chain(R().OptionStrings, head))
            codes.push_back(OptionEntryCode(entry) + "=" + std::to_string(OptionEntryValue(entry)));
        return codes;
    }
};

TEST_F(ReportDefinitionLoadTest, InitialAtStartUpLoadsEveryDefinitionTheFileHas) {
    Load(SampleReportContents(), "INITIAL");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, -1);
    // Loading everything makes no report current; index 0 is the entry of the common items.
    EXPECT_EQ(R().CurrentReportIndex, 0);
    EXPECT_EQ(R().LoadedRdfHeader.Tag, "RDF");
    EXPECT_EQ(R().LoadedReportPrefix, "JQV");
    for (const char* code : {"ARPT", "FSUM", "PRTC"})
        EXPECT_TRUE(Loaded(code)) << code;
    // A listed setup that the file lacks gets no placeholder at start-up.
    EXPECT_FALSE(Loaded("GONE"));
    // Slot 0 stands for no record.
    EXPECT_EQ(Entry("GONE").RecordSlot, 0);
    // A setup of the file that REPORTS does not list is reported and skipped.
    EXPECT_TRUE(Ui().WasShown("XXXXM038"));
    // The message variable still names the setup that was skipped.
    EXPECT_EQ(state().MessageVars.MVAR, "XTRA");
    EXPECT_FALSE(ChannelOpen(1));
}

TEST_F(ReportDefinitionLoadTest, TheHeadFillsTheWordListsAndTheCommonEntries) {
    Load(SampleReportContents(), "INITIAL");
    // The first element is the number of entries that follow it, here three, and not a month.
    EXPECT_EQ(state().MonthTable,
              (std::vector<std::string>{" 3", "00   ", "01Janvier", "02Fevrier"}));
    EXPECT_EQ(MonthName(1), "Jan");
    EXPECT_EQ(R().GenderWords, (std::vector<std::string>{" 3", "MMMale", "FFFemale", "U?Unknown"}));
    // REFERENC is keyed: entries 0 and above the count are dropped, the order is free.
    EXPECT_EQ(state().Tables.ReferenceKindLabels,
              (std::vector<std::string>{" 4", "*", "", "S", ""}));

    const ReportDirectoryEntry& common = R().ReportDirectory[0];
    EXPECT_EQ(Chain(R().ReportTexts, common.TextHead),
              (std::vector<std::string>{MakeReportText("COPYRITE", "(c) [DATE]"),
                                        MakeReportText("UNKNOWN", "?")}));
    // These belong to all reports. A report's own options are in its own chain, so ARPT can have
    // another value for MNGP.
    EXPECT_EQ(OptionCodes(common.OptionHead), (std::vector<std::string>{"HEAD=1", "MNGP=3"}));
    EXPECT_EQ(Chain(R().FieldLabels, common.LabelHead).size(), 1u);
}

TEST_F(ReportDefinitionLoadTest, CommonSwitchesAreTheTableDefaultsWithTheFileOptionsOnTop) {
    Load(SampleReportContents(), "INITIAL");
    // Set 0 belongs to the common entry, as directory entry 0 does.
    const ReportOptionFlags& common = R().ReportOptionSets[0];
    EXPECT_EQ(common.Built, -1);
    EXPECT_EQ(common.GenerationLevels, -1);  // PRGL default Y
    EXPECT_EQ(common.PersonIds, 0);          // PRID default N
    EXPECT_EQ(common.Headings, -1);          // HEAD default N, the file's common option says Y
    EXPECT_EQ(common.Footers, -1);
    EXPECT_EQ(common.Sex, 0);         // SEX stands in the -WF- group
    EXPECT_EQ(common.Copyright, -1);  // the -WF- group ends at the next marker
    // Every other report's switches are built on first use.
    EXPECT_EQ(R().ReportOptionSets.size(), testing::kSampleReportCodes.size() + 1);
    EXPECT_EQ(R().ReportOptionSets[1].Built, 0);
}

TEST_F(ReportDefinitionLoadTest, InitialWithoutKeepingAllReadsOnlyTheHead) {
    // Must be set before Load, which acts on it while it reads.
    state().ProgramContext.LoadAllDefinitions = 0;
    Load(SampleReportContents(), "INITIAL");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, 0);
    EXPECT_FALSE(Loaded("ARPT"));
    // The stores hold only the common entries, and there are no record slots.
    EXPECT_EQ(R().ReportTexts.Size(), 2);
    EXPECT_EQ(R().OptionStrings.Size(), 2);
    EXPECT_EQ(R().HeadingLinePool.Size(), 0);
    // The one element is slot 0, which stands for no record.
    EXPECT_EQ(R().ReportRecords.size(), 1u);
}

TEST_F(ReportDefinitionLoadTest, AllLoadsEveryDefinitionAndSetsTheLoadAllFlag) {
    // The flag is off on purpose: ALL loads everything all the same and records that it did.
    state().ProgramContext.LoadAllDefinitions = 0;
    Load(SampleReportContents(), "ALL");
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, -1);
    EXPECT_TRUE(Loaded("ARPT"));
    EXPECT_TRUE(Loaded("FSUM"));
    // The stores were sized at the whole file's totals.
    EXPECT_EQ(R().ReportTexts.Size(), 3);
    EXPECT_EQ(R().HeadingLinePool.Size(), 2);
}

TEST_F(ReportDefinitionLoadTest, ALoadByCodeMakesTheDefinitionCurrentWithItsItemsInFileOrder) {
    state().ProgramContext.LoadAllDefinitions = 0;
    Load(SampleReportContents(), "ARPT");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, 0);
    EXPECT_EQ(R().CurrentReportIndex, FindReportCode("ARPT"));
    const ReportRecord& current = state().CurrentReport;
    EXPECT_EQ(current.Code, "ARPT");
    // The description keeps its padding to 40 characters, which is why other tests trim it first.
    EXPECT_EQ(current.Description, Fit("Ancestor Report", 40));
    EXPECT_EQ(current.MessageSlots[0], "M101");
    EXPECT_EQ(current.PrintWidth, 72);
    EXPECT_EQ(current.HeadingBlankLines, 1);

    const ReportDirectoryEntry& e = Entry("ARPT");
    EXPECT_EQ(e.ChangeCounter, 7);
    // The slot number leads to the same record that was copied into CurrentReport.
    EXPECT_EQ(R().ReportRecords[e.RecordSlot].Code, "ARPT");
    EXPECT_EQ(OptionCodes(e.OptionHead), (std::vector<std::string>{"MNGP=4", "BGPP=5", "PRGL=2"}));
    // An option entry is the file's 6 bytes and five characters of code 0.
    EXPECT_EQ(Chain(R().OptionStrings, e.OptionHead)[0],
              MakeRdfOption("MNGP", 4) + std::string(5, '\0'));
    EXPECT_EQ(
        Chain(R().HeadingLinePool, e.HeadingHead),
        (std::vector<std::string>{"H00[DATE]<<Ancestors>>[PAGE]", "T49Ancestors of [SUBJECT]"}));
    EXPECT_EQ(Chain(R().ReportTexts, e.TextHead),
              (std::vector<std::string>{MakeReportText("UNKNOWN", "unknown")}));
    EXPECT_EQ(
        Chain(R().FieldLabels, e.LabelHead),
        (std::vector<std::string>{MakeFieldLabel("01020", 11, "Born", "Birth date", "BORN")}));
    EXPECT_FALSE(Loaded("FSUM"));
    EXPECT_FALSE(ChannelOpen(1));
}

TEST_F(ReportDefinitionLoadTest, ASecondLoadOfTheSameCodeReadsNothingButStillClosesTheFiles) {
    state().ProgramContext.LoadAllDefinitions = 0;
    Load(SampleReportContents(), "ARPT");
    Ui().Clear();
    // Reading this file would bring up a message, so an empty list of messages below shows that
    // the loaded definition was used as it stood.
    WriteFile("JQVRPTS.RDF", "damaged");
    // Channel 3 is opened by hand to show that a load closes files even when it has nothing to
    // read.
    OpenChannel(3, "JQVRPTS.RDF", OpenMode::BinaryRead);
    LoadReportDefinitions("ARPT");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().CurrentReport.Code, "ARPT");
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_FALSE(ChannelOpen(3));
}

TEST_F(ReportDefinitionLoadTest, ASetupMissingFromTheFileGetsAPlaceholderThatStaysLoaded) {
    Load(SampleReportContents(), "INITIAL");
    // GONE is listed in REPORTS but not in the file. INITIAL passes over it; asking for it by code
    // makes the placeholder.
    LoadReportDefinitions("GONE");
    EXPECT_EQ(state().LastStatus, -1);
    const ReportRecord& p = state().CurrentReport;
    EXPECT_EQ(p.Code, "GONE");
    EXPECT_EQ(RTrim(p.Description), "*** GONE ***");
    EXPECT_EQ(p.MessageSlots, (std::array<std::string, 5>{"M015", "M016", "M017", "M018", "M019"}));
    EXPECT_EQ(p.PrintWidth, 0);
    EXPECT_EQ(p.OptionCount, 0);
    const ReportDirectoryEntry& e = Entry("GONE");
    // The placeholder counts as loaded, with empty chains, so code that walks its items finds none
    // and needs no special case.
    EXPECT_TRUE(Loaded("GONE"));
    EXPECT_EQ(e.OptionHead, 0);
    EXPECT_EQ(e.HeadingHead, 0);
    EXPECT_EQ(e.TextHead, 0);
    EXPECT_EQ(e.LabelHead, 0);
}

TEST_F(ReportDefinitionLoadTest, ACodeThatReportsDoesNotListIsRefused) {
    Load(SampleReportContents(), "INITIAL");
    // XTRA is the reverse of GONE: in the file, but not listed. It has no directory entry to load
    // into, so the load fails with a message, and the Enter for it must be queued first.
    Ui().AnswerEnter();
    LoadReportDefinitions("XTRA");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM039"));
    EXPECT_EQ(state().MessageVars.MVAR, "XTRA");
}

TEST_F(ReportDefinitionLoadTest, AChangedReportPrefixReadsTheOtherFileForTheNextLoadByCode) {
    Load(SampleReportContents(), "INITIAL");
    ReportDefinitionContents other = SampleReportContents();
    other.Reports = {testing::SampleReport("FSUM", "Summary in French")};
    WriteFile("FRARPTS.RDF", BuildReportDefinitionFile(other));
    // The change alone loads nothing. The next load compares the prefix with LoadedReportPrefix
    // and then turns to the other file.
    state().Configuration.ReportPrefix = "FRA";

    LoadReportDefinitions("FSUM");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(R().LoadedReportPrefix, "FRA");
    EXPECT_EQ(RTrim(state().CurrentReport.Description), "Summary in French");
    // The definitions of the old file are gone; only the requested one is loaded.
    EXPECT_FALSE(Loaded("ARPT"));
    // INITIAL had set this flag; it must fall back, or the definitions that were dropped would
    // still pass for loaded.
    EXPECT_EQ(state().Messages.AllDefinitionsLoaded, 0);
}

TEST_F(ReportDefinitionLoadTest, AVersion0FileHasItsDirectoryAtOffset22AndNoCommonOptions) {
    ReportDefinitionContents c = SampleReportContents();
    c.Header.Version = 0;
    // A version 0 header cannot say how many common options there are, so the file must not
    // contain them.
    c.CommonOptions.clear();
    std::string bytes = BuildReportDefinitionFile(c);
    // The word at offset 20 is no count in version 0.
    bytes[20] = '\x05';
    WriteFile("JQVRPTS.RDF", bytes);
    LoadReportDefinitions("INITIAL");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Loaded("ARPT"));
    EXPECT_EQ(R().ReportDirectory[0].OptionHead, 0);
    EXPECT_EQ(R().LoadedRdfHeader.CommonOptionCount, 0);
}

TEST_F(ReportDefinitionLoadTest, ALaterVersionIsReadWithTheVersion1LayoutOnlyOnTheYesKey) {
    ReportDefinitionContents c = SampleReportContents();
    c.Header.Version = 2;
    WriteReportFile(c);
    Ui().Answer('Y');
    LoadReportDefinitions("INITIAL");
    EXPECT_TRUE(Ui().WasShown("XXXXM036"));
    EXPECT_TRUE(Loaded("ARPT"));

    // The refusal also takes away what the first load had brought in: the header goes back to the
    // tag NEW and ARPT is no longer loaded.
    Ui().Answer('N');
    LoadReportDefinitions("INITIAL");
    EXPECT_EQ(R().LoadedRdfHeader.Tag, "NEW");
    EXPECT_FALSE(Loaded("ARPT"));
}

TEST_F(ReportDefinitionLoadTest, AMissingFileIsAskedForUntilEscThenEverySetupIsAPlaceholder) {
    // X is neither a retry nor an end, so the question comes a second time, and Esc then gives up.
    Ui().Answer('X');
    Ui().AnswerEsc();
    LoadReportDefinitions("INITIAL");
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM049", "XXXXM049"}));
    EXPECT_EQ(state().MessageVars.NVAR[1], 53);
    EXPECT_EQ(state().MessageVars.NVAR[2], 0);
    EXPECT_EQ(R().LoadedRdfHeader.Tag, "NEW");
    // The tag NEW with version 255 marks that no file has been read, while the status still
    // reports success so that the program can start.
    EXPECT_EQ(R().LoadedRdfHeader.Version, 255);
    EXPECT_EQ(state().LastStatus, -1);

    // No answer is queued here: after Esc, a load by code makes the placeholder without asking for
    // the file again.
    LoadReportDefinitions("ARPT");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(RTrim(state().CurrentReport.Description), "*** ARPT ***");
}

TEST_F(ReportDefinitionLoadTest, AFileOfAnotherKindIsRefusedByItsTag) {
    ReportDefinitionContents c = SampleReportContents();
    c.Header.Tag = "TDF";
    WriteReportFile(c);
    // Even Y does not load a file with another tag, unlike a file of a later version.
    Ui().Answer('Y');
    LoadReportDefinitions("INITIAL");
    EXPECT_TRUE(Ui().WasShown("XXXXM033"));
    EXPECT_EQ(state().MessageVars.MVAR, "RDF");
    EXPECT_FALSE(Loaded("ARPT"));
}

TEST_F(ReportDefinitionLoadTest, AfterAnOptionEditTheHeaderIsStillReadAndChecked) {
    Load(SampleReportContents(), "ARPT");
    // The edit is marked in two places: the tag CHG in the loaded header and -1 in the change
    // counter of the current report.
    MarkReportOptionEdited();
    EXPECT_EQ(R().LoadedRdfHeader.Tag, "CHG");
    EXPECT_EQ(Entry("ARPT").ChangeCounter, -1);

    ReportDefinitionContents c = SampleReportContents();
    c.Header.Tag = "XYZ";
    WriteReportFile(c);
    Ui().Answer('Y');
    // The edit mark replaces the tag in memory, but the tag in the file is still the one that is
    // checked.
    LoadReportDefinitions("ALL");
    EXPECT_TRUE(Ui().WasShown("XXXXM033"));
    // The mark of the edit stays.
    EXPECT_EQ(R().LoadedRdfHeader.Tag, "CHG");

    // A good file is loaded in full and its counts are taken over, as the directory count of 4
    // shows, while the tag stays CHG.
    Load(SampleReportContents(), "ALL");
    EXPECT_TRUE(Loaded("ARPT"));
    EXPECT_EQ(R().LoadedRdfHeader.Tag, "CHG");
    EXPECT_EQ(R().LoadedRdfHeader.DirectoryCount, 4);
}

TEST_F(ReportDefinitionLoadTest, ABlockWithoutEntriesLeavesItsListAsItWas) {
    Load(SampleReportContents(), "INITIAL");
    ReportDefinitionContents c = SampleReportContents();
    // A block that is present but has no entries must not empty the table, so the months of the
    // first load remain.
    c.Blocks = {{"MONTHS  ", 0, {}}};
    Load(c, "INITIAL");
    EXPECT_EQ(state().MonthTable.size(), 4u);
    EXPECT_EQ(state().MonthTable[2], "01Janvier");
}

TEST_F(ReportDefinitionLoadTest, StoresGrowWhenADefinitionDoesNotFit) {
    state().ProgramContext.LoadAllDefinitions = 0;
    // FSUM goes first, so the stores are sized without ARPT's three options and must grow for
    // them. The chains that already exist have to come through the growth unchanged, which the
    // checks on FSUM and the common options show.
    Load(SampleReportContents(), "FSUM");
    LoadReportDefinitions("ARPT");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(OptionCodes(Entry("FSUM").OptionHead), (std::vector<std::string>{"HEAD=2"}));
    EXPECT_EQ(OptionCodes(Entry("ARPT").OptionHead),
              (std::vector<std::string>{"MNGP=4", "BGPP=5", "PRGL=2"}));
    EXPECT_EQ(OptionCodes(R().ReportDirectory[0].OptionHead),
              (std::vector<std::string>{"HEAD=1", "MNGP=3"}));
}

TEST_F(ReportDefinitionLoadTest, ReleasingGivesTheEntriesBackUnlessDefinitionsAreKept) {
    state().ProgramContext.LoadAllDefinitions = 0;
    Load(SampleReportContents(), "ARPT");
    // While definitions are kept, a release does nothing and the report stays loaded.
    state().ProgramContext.LoadAllDefinitions = -1;
    ReleaseReportDefinition("ARPT");
    EXPECT_TRUE(Loaded("ARPT"));

    state().ProgramContext.LoadAllDefinitions = 0;
    const std::int16_t freeBefore = R().OptionStrings.FreeHead;
    ReleaseReportDefinition("ARPT");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_FALSE(Loaded("ARPT"));
    EXPECT_EQ(Entry("ARPT").RecordSlot, 0);
    EXPECT_EQ(Entry("ARPT").OptionHead, 0);
    // The freed cells go to the front of the free list, so its head moves, and their texts are
    // emptied.
    EXPECT_NE(R().OptionStrings.FreeHead, freeBefore);
    EXPECT_TRUE(R().OptionStrings.Texts[R().OptionStrings.FreeHead].empty());

    // Loaded again, it reads the same entries into the freed cells.
    LoadReportDefinitions("ARPT");
    EXPECT_EQ(OptionCodes(Entry("ARPT").OptionHead),
              (std::vector<std::string>{"MNGP=4", "BGPP=5", "PRGL=2"}));
}

TEST_F(ReportDefinitionLoadTest, ADefinitionWithAnEditedOptionIsNotReleased) {
    state().ProgramContext.LoadAllDefinitions = 0;
    Load(SampleReportContents(), "ARPT");
    MarkReportOptionEdited();
    // Released, the report would be read from the file again and the edit would be lost.
    ReleaseReportDefinition("ARPT");
    EXPECT_TRUE(Loaded("ARPT"));
}

// Damaged files: a position or count that the file cannot hold is an error of the load.
struct Damage {
    const char* name;
    void (*apply)(std::string& bytes, const ReportDefinitionContents& c);
};

// Overwrites two bytes, low byte first, and leaves the length alone. Negative values go in as
// two's complement: -2 becomes FE FF.
void PutInt16(std::string& bytes, std::size_t offset, std::int16_t value) {
    bytes[offset] = static_cast<char>(value & 0xff);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xff);
}

// Offset of the first directory entry's position word.
constexpr std::size_t kFirstPosition = kRdfHeaderSize + 8;

// Reads the first directory entry's position and makes it an offset. Positions count from 1, so
// the bytes 2C 01 mean position 300 and offset 299.
std::size_t FirstRecord(const std::string& bytes) {
    return static_cast<std::size_t>(Asc(bytes[kFirstPosition]) |
                                    (Asc(bytes[kFirstPosition + 1]) << 8)) -
           1;
}

const Damage kDamages[] = {
    {"record past the end",
     [](std::string& b, const ReportDefinitionContents&) {
         // This leaves 11 bytes from the record's start to the end of the file, where a record
         // needs 86.
         PutInt16(b, kFirstPosition, static_cast<std::int16_t>(b.size() - 10));
     }},
    {"record inside the directory",
     [](std::string& b, const ReportDefinitionContents&) { PutInt16(b, kFirstPosition, 5); }},
    {"option count past the end",
     [](std::string& b, const ReportDefinitionContents&) {
         // The option count is the word at offset 68 of a record and the heading count the one at
         // 70. The record itself stays whole, so the count must be checked against the rest of the
         // file.
         PutInt16(b, FirstRecord(b) + 68, 30000);
     }},
    {"negative heading count",
     [](std::string& b, const ReportDefinitionContents&) { PutInt16(b, FirstRecord(b) + 70, -2); }},
    {"text total beyond the file",
     [](std::string& b, const ReportDefinitionContents&) { PutInt16(b, 8, 32000); }},
    {"negative directory count",
     [](std::string& b, const ReportDefinitionContents&) { PutInt16(b, 4, -1); }},
    {"block count beyond the file",
     [](std::string& b, const ReportDefinitionContents&) { PutInt16(b, 14, 9999); }},
    {"block entries beyond the file",
     [](std::string& b, const ReportDefinitionContents&) {
         // The first block follows the header and the four directory entries, and its entry count
         // is at byte 10 of the block.
         PutInt16(b, kRdfHeaderSize + 4 * kRdfProgramEntrySize + 10, 9999);
     }},
    {"file cut short",
     [](std::string& b, const ReportDefinitionContents&) { b.resize(b.size() - 3); }},
};

// Stores sized as the file's totals say, and too small for every definition (they grow).
struct StoreTotals {
    const char* name;
    std::size_t offset;  // of the header's total, 0 for none changed
    std::int16_t total;
};

// Totals that are too small are no damage, unlike the 32000 in the list above: they set the first
// size of a store, which then grows. The sample has six options in all, so a total of 2 leaves
// room for the common ones alone.
const StoreTotals kStoreTotals[] = {
    {"as the file says", 0, 0},
    {"option store holding only the common options", 12, 2},
    {"heading line store empty", 6, 0},
    {"text store empty", 8, 0},
};

TEST_F(ReportDefinitionLoadTest, EveryDefinitionLoadedAtOnceHasItsItemsWhenMadeCurrent) {
    for (const StoreTotals& t : kStoreTotals) {
        SCOPED_TRACE(t.name);
        std::string bytes = BuildReportDefinitionFile(SampleReportContents());
        if (t.offset != 0) PutInt16(bytes, t.offset, t.total);
        WriteFile("JQVRPTS.RDF", bytes);
        // Turned off so that the release further down takes effect; ALL loads every definition in
        // spite of it.
        state().ProgramContext.LoadAllDefinitions = 0;
        LoadReportDefinitions("ALL");
        ASSERT_EQ(state().LastStatus, -1);
        // ARPT is made current and then FSUM, and ARPT's chains are checked after that, so a
        // mix-up between the two reports would show.
        LoadReportDefinitions("ARPT");
        LoadReportDefinitions("FSUM");
        EXPECT_EQ(state().CurrentReport.Code, "FSUM");
        EXPECT_EQ(OptionCodes(Entry("FSUM").OptionHead), (std::vector<std::string>{"HEAD=2"}));
        const ReportDirectoryEntry& e = Entry("ARPT");
        EXPECT_EQ(OptionCodes(e.OptionHead),
                  (std::vector<std::string>{"MNGP=4", "BGPP=5", "PRGL=2"}));
        EXPECT_EQ(Chain(R().HeadingLinePool, e.HeadingHead),
                  (std::vector<std::string>{"H00[DATE]<<Ancestors>>[PAGE]",
                                            "T49Ancestors of [SUBJECT]"}));
        EXPECT_EQ(Chain(R().ReportTexts, e.TextHead),
                  (std::vector<std::string>{MakeReportText("UNKNOWN", "unknown")}));
        EXPECT_EQ(OptionCodes(R().ReportDirectory[0].OptionHead),
                  (std::vector<std::string>{"HEAD=1", "MNGP=3"}));

        // Released and loaded again, a definition reads the file once more.
        ReleaseReportDefinition("ARPT");
        EXPECT_FALSE(Loaded("ARPT"));
        LoadReportDefinitions("ARPT");
        EXPECT_EQ(OptionCodes(Entry("ARPT").OptionHead),
                  (std::vector<std::string>{"MNGP=4", "BGPP=5", "PRGL=2"}));
        // FSUM must be untouched when ARPT is released and its cells are used again.
        EXPECT_EQ(OptionCodes(Entry("FSUM").OptionHead), (std::vector<std::string>{"HEAD=2"}));
    }
}

TEST_F(ReportDefinitionLoadTest, DamagedFilesAreRefusedWithTheLoadError) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        const ReportDefinitionContents c = SampleReportContents();
        // A fresh copy for each damage, so that one never adds to another.
        std::string bytes = BuildReportDefinitionFile(c);
        d.apply(bytes, c);
        WriteFile("JQVRPTS.RDF", bytes);
        Ui().Clear();
        Ui().AnswerEnter();
        LoadReportDefinitions("INITIAL");
        // The load ends with status 0 and a message; no error gets out to the caller.
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_TRUE(Ui().WasShown("XXXXM040"));
        // The message names what was asked for, INITIAL, and not the record that could not be
        // read.
        EXPECT_EQ(state().MessageVars.MVAR, "INITIAL");
        // The file has to be closed on this path too, or the next case could not write it anew
        // with certainty.
        EXPECT_FALSE(ChannelOpen(1));
        Ui().Clear();
    }
}

}  // namespace
}  // namespace jqv
