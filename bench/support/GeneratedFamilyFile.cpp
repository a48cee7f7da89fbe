#include "GeneratedFamilyFile.h"

#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace jqv::bench {

namespace fs = std::filesystem;

testing::TestFamilyFile GeneratedFamilyFile(const std::string& name) {
    testing::TestFamilyFile layout;
    layout.Name = name;
    for (int p = 1; p <= kGeneratedPersons; ++p) {
        testing::TestPerson person;
        person.Surname = "SURNAME" + std::to_string(p % 997);
        person.GivenNames = "Given" + std::to_string(p);
        person.Sex = p % 2 == 1 ? 'M' : 'F';
        person.BirthYear = static_cast<std::int16_t>(1500 + p / 20);
        person.BirthMonthDay = static_cast<std::int16_t>(100 * (1 + p % 12) + 1 + p % 28);
        person.BirthPlace = "Town " + std::to_string(p % 500);
        if (p % 5 == 0) {
            person.BirthPlace = "A Rather Long Place Name of Parish " + std::to_string(p);
            person.DeathPlace = "Somewhere Else";
        }
        if (p % 8 == 0) person.Notes = "Noted in the parish register.";
        if (p % 8 == 0)
            person.Events.push_back(
                {.Code = "BAPTISM", .Year = person.BirthYear, .Place = "Church"});
        layout.Persons.push_back(std::move(person));
    }
    for (int j = 0; 3 * j + 3 <= kGeneratedPersons; ++j) {
        testing::TestFamily family;
        family.FirstSpouse = 2 * j + 1;
        family.SecondSpouse = 2 * j + 2;
        family.MarriageYear = static_cast<std::int16_t>(1500 + (2 * j + 2) / 20 + 25);
        family.MarriageMonthDay = 615;
        if (j % 4 == 0) family.MarriagePlace = "Chapel " + std::to_string(j % 100);
        for (int c = 3 * j + 3; c <= 3 * j + 5 && c <= kGeneratedPersons; ++c)
            family.Children.push_back(c);
        layout.Families.push_back(std::move(family));
    }
    return layout;
}

BenchFolder::BenchFolder(const std::string& tag, const testing::TestFamilyFile& layout)
    : name_(layout.Name) {
    folder_ = fs::temp_directory_path() / ("jqvbench-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    built_ = testing::BuildFamilyFile(layout);
}

BenchFolder::~BenchFolder() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(folder_, ec);
}

void BenchFolder::Use() const {
    fs::current_path(folder_);
    testing::UseFamilyFileNames(name_);
}

const BenchFolder& GeneratedFolder() {
    static BenchFolder folder("store", GeneratedFamilyFile());
    folder.Use();
    return folder;
}

}  // namespace jqv::bench
