#include "GeneratedFamilyFile.h"

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <system_error>
#include <vector>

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

testing::TestFamilyFile PedigreeFamilyFile(const std::string& name) {
    testing::TestFamilyFile layout;
    layout.Name = name;
    for (int n = 1; n <= kGeneratedPersons; ++n) {
        testing::TestPerson person;
        person.Surname = "LINE" + std::to_string(n % 331);
        person.GivenNames = "Ancestor" + std::to_string(n);
        person.Sex = n == 1 || n % 2 == 0 ? 'M' : 'F';
        person.BirthYear =
            static_cast<std::int16_t>(2000 - 25 * std::bit_width(static_cast<unsigned>(n)));
        layout.Persons.push_back(std::move(person));
    }
    // The couple of child n: 2n and 2n + 1, or for the collapsed children the couple of the
    // child at the same place in the other half of the generation.
    std::vector<std::vector<int>> children(kGeneratedPersons / 2 + 1);
    for (int n = 1; 2 * n + 1 <= kGeneratedPersons; ++n) {
        const int generation = std::bit_width(static_cast<unsigned>(n)) - 1;
        int couple = n;
        if (generation >= 4 && n % 97 == 0) couple = n ^ (1 << (generation - 1));
        children[static_cast<std::size_t>(couple)].push_back(n);
    }
    for (int m = 1; 2 * m + 1 <= kGeneratedPersons; ++m) {
        layout.Families.push_back(
            {.FirstSpouse = 2 * m,
             .SecondSpouse = 2 * m + 1,
             .MarriageYear = layout.Persons[static_cast<std::size_t>(m - 1)].BirthYear,
             .Children = children[static_cast<std::size_t>(m)]});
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
