/*
 * Builds a small family file with its report definitions and runs the phases of the Tiny Tafel
 * program on it. SetUp puts callbacks in place of the utility dialog and the surname table window;
 * they record what the program shows in members that the query methods read. A test makes an index
 * with Index or IndexOn before Build, and SetOptions changes the definitions between runs.
 */
#include "exchange/TinyTafelFixture.h"

#include <filesystem>

#include "ListingPrinter.h"
#include "SetupOptions.h"
#include "core/SharedState.h"
#include "exchange/TinyTafelProgram.h"
#include "exchange/TinyTafelState.h"
#include "platform/Text.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/UtilityDialog.h"

namespace jqv::testing {

namespace {

TestPerson P(std::string surname, std::string given, char sex, std::int16_t year,
             std::string place = {}, std::uint8_t status = 0) {
    return {.Surname = std::move(surname),
            .GivenNames = std::move(given),
            .Sex = sex,
            .BirthYear = year,
            .BirthPlace = std::move(place),
            .StatusBits = status};
}

}  // namespace

// A person's id is the position in this list counted from 1, and the families name their spouses
// by it, so a person added anywhere but at the end shifts the ids. The literal is split after \xD6
// because B and E are hex digits and would be read as part of the escape.
TestFamilyFile TinyTafelFamily() {
    return {.Persons = {P("SMITH", "John", 'M', 1850, "Boston"),      // 1
                        P("Smith", "Mary", 'F', 1880),                // 2
                        P("SMITH", "Anna", 'F', 1820, "York", 0x08),  // 3: earliest level 2
                        P("SMYTHE", "Carl", 'M', 1900),               // 4
                        P("BROWN", "Eve", 'F', 0),                    // 5
                        P("BROWN", "Ann", 'F', 0),                    // 6
                        P("\xD6"
                          "BERG",
                          "Nils", 'M', 9999, "Malm\xF6"),         // 7: Öberg, Malmö
                        P("1234", "Zed", 'M', 1950),              // 8
                        P("JONES", "Ruth", 'F', 1905),            // 9: married to 10
                        P("WHITE", "Tom", 'M', 1900, {}, 0x01),   // 10: latest level 1
                        P("KING", "Alice", 'F', 1910, {}, 0x80),  // 11: keeps her surname
                        P("HILL", "Bob", 'M', 1908)},             // 12
            .Families = {{.FirstSpouse = 10, .SecondSpouse = 9, .MarriageYear = 1925},
                         {.FirstSpouse = 12, .SecondSpouse = 11, .MarriageYear = 1930}}};
}

void TinyTafelTest::SetUp() {
    StoreTestEnvironment::SetUp();
    // The definitions are copied before they are read, and SetOptions edits this copy, so the
    // runtime folder keeps its own file unchanged.
    std::filesystem::copy_file(RuntimeFolder() / "JQVRPTS.RDF", Folder() / "JQVRPTS.RDF");
    ReadReportsSection();
    ASSERT_EQ(state().LastStatus, -1);
    SharedState& s = state();
    s.StartupDirectory.clear();
    UseListingFile("TINYTAFL.TT");
    s.Setups.CurrentSetup.Name = Fit("FAMILY", 8);
    s.Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
    s.Programs.UtilityProgramCode = "TTFL";
    s.UserAddressLines[1] = "Ann Example";
    s.UserAddressLines[2] = "1 Main Street";
    s.UserAddressLines[3] = "Springfield";
    StoreTestEnvironment::Build(TinyTafelFamily());
    const std::size_t persons = TinyTafelFamily().Persons.size();
    // Flags are indexed by person id, so twelve persons need 13 entries; slot 0 stands for nobody
    // and is left out of SelectedCount.
    s.Selection.SelectionFlags.assign(persons + 1, 1);
    s.Selection.SelectedCount = static_cast<std::int32_t>(persons);
    InstallUtilityDialog(
        {.Show = [this](const std::vector<std::string>& codes) { setupsShown_ = codes; },
         .ShowStats = nullptr,
         .HideCounters = nullptr,
         .SetButtonAction = [this](
                                std::int16_t button,
                                UtilityAction action) { actions_.emplace_back(button, action); }});
    // The rows are recorded before dropped_ is looked at, so a dropped window still counts as
    // shown. The cells start from the marks already in the rows; without edit_ the table is
    // accepted just as it was shown.
    InstallSurnameTableWindow(
        [this](const std::vector<std::string>& rows, std::vector<TafelRowCells>& cells) {
            shown_.push_back(rows);
            if (dropped_) return false;
            cells.clear();
            for (const std::string& row : rows)
                cells.push_back({row[kRowDeleteMark], row[kRowEarliestMark], row[kRowLatestMark]});
            if (edit_) edit_(cells);
            return true;
        });
}

void TinyTafelTest::TearDown() {
    // Both sets of callbacks capture this, so they must be gone before the fixture is destroyed.
    InstallUtilityDialog({});
    InstallSurnameTableWindow(nullptr);
    StoreTestEnvironment::TearDown();
}

void TinyTafelTest::Index(std::int16_t options, int surnameLength) {
    IndexOn({{kSurnameField, false, surnameLength}, {kGivenNameField, false, 15}}, options);
}

void TinyTafelTest::IndexOn(const std::vector<KeyField>& fields, std::int16_t options) {
    UseKeyDefinition(fields, options);
    std::filesystem::remove(Folder() / "TEST.NDX");
    Open(FamilyFileMode::Read);
    CloseFamilyFile();
    // The Enter is queued first because the generation runs to its end before the test gets
    // control back.
    Ui().AnswerEnter();
    GenerateIndexFile();
    Ui().Clear();
}

void TinyTafelTest::SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options) {
    SetSetupOptions(Folder() / "JQVRPTS.RDF", "TTFL", options);
    // The next load reads the definition from the file again.
    ReadReportsSection();
    LoadReportDefinitions("INITIAL");
}

void TinyTafelTest::Run(ProgramPhase phase) {
    Open(FamilyFileMode::Read);
    CloseFamilyFile();
    RunTinyTafelProgram(ProgramPhase::Init);
    // A key left by an earlier run, such as Esc, must not be taken for an answer in this phase.
    state().AnswerKey = 0;
    RunTinyTafelProgram(phase);
}

void TinyTafelTest::Build() {
    Run(ProgramPhase::Build);
}

// Gives the rows of the latest showing, without their first character and trailing blanks, or
// nothing if the window was never shown. An empty row would make substr throw.
std::vector<std::string> TinyTafelTest::ShownRows() const {
    std::vector<std::string> rows;
    if (shown_.empty()) return rows;
    for (const std::string& row : shown_.back())
        rows.push_back(RTrim(row.substr(1)));
    return rows;
}

// Groups occupy slots 1 to SurnameGroupCount; slot 0 is skipped. Each triple holds the earliest
// person, the latest person and the person count, in that order.
std::vector<std::vector<int>> TinyTafelTest::Groups() const {
    const TinyTafelState& t = TinyTafel();
    std::vector<std::vector<int>> groups;
    for (int g = 1; g <= t.SurnameGroupCount; ++g)
        groups.push_back({t.SurnameGroups[g].EarliestPerson, t.SurnameGroups[g].LatestPerson,
                          t.SurnameGroups[g].PersonCount});
    return groups;
}

// NAM records are 100 bytes long and record 0 comes before the first person, so the byte for id 3
// is at 334. The cast keeps a value such as 0x80 from turning negative where char is signed.
std::uint8_t TinyTafelTest::StatusByte(int id) const {
    return static_cast<std::uint8_t>(Dataset("NAM")[static_cast<std::size_t>(id) * 100 + 34]);
}

}  // namespace jqv::testing
