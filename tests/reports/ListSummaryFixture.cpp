#include "reports/ListSummaryFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexGeneration.h"
#include "store/FamilyFile.h"

namespace jqv::testing {

TestFamilyFile IndexListingFamilyFile() {
    return {.Persons = {{.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .BirthMonthDay = 312,
                         .DeathYear = 1900,
                         .BirthPlace = "Boston"},
                        {.Surname = "BROWN",
                         .GivenNames = "Mary",
                         .Sex = 'F',
                         .BirthYear = 1855,
                         .BirthMonthDay = 101},
                        {.Surname = "SMITH",
                         .GivenNames = "John",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .BirthMonthDay = 325},
                        {.Surname = "SMITH",
                         .GivenNames = "Tom",
                         .Sex = 'M',
                         .BirthYear = 1850,
                         .BirthMonthDay = 1107},
                        {.Surname = "SMYTHE", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1883}},
            .Families = {{.FirstSpouse = 1,
                          .SecondSpouse = 2,
                          .MarriageYear = 1878,
                          .MarriageMonthDay = 615,
                          .Children = {5}}}};
}

bool BuildReportIndex(ScriptedUserInterface& ui, const std::vector<KeyField>& fields,
                      std::int16_t options) {
    UseKeyDefinition(fields, options);
    state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
    std::filesystem::remove("TEST.NDX");
    OpenFamilyFile(FamilyFileMode::Read);
    CloseFamilyFile();
    ui.AnswerEnter();
    const bool made = GenerateIndexFile();
    ui.Clear();
    return made;
}

void ReplaceIndexIds(const std::filesystem::path& file, const std::vector<std::int16_t>& ids) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_EQ(IdsOfIndex(bytes).size(), ids.size());
    bytes.resize(bytes.size() - 2 * ids.size());
    for (const std::int16_t id : ids) {
        bytes.push_back(static_cast<char>(id & 0xFF));
        bytes.push_back(static_cast<char>((id >> 8) & 0xFF));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(IdsOfIndex(bytes), ids);
}

}  // namespace jqv::testing
