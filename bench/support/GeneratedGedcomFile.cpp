/*
 * Builds a made-up family tree in memory and prints it as GEDCOM text, with the same result for
 * the same person count. BuildTree fills two tables indexed by the numbers the cross-references
 * use and decides who marries whom. The record writers then walk those tables and add dates,
 * places and notes, drawing each choice from Pick by number and salt instead of from a running
 * generator. The text gathers in one Writer, which hands it over at the end.
 */
#include "GeneratedGedcomFile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <string_view>
#include <vector>

namespace jqv::bench {

namespace {

// The calls to Pick give the table sizes as plain numbers (16 for given names, 24 for surnames, 12
// for months), so resizing a table means changing that bound as well.
constexpr std::array<std::string_view, 16> kMaleNames = {
    "John",   "William", "James", "George", "Thomas", "Henry",    "Charles", "Joseph",
    "Johann", "Pierre",  "Lars",  "José",   "Søren",  "François", "Jürgen",  "Peter"};
constexpr std::array<std::string_view, 16> kFemaleNames = {
    "Mary", "Elizabeth", "Sarah",  "Margaret", "Anna", "Catherine", "Jane",  "Emma",
    "Zoë",  "Marie",     "Ingrid", "Björk",    "Inés", "Hélène",    "Agnes", "Louise"};
constexpr std::array<std::string_view, 24> kSurnames = {
    "Smith", "Johnson", "Brown",  "Miller", "Müller", "Schmidt", "Dubois",     "Larsen",
    "Núñez", "O'Brien", "Taylor", "Wilson", "Clark",  "Lefèvre", "Østergaard", "Walker",
    "Young", "King",    "Wright", "Hill",   "Green",  "Baker",   "Adams",      "Nelson"};
constexpr std::array<std::string_view, 16> kPlaces = {
    "Springfield, Ohio", "Boston, Massachusetts", "Cork, Ireland",  "Hamburg, Germany",
    "Lyon, France",      "Oslo, Norway",          "York, England",  "Québec, Canada",
    "Salem, Oregon",     "Dayton, Ohio",          "Bergen, Norway", "Zürich, Switzerland",
    "Kraków, Poland",    "Porto, Portugal",       "Toledo, Spain",  "Utrecht, Netherlands"};
constexpr std::array<std::string_view, 8> kOccupations = {
    "Farmer", "Miller", "Blacksmith", "Teacher", "Carpenter", "Weaver", "Merchant", "Sailor"};
constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Plain ASCII, so Note can cut it at any byte without splitting a character, and longer than the
// 199 characters WritePerson takes at most.
constexpr std::string_view kNoteText =
    "He emigrated with his brothers in the spring and settled near the river, where he "
    "worked as a miller for many years and later kept the village inn with his wife. The "
    "family bible names every child and the day each was baptised.";

struct Person {
    bool Male = true;
    int ChildOf = 0;  // family number, 0 for a founder
    int SpouseIn = 0;
    int Surname = 0;
    int Given = 0;
    int BirthYear = 0;
};

struct Family {
    int Husband = 0;
    int Wife = 0;
    int MarriageYear = 0;
    std::vector<int> Children;
};

// A fixed stream of numbers, so the text is the same on every run.
std::uint32_t Mix(std::uint32_t x) {
    // Each step can be undone (a shift folded in by xor, a product with an odd constant modulo
    // 2^32), so different inputs never give the same result.
    x ^= x >> 16;
    x *= 0x7FEB352D;
    x ^= x >> 15;
    x *= 0x846CA68B;
    x ^= x >> 16;
    return x;
}

// The result, 0 to n - 1, depends on the arguments alone, so a draw added elsewhere leaves the
// others as they were. The salts in use stay below 131, which keeps person 1 with salt 5 (136)
// apart from person 2 with any salt (262 and up).
int Pick(int person, int salt, int n) {
    return static_cast<int>(Mix(static_cast<std::uint32_t>(person * 131 + salt)) %
                            static_cast<std::uint32_t>(n));
}

// The families of the persons in order: spouses from the unmarried persons (never siblings),
// new founders where none is left, and up to three children each; a family for every three
// persons.
void BuildTree(int count, std::vector<Person>& persons, std::vector<Family>& families) {
    std::deque<int> men, women;
    bool nextMale = true;
    const auto add = [&](bool male, int childOf, int surname, int birthYear) {
        Person p;
        p.Male = male;
        p.ChildOf = childOf;
        p.Surname = surname;
        p.BirthYear = birthYear;
        p.Given = Pick(static_cast<int>(persons.size()), 1, 16);
        persons.push_back(p);
        const int id = static_cast<int>(persons.size()) - 1;
        (male ? men : women).push_back(id);
        return id;
    };
    // Looks at the first four in the queue at most. Children alternate in sex, so a family of
    // three supplies at most two of either, and with three or more waiting a non-sibling is always
    // found. A founder is made only when the queue is empty or holds nothing but siblings.
    const auto take = [&](std::deque<int>& queue, bool male, int notChildOf) {
        for (std::size_t i = 0; i < queue.size() && i < 4; ++i) {
            const int id = queue[i];
            if (notChildOf == 0 || persons[id].ChildOf != notChildOf) {
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
                return id;
            }
        }
        // A founder is born between 1700 and 1719. The founder marries at once, so the queue entry
        // that add makes is taken off again.
        const int id = add(male, 0, Pick(static_cast<int>(persons.size()), 2, 24),
                           1700 + Pick(static_cast<int>(persons.size()), 3, 20));
        (male ? men : women).pop_back();
        return id;
    };
    // Index 0 is a blank in both tables, which leaves 0 free to mean no family in ChildOf and
    // SpouseIn.
    persons.emplace_back();  // persons are numbered from 1
    families.emplace_back();
    for (int f = 1; f <= count / 3; ++f) {
        Family family;
        family.Husband = take(men, true, 0);
        family.Wife = take(women, false, persons[family.Husband].ChildOf);
        // Taken only after both calls to take, since a founder added there can move the persons to
        // new memory.
        Person& husband = persons[static_cast<std::size_t>(family.Husband)];
        Person& wife = persons[static_cast<std::size_t>(family.Wife)];
        husband.SpouseIn = wife.SpouseIn = f;
        // The younger spouse marries in the year of turning 20 to 29. Born 1705 and 1712 with a
        // draw of 4, the couple marries in 1736 and has children in 1737, 1739 and 1741.
        family.MarriageYear = std::max(husband.BirthYear, wife.BirthYear) + 20 + Pick(f, 4, 10);
        const int surname = husband.Surname;  // the children's additions move the persons
        // The blank at index 0 counts in the size, so the last child added gets the number count,
        // and later families stay childless.
        for (int c = 0; c < 3 && static_cast<int>(persons.size()) <= count; ++c) {
            family.Children.push_back(
                add(nextMale, f, surname, std::min(family.MarriageYear + 1 + 2 * c, 2010)));
            nextMale = !nextMale;
        }
        families.push_back(std::move(family));
    }
    // Adds persons only for a count of 1 or 2, where no family is built; from 3 on, two first
    // founders and three children per family already reach the count.
    while (static_cast<int>(persons.size()) <= count)
        add(static_cast<int>(persons.size()) % 2 == 0, 0, 0, 1900);
}

// A date in one of the forms programs write, by the person and the purpose.
std::string Date(int who, int salt, int year) {
    const std::string y = std::to_string(year);
    const std::string day = std::to_string(1 + Pick(who, salt, 28));
    const std::string month(kMonths[static_cast<std::size_t>(Pick(who, salt + 1, 12))]);
    // Of 20 slots, ten give a full date such as 4 MAR 1736, two each give ABT, month and year, or
    // the year alone, and one each gives BEF, AFT, EST and a BET range two years wide.
    switch (Pick(who, salt + 2, 20)) {
        case 0:
        case 1:
            return "ABT " + y;
        case 2:
            return "BEF " + y;
        case 3:
            return "AFT " + y;
        case 4:
            return "BET " + y + " AND " + std::to_string(year + 2);
        case 5:
            return "EST " + y;
        case 6:
        case 7:
            return month + " " + y;
        case 8:
        case 9:
            return y;
        default:
            return day + " " + month + " " + y;
    }
}

std::string Place(int who, int salt) {
    return std::string(kPlaces[static_cast<std::size_t>(Pick(who, salt, 16))]);
}

class Writer {
public:
    void Line(std::string_view text) {
        out_.append(text);
        out_.append("\r\n");
    }
    void Line(int level, std::string_view rest) {
        out_.append(std::to_string(level));
        out_.push_back(' ');
        Line(rest);
    }
    // A note as GEDCOM 5.5 splits it: CONC within words at about 60 characters, CONT at a new
    // line of the text.
    void Note(int level, std::string_view text) {
        std::string_view first = text.substr(0, 60);
        Line(level, "NOTE " + std::string(first));
        // CONC joins without adding a space, so the pieces put together give the text back. A text
        // of 130 becomes NOTE with 60, CONC with 60 and CONC with 10.
        for (std::size_t at = 60; at < text.size(); at += 60)
            Line(level + 1, "CONC " + std::string(text.substr(at, 60)));
        Line(level + 1, "CONT Written down by a grandchild.");
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

std::string Xref(std::string_view prefix, int n) {
    return "@" + std::string(prefix) + std::to_string(n) + "@";
}

void WriteHeader(Writer& w) {
    w.Line("0 HEAD");
    w.Line(1, "SOUR BENCHGEN");
    w.Line(2, "NAME Bench Generator");
    w.Line(2, "VERS 1.0");
    w.Line(1, "DEST ANY");
    w.Line(1, "DATE 1 JAN 2024");
    w.Line(1, "SUBM @SUB1@");
    w.Line(1, "FILE BENCH.GED");
    w.Line(1, "GEDC");
    w.Line(2, "VERS 5.5");
    w.Line(2, "FORM LINEAGE-LINKED");
    w.Line(1, "CHAR UTF-8");
    w.Line("0 @SUB1@ SUBM");
    w.Line(1, "NAME Bench Submitter");
}

void WritePerson(Writer& w, int id, const Person& p) {
    w.Line("0 " + Xref("IND", id) + " INDI");
    const std::string_view given = p.Male ? kMaleNames[static_cast<std::size_t>(p.Given)]
                                          : kFemaleNames[static_cast<std::size_t>(p.Given)];
    w.Line(1, "NAME " + std::string(given) + " /" +
                  std::string(kSurnames[static_cast<std::size_t>(p.Surname)]) + "/");
    w.Line(1, p.Male ? "SEX M" : "SEX F");
    w.Line(1, "BIRT");
    w.Line(2, "DATE " + Date(id, 10, p.BirthYear));
    if (Pick(id, 20, 10) < 7) w.Line(2, "PLAC " + Place(id, 21));
    if (Pick(id, 30, 20) == 0) {
        w.Line(1, "BAPM");
        w.Line(2, "DATE " + Date(id, 31, p.BirthYear));
    }
    // About six in ten of those born before 1930 get a death, 30 to 79 years after the birth, so
    // none falls after 2008.
    if (p.BirthYear < 1930 && Pick(id, 40, 10) < 6) {
        const int died = p.BirthYear + 30 + Pick(id, 41, 50);
        w.Line(1, "DEAT");
        w.Line(2, "DATE " + Date(id, 42, died));
        if (Pick(id, 43, 10) < 8) w.Line(2, "PLAC " + Place(id, 44));
        if (Pick(id, 45, 12) == 0) {
            w.Line(1, "BURI");
            w.Line(2, "DATE " + Date(id, 46, died));
            w.Line(2, "PLAC " + Place(id, 47));
        }
    }
    if (Pick(id, 50, 20) == 0)
        w.Line(1, "OCCU " + std::string(kOccupations[static_cast<std::size_t>(Pick(id, 51, 8))]));
    if (p.SpouseIn != 0) w.Line(1, "FAMS " + Xref("FAM", p.SpouseIn));
    if (p.ChildOf != 0) w.Line(1, "FAMC " + Xref("FAM", p.ChildOf));
    if (Pick(id, 60, 20) == 0) w.Note(1, kNoteText.substr(0, 100 + Pick(id, 61, 100)));
    // Person 100 names N1 and person 200 names N2. GeneratedGedcomText writes one record for each,
    // so the step of 100 must be the same there.
    if (id % 100 == 0) w.Line(1, "NOTE " + Xref("N", id / 100));
    if (Pick(id, 70, 5) == 0) {
        w.Line(1, "CHAN");
        w.Line(2, "DATE 1 JAN 2024");
    }
}

void WriteFamily(Writer& w, int f, const Family& family) {
    w.Line("0 " + Xref("FAM", f) + " FAM");
    w.Line(1, "HUSB " + Xref("IND", family.Husband));
    w.Line(1, "WIFE " + Xref("IND", family.Wife));
    // Each child points back here through FAMC, since BuildTree sets ChildOf to this family's
    // number when it adds the child.
    for (int child : family.Children)
        w.Line(1, "CHIL " + Xref("IND", child));
    w.Line(1, "MARR");
    w.Line(2, "DATE " + Date(f, 80, family.MarriageYear));
    if (Pick(f, 81, 10) < 6) w.Line(2, "PLAC " + Place(f, 82));
    if (Pick(f, 83, 50) == 0) w.Line(1, "DIV Y");
}

}  // namespace

std::string GeneratedGedcomText(int persons) {
    std::vector<Person> people;
    std::vector<Family> families;
    BuildTree(persons, people, families);
    Writer w;
    WriteHeader(w);
    for (int id = 1; id <= persons; ++id)
        WritePerson(w, id, people[static_cast<std::size_t>(id)]);
    for (int f = 1; f <= persons / 3; ++f)
        WriteFamily(w, f, families[static_cast<std::size_t>(f)]);
    // A note record for every hundred persons, each named by one of them.
    for (int n = 1; n <= persons / 100; ++n) {
        w.Line("0 " + Xref("N", n) + " NOTE " + std::string(kNoteText.substr(0, 80)));
        w.Line(1, "CONT Kept as a note record.");
    }
    w.Line("0 TRLR");
    return w.Take();
}

std::filesystem::path WriteGeneratedGedcomFile(const std::filesystem::path& folder,
                                               const std::string& name, int persons) {
    const std::filesystem::path path = folder / name;
    const std::string text = GeneratedGedcomText(persons);
    // Binary mode keeps Windows from turning the LF of each line end into another CR LF. The
    // folder must exist already, as opening a stream creates none.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

}  // namespace jqv::bench
