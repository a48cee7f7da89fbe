// A damaged family file exported as GEDCOM: a small sound family file (persons, families,
// places, notes, events, addresses, life records) whose dataset bytes the input overwrites,
// three bytes per change (a 16-bit position in the three datasets and the new byte). The first
// input byte chooses the tag column. The export runs through every question with a fixed
// answer; it must end, whatever the links say.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "exchange/GedcomExport.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

// The order matters: Sound, the working copies and the damage positions all count through name,
// address and misc datasets in this order.
const char* const kDatasets[3] = {"FUZZEX.NAM", "FUZZEX.ADR", "FUZZEX.OTH"};

class ExportAnswers : public SilentUserInterface {
public:
    char column = '1';
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        // Yes is the default, and the tests below replace it for single message codes. The codes
        // do not overlap, so the order of the tests is free.
        char key = 'Y';
        if (message.code == "GDCMM004") key = '1';
        if (message.code == "GDCMM005") key = column;
        if (message.code == "GDCMM006") key = '4';
        if (message.code == "GDCMM019") key = 'N';
        if (message.code.starts_with("XXXXM03")) key = 27;  // file errors are not retried
        return {static_cast<std::int16_t>(key), std::string(1, key)};
    }
    // Leaves the header lines as they were passed and answers with key 13, Enter.
    GetDataAnswer GetGCHdrInfo(std::vector<std::string>&, bool) override { return {13, -1}; }
};

// Read in binary so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The undamaged datasets, filled once by PrepareOnce and copied for each input, so damage never
// adds up from one input to the next.
std::string Sound[3];

void PrepareOnce() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    // Overwriting lets a copy left in the scratch folder by an earlier run be replaced; without it
    // copy_file would throw.
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF",
                               "JQVRPTS.RDF", std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    testing::TestFamilyFile layout{.Name = "FUZZEX"};
    // Families name persons by their place in this list, counted from 1: children 3 and 4 are ANN
    // and PAUL.
    layout.Persons = {
        {.Surname = "SMITH",
         .GivenNames = "JOHN",
         .Sex = 'M',
         .BirthYear = 1900,
         .BirthPlace = "A Place Name Longer Than Twenty-Two",
         .Notes = "A NOTE OF MORE THAN ONE SEGMENT, SO THAT THE CHAIN HAS TWO LINKS",
         .Events = {{.Code = "BAPTISM", .Year = 1900, .Notes = "Comment"}},
         .Addresses = {{.Line1 = "1 Main St", .City = "Salem", .Notes = "Old house"}},
         .LifeRecords = {{.Kind = 7, .Text1 = "College"},
                         {.Kind = 9, .Text1 = "Army", .Addresses = {{.Line1 = "Camp"}}}}},
        {.Surname = "BROWN", .GivenNames = "MARY", .Sex = 'F', .DeathYear = 9999},
        {.Surname = "SMITH", .GivenNames = "ANN", .Sex = 'F', .QualifierBits = 0x05},
        {.Surname = "SMITH", .GivenNames = "PAUL", .Sex = 'M'},
        {.Surname = "JONES", .GivenNames = "TOM", .Sex = 'M'}};
    // The families cross on purpose of coverage: person 3 is a child in the first and a spouse in
    // the second, person 2 is a spouse in the first and third, and person 5 has two families.
    layout.Families = {{.FirstSpouse = 1,
                        .SecondSpouse = 2,
                        .MarriageYear = 1925,
                        .MarriagePlace = "Boston",
                        .Notes = "Family note",
                        .Children = {3, 4},
                        .EndYear = 1930,
                        .EndStatus = "Divorced"},
                       {.FirstSpouse = 5, .SecondSpouse = 3, .Children = {}},
                       {.FirstSpouse = 5, .SecondSpouse = 2, .Children = {}, .NoRecord = true}};
    testing::BuildFamilyFile(layout);
    for (int i = 0; i < 3; ++i)
        Sound[i] = FileBytes(kDatasets[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareOnce();
    std::string files[3] = {Sound[0], Sound[1], Sound[2]};
    const std::size_t total = files[0].size() + files[1].size() + files[2].size();
    // Changes start after the column byte, and one or two bytes left over at the end are ignored.
    // The test of total keeps the remainder below from dividing by zero.
    for (std::size_t at = 1; at + 3 <= size && total > 0; at += 3) {
        // The low byte comes first: 0x2C 0x01 is position 300. The remainder brings positions past
        // the end back into the datasets.
        std::size_t position = (data[at] | static_cast<std::size_t>(data[at + 1]) << 8) % total;
        int file = 0;
        // Turns the joint position into a file and an offset. With a first dataset of 200 bytes,
        // position 300 becomes byte 100 of the second, if that is long enough. The loop stops
        // within the three files because position is below total.
        while (position >= files[file].size()) {
            position -= files[file].size();
            ++file;
        }
        files[file][position] = static_cast<char>(data[at + 2]);
    }
    for (int i = 0; i < 3; ++i)
        fuzz::WriteScratchFile(kDatasets[i], files[i]);

    auto answers = std::make_unique<ExportAnswers>();
    // Gives '1' to '5': a first byte of 7 leaves 2 and chooses '3'. It must be set before the
    // object is handed over below.
    answers->column = static_cast<char>('1' + (size > 0 ? data[0] % 5 : 0));
    InstallUserInterface(std::move(answers));
    // Stands in for the file dialog: names the output file and reports success with Enter, so the
    // export never waits for a person.
    InstallLocateDialog([](std::string_view, std::string_view) {
        state().Setups.FileNameTable[11] = Fit("FUZZEX.GED", 12);
        state().LastStatus = -1;
        state().AnswerKey = 13;
    });
    SharedState& s = state();
    // PrepareOnce does its work only for the first input, so names, paths, selection and export
    // state are set again for every run.
    testing::UseFamilyFileNames("FUZZEX");
    s.Setups.TransferFilePath.clear();
    s.Setups.WorkFilePath.clear();
    // Opened and closed only to bring the damaged header into the store, from which the persons
    // are counted next.
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    CloseFamilyFile();
    const std::int32_t persons =
        std::min<std::int32_t>(DecodeRecordNumber(Store().NameHeader.PersonCount), 64);
    // Flags are indexed by person number, so slot 0 is extra and stays cleared: 5 persons need 6
    // flags. The damaged count may be negative or huge, hence the floor of 0 here and the limit of
    // 64 above.
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(std::max(persons, 0)) + 1, 1);
    s.Selection.SelectionFlags[0] = 0;
    s.Selection.SelectedCount = persons;
    Gedcom() = GedcomModuleState{};
    RunGedcomExport();
    InstallLocateDialog(nullptr);
    InstallUserInterface(nullptr);
    return 0;
}
