#include "GeneratedFamilyFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "BuildPaths.h"
#include "core/SharedState.h"

namespace jqv::bench {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstYear = 1400;   // persons 1 and 2
constexpr int kDeathsUpTo = 2020;  // later deaths are persons still living

// Family j (of persons / 3) has children 3j + 3 to 3j + 5.
int FamiliesOf(int persons) {
    return persons / 3;
}

int HusbandOf(int family) {
    return 2 * family + 1;
}
int WifeOf(int family) {
    return 2 * family + 2;
}
// Every tenth husband married into the file: his parents are not in it, his surname is his own.
bool MarriedIn(int family) {
    return family % 10 == 5;
}
// Every twentieth of those is the husband of the family before entered a second time.
bool EnteredTwice(int family) {
    return family % 200 == 5;
}
// The family whose child person p is, or -1, in a file of the given number of families.
int ParentFamily(int p, int families) {
    if (p < 3) return -1;
    const int family = (p - 3) / 3;
    if (family >= families) return -1;
    if (p % 2 == 1 && (p - 1) / 2 < families && MarriedIn((p - 1) / 2)) return -1;
    return family;
}

// The dates of persons and families, each child born after its parents' marriage, each
// marriage some twenty years after the younger spouse's birth. A few plausible slips are
// planted for the validation runs to find: a 30 February, a marriage at 12, a death before the
// birth.
class GeneratedDates {
public:
    explicit GeneratedDates(int persons) : birth_(static_cast<std::size_t>(persons) + 1, 0) {
        const int families = FamiliesOf(persons);
        for (int p = 1; p <= persons; ++p) {
            // Persons past 2 without parents in the file are husbands who married in.
            const int family = p / 2;
            if (p < 3)
                birth_[static_cast<std::size_t>(p)] = kFirstYear;
            else if (ParentFamily(p, families) >= 0)
                birth_[static_cast<std::size_t>(p)] = ChildBirth(p);
            else if (EnteredTwice(family))
                birth_[static_cast<std::size_t>(p)] = birth_[static_cast<std::size_t>(p - 2)];
            else
                birth_[static_cast<std::size_t>(p)] =
                    ChildBirth(p + 1) + family % 5 - 2;  // near his wife's
        }
    }
    int Birth(int p) const { return birth_[static_cast<std::size_t>(p)]; }
    static int BirthMonthDay(int p) {
        if (p % 4001 == 100) return 230;
        return 100 * (1 + p % 12) + 1 + p % 28;
    }
    // 0 for a person still living.
    int Death(int p) const {
        const int year = Birth(p) + 60 + p % 30;
        if (year > kDeathsUpTo) return 0;
        return p % 5003 == 2500 ? Birth(p) - 1 : year;
    }
    static int DeathMonthDay(int p) { return 100 * (1 + (7 * p) % 12) + 1 + (3 * p) % 28; }
    int Marriage(int family) const {
        const int younger = std::max(Birth(HusbandOf(family)), Birth(WifeOf(family)));
        return younger + (family % 1999 == 17 ? 12 : 22 + family % 3);
    }

private:
    int ChildBirth(int c) const {
        const int family = (c - 3) / 3;
        return Marriage(family) + 1 + 2 * (c - 3 - 3 * family);
    }
    std::vector<int> birth_;
};

}  // namespace

testing::TestFamilyFile GeneratedFamilyFile(const std::string& name, int persons) {
    persons = std::clamp(persons, 1, kGeneratedPersons);
    const int families = FamiliesOf(persons);
    const GeneratedDates dates(persons);
    testing::TestFamilyFile layout;
    layout.Name = name;
    for (int p = 1; p <= persons; ++p) {
        testing::TestPerson person;
        const int family = p % 2 == 1 && p / 2 < families ? p / 2 : -1;
        const int parents = ParentFamily(p, families);
        const bool twice = family >= 0 && EnteredTwice(family);
        // A child bears its father's surname.
        person.Surname =
            parents >= 0 ? layout.Persons[static_cast<std::size_t>(HusbandOf(parents) - 1)].Surname
            : twice      ? layout.Persons[static_cast<std::size_t>(p - 3)].Surname
                         : "SURNAME" + std::to_string(p % 997);
        person.GivenNames = "Given" + std::to_string(twice ? p - 2 : p);
        person.Sex = p % 2 == 1 ? 'M' : 'F';
        person.BirthYear = static_cast<std::int16_t>(dates.Birth(p));
        person.BirthMonthDay =
            static_cast<std::int16_t>(GeneratedDates::BirthMonthDay(twice ? p - 2 : p));
        person.DeathYear = static_cast<std::int16_t>(dates.Death(p));
        if (person.DeathYear != 0)
            person.DeathMonthDay = static_cast<std::int16_t>(GeneratedDates::DeathMonthDay(p));
        person.BirthPlace = "Town " + std::to_string(p % 500);
        if (p % 5 == 0) {
            person.BirthPlace = "A Rather Long Place Name of Parish " + std::to_string(p);
            if (person.DeathYear != 0) person.DeathPlace = "Somewhere Else";
        }
        if (p % 8 == 0) person.Notes = "Noted in the parish register.";
        if (p % 8 == 0)
            person.Events.push_back(
                {.Code = "BAPTISM", .Year = person.BirthYear, .Place = "Church"});
        layout.Persons.push_back(std::move(person));
    }
    for (int j = 0; j < families; ++j) {
        testing::TestFamily family;
        family.FirstSpouse = HusbandOf(j);
        family.SecondSpouse = WifeOf(j);
        family.MarriageYear = static_cast<std::int16_t>(dates.Marriage(j));
        family.MarriageMonthDay = 615;
        if (j % 4 == 0) family.MarriagePlace = "Chapel " + std::to_string(j % 100);
        for (int c = 3 * j + 3; c <= 3 * j + 5 && c <= persons; ++c)
            if (ParentFamily(c, families) == j) family.Children.push_back(c);
        layout.Families.push_back(std::move(family));
    }
    return layout;
}

testing::TestFamilyFile ValidationFamilyFile(const std::string& name, int persons) {
    testing::TestFamilyFile layout = GeneratedFamilyFile(name, persons);
    for (int p = 1; p <= static_cast<int>(layout.Persons.size()); ++p) {
        testing::TestPerson& person = layout.Persons[static_cast<std::size_t>(p - 1)];
        if (p % 3 == 0)
            person.Addresses.push_back({.Line1 = std::to_string(p) + " High Street",
                                        .City = "Town " + std::to_string(p % 300)});
        if (p % 16 == 4) person.LifeRecords.push_back({.Kind = 7, .Text1 = "School"});
        if (p % 64 == 12) person.LifeRecords.push_back({.Kind = 8, .Text1 = "Farmer"});
        if (p % 64 == 44) person.LifeRecords.push_back({.Kind = 9, .Text1 = "Militia"});
        if (p % 64 == 28) person.LifeRecords.push_back({.Kind = 10, .Text1 = "Fever"});
    }
    return layout;
}

testing::TestFamilyFile FullPedigreeFamilyFile(const std::string& name) {
    testing::TestFamilyFile layout;
    layout.Name = name;
    for (int n = 1; n <= kGeneratedPersons; ++n) {
        int generation = 0;
        for (int k = n; k > 1; k /= 2)
            ++generation;
        layout.Persons.push_back({.Surname = "LINE" + std::to_string(n % 613),
                                  .GivenNames = "Ancestor" + std::to_string(n),
                                  .Sex = n == 1 || n % 2 == 0 ? 'M' : 'F',
                                  .BirthYear = static_cast<std::int16_t>(1990 - 28 * generation)});
    }
    for (int n = 1; 2 * n + 1 <= kGeneratedPersons; ++n)
        layout.Families.push_back(
            {.FirstSpouse = 2 * n, .SecondSpouse = 2 * n + 1, .Children = {n}});
    return layout;
}

testing::TestFamilyFile PedigreeFamilyFile(const std::string& name) {
    testing::TestFamilyFile layout;
    layout.Name = name;
    const auto add = [&layout](char sex, int generation) {
        const int id = static_cast<int>(layout.Persons.size()) + 1;
        layout.Persons.push_back({.Surname = "LINE" + std::to_string(id % 613),
                                  .GivenNames = "Ancestor" + std::to_string(id),
                                  .Sex = sex,
                                  .BirthYear = static_cast<std::int16_t>(1990 - 28 * generation)});
        return id;
    };
    const auto room = [&layout] {
        return kGeneratedPersons - static_cast<int>(layout.Persons.size());
    };
    // From the fourth generation on, every 64th father is a brother of the father two places
    // before him, so their children, a couple, are cousins.
    constexpr std::size_t kCousinsEvery = 64;
    constexpr int kFirstCousinGeneration = 4;

    add('M', 0);
    add('F', 0);
    // The persons of a generation in Ahnentafel order, each with the family of its parents.
    std::vector<int> children = {1};
    for (int g = 1; !children.empty() && room() > 0; ++g) {
        std::vector<int> parents;
        std::vector<std::size_t> familyOf(children.size(), 0);
        for (std::size_t k = 0; k < children.size() && room() > 0; ++k) {
            if (g >= kFirstCousinGeneration && k % kCousinsEvery == 2) {
                familyOf[k] = familyOf[k - 2];
                layout.Families[familyOf[k]].Children.push_back(children[k]);
                continue;
            }
            testing::TestFamily family{.FirstSpouse = add('M', g), .Children = {children[k]}};
            if (room() > 0) family.SecondSpouse = add('F', g);
            parents.push_back(family.FirstSpouse);
            if (family.SecondSpouse != 0) parents.push_back(family.SecondSpouse);
            // Person 1's parents are person 2's too.
            if (children[k] == 1) family.Children.push_back(2);
            familyOf[k] = layout.Families.size();
            layout.Families.push_back(std::move(family));
        }
        children = std::move(parents);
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
    // As start-up leaves it: reports may write their reference files.
    state().ProgramContext.ReferenceFilesAllowed = 1;
}

namespace {

// Copies a compiled definition file of the run-time folder into the folder, over one there.
fs::path CopyDefinitionFile(const fs::path& folder, const std::string& name) {
    const fs::path definitions = folder / name;
    fs::copy_file(fs::path(JQV_RUNTIME_DIR) / name, definitions,
                  fs::copy_options::overwrite_existing);
    return definitions;
}

}  // namespace

fs::path BenchFolder::AddReportDefinitions() const {
    return CopyDefinitionFile(folder_, "JQVRPTS.RDF");
}

fs::path BenchFolder::AddPrinterDefinitions() const {
    return CopyDefinitionFile(folder_, "JQVPRINT.PDF");
}

const BenchFolder& GeneratedFolder() {
    static BenchFolder folder("store", GeneratedFamilyFile());
    folder.Use();
    return folder;
}

const BenchFolder& ValidationFolder() {
    static BenchFolder folder("validation", ValidationFamilyFile());
    folder.Use();
    return folder;
}

const BenchFolder& ValidationFolder(const std::string& tag, int persons, int smallPersons) {
    static std::map<std::string, std::unique_ptr<BenchFolder>> folders;
    const bool small = persons == smallPersons;
    const std::string name = tag + (small ? "-small" : "-large");
    std::unique_ptr<BenchFolder>& folder = folders[name];
    if (!folder) {
        folder =
            std::make_unique<BenchFolder>(name, small ? ValidationFamilyFile("SMALL", smallPersons)
                                                      : ValidationFamilyFile("LARGE"));
    }
    folder->Use();
    return *folder;
}

}  // namespace jqv::bench
