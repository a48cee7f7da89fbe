#include "exchange/MailMergeEnvironment.h"

#include <filesystem>

#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeProgram.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/UtilityDialog.h"

namespace jqv::testing {

void MailMergeEnvironment::SetUp() {
    TestEnvironment::SetUp();
    LoadStoreDefinitions(RuntimeFolder());
    std::filesystem::copy_file(RuntimeFolder() / "JQVRPTS.RDF", Folder() / "JQVRPTS.RDF");
    ReadReportsSection();
    ASSERT_EQ(state().LastStatus, -1);
    SharedState& s = state();
    s.StartupDirectory.clear();
    // A fixed time keeps anything the export derives from the clock the same from run to run.
    // TearDown releases it, so later tests do not inherit it.
    FixClock(ClockReading{2024, 3, 5, 10, 30, 0});
    UseFamilyFileNames("TEST");
    s.Setups.TransferFilePath.clear();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[kMailMergeFileSlot] = Fit("JQVMERGE.CSV", 12);

    InstallLocateDialog([this](std::string_view kind, std::string_view mode) {
        SharedState& st = state();
        ++dialogsShown_;
        EXPECT_EQ(kind, "MAILMERG");
        EXPECT_EQ(mode, "FULL");
        // The front path is taken out of the queue on each call; an empty path or an empty queue
        // is answered as Esc, leaving the setups unchanged.
        const std::string path = choices_.empty() ? std::string() : choices_.front();
        if (!choices_.empty()) choices_.pop_front();
        if (path.empty()) {
            st.LastStatus = 0;
            st.AnswerKey = kEscKey;
            return;
        }
        // For "C:\OUT\M.CSV" the cut is 7, giving the folder "C:\OUT\" and the name "M.CSV",
        // fitted to 12 characters. A bare name gives a cut of 0 and clears the folder.
        const std::size_t cut = path.find_last_of("\\:") + 1;
        st.Setups.TransferFilePath = path.substr(0, cut);
        st.Setups.FileNameTable[kMailMergeFileSlot] = Fit(path.substr(cut), 12);
        st.LastStatus = -1;
        st.AnswerKey = 0;
    });
    InstallUtilityDialog(
        {nullptr, [this](std::string_view kind, std::int16_t row, std::string_view text) {
             if (kind != "MAILMERG") return;
             // The map keeps the latest text of a row, while the list keeps every update in order,
             // so tests can check both the final panel and its course.
             panel_[row] = std::string(text);
             panelRows_.push_back(row);
         }});
}

void MailMergeEnvironment::TearDown() {
    InstallLocateDialog(nullptr);
    InstallUtilityDialog({});
    CloseAllChannels();
    FixClock(std::nullopt);
    TestEnvironment::TearDown();
}

// Selection flags are indexed by person number, which starts at 1, so there is one more flag than
// persons and flag 0 stays off. Eight persons with {5} unselected give nine flags and a selected
// count of 7. The count is reduced by the length of the list, so its numbers must be distinct and
// lie between 1 and the number of persons.
void MailMergeEnvironment::Build(const TestFamilyFile& layout, const std::vector<int>& unselected) {
    ASSERT_TRUE(BuildFamilyFile(layout));
    SharedState& s = state();
    const std::size_t count = layout.Persons.size();
    s.Selection.SelectionFlags.assign(count + 1, 1);
    s.Selection.SelectionFlags[0] = 0;
    for (int id : unselected)
        s.Selection.SelectionFlags[static_cast<std::size_t>(id)] = 0;
    s.Selection.SelectedCount = static_cast<std::int32_t>(count - unselected.size());
}

void MailMergeEnvironment::Choose(const std::string& dosPath) {
    choices_.push_back(dosPath);
}

void MailMergeEnvironment::SetOptions(const OptionValues& options) {
    // The options go to the copy in the test folder, under the same setup code that Export
    // selects, and so have to be set before Export runs.
    SetSetupOptions(Folder() / "JQVRPTS.RDF", "MMEX", options);
}

std::string MailMergeEnvironment::Export(char order, const std::string& file) {
    // The answers are queued in the order the export needs them: the sort order, the file, then
    // Enter. The check after the run fails if one was left over, which would mean that an expected
    // question never came.
    Ui().Answer(order);
    Choose(file);
    Ui().AnswerEnter();  // the end of the export
    state().Programs.ReportSetupCode = "MMEX";
    RunMailMergeProgram(ProgramPhase::Process);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    return ReadFile(file);
}

// Persons are numbered by their place in the list, and the families refer to those numbers. Ann,
// number 3, is the child of the first couple and a spouse in the second family, while numbers 7
// and 8 belong to no family. Dates are packed as month * 100 + day, so 304 is March 4 and 1200 is
// December without a day. The names and places with commas and double quotes give the export text
// that needs quoting in a comma-separated file.
TestFamilyFile MailMergeFamily(bool longAddresses) {
    TestAddress home{.Line1 = "12 Main St",
                     .City = "Springfield",
                     .FromYear = 1880,
                     .State = longAddresses ? "Illinois" : "IL",
                     .Postal = "62701",
                     .Country = "USA",
                     .PhoneArea = 217,
                     .PhoneExchange = 555,
                     .PhoneLine = 123,
                     .Telephone = "217-555-0123"};
    // This address hangs on the first family rather than on a person and has no state, postal code
    // or phone, so the export also meets a partly filled one.
    TestAddress farm{.Line1 = "Farm Road 3", .City = "Salem", .FromYear = 1890};
    return {
        .LongAddresses = longAddresses,
        .Persons =
            {
                {.Surname = "SMITH",
                 .GivenNames = "John",
                 .Sex = 'M',
                 .BirthYear = 1850,
                 .BirthPlace = "Boston",
                 .Addresses = {home}},
                {.Surname = "JONES",
                 .GivenNames = "Mary",
                 .Sex = 'F',
                 .BirthYear = 1852,
                 .BirthMonthDay = 304,
                 .DeathYear = 1920,
                 .DeathMonthDay = 1111,
                 .BirthPlace = "Hartford",
                 .DeathPlace = "Salem"},
                {.Surname = "SMITH",
                 .GivenNames = "Ann",
                 .Sex = 'F',
                 .BirthYear = 1876,
                 .BirthMonthDay = 1200},
                {.Surname = "BROWN", .GivenNames = "Peter", .Sex = 'M', .BirthMonthDay = 515},
                {.Surname = "GREEN",
                 .GivenNames = "Lucy",
                 .Sex = 'F',
                 .BirthYear = 1880,
                 .StatusBits = 0x80},
                {.Surname = "WHITE", .GivenNames = "Tom", .Sex = 'M', .BirthYear = 1878},
                {.Surname = "O'HARA",
                 .GivenNames = "Patrick \"Pat\"",
                 .Sex = 'M',
                 .BirthPlace = "Cork, \"Rebel\" County"},
                {.Surname = "GRAY", .GivenNames = "Sam"},
            },
        .Families =
            {
                {.FirstSpouse = 1,
                 .SecondSpouse = 2,
                 .MarriageYear = 1875,
                 .MarriageMonthDay = 612,
                 .MarriagePlace = "Salem",
                 .Children = {3},
                 .Addresses = {farm}},
                {.FirstSpouse = 4,
                 .SecondSpouse = 3,
                 .MarriageYear = 1898,
                 .EndStatus = "Divorced"},
                {.FirstSpouse = 6, .SecondSpouse = 5, .MarriageYear = 1901},
            },
    };
}

}  // namespace jqv::testing
