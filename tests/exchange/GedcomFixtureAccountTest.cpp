// Every line of every GEDCOM file among the test fixtures ends, in the import, as held (its
// value reached the family file), listed under its person or family with its reason, or passed
// over as a line that carries nothing the family file could hold. None is left for the import
// to list as not imported: a line that reaches that entry is one no reader looked at. And each
// line held has its value in the family file, as a dialect-1 export of it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportEnvironment.h"
#include "exchange/GedcomHeldValues.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomState.h"
#include "support/Golden.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = JQV_FIXTURE_DIR;

bool IsGedcomFile(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ged";
}

// The GEDCOM files of all fixture folders, by their path below tests/fixtures.
std::vector<std::string> GedcomFixtures() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kFixtures)) {
        if (entry.is_regular_file() && IsGedcomFile(entry.path()))
            files.push_back(fs::relative(entry.path(), kFixtures).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The tag column a file's dialect needs: the exports of the other dialects and the record
// files name theirs, and a file of another program its column after "-column".
int ColumnOf(const std::string& file) {
    for (const std::string marker : {"export-dialect", "RECORDS", "-column"}) {
        const std::size_t at = file.find(marker);
        if (at == std::string::npos || at + marker.size() >= file.size()) continue;
        const char digit = file[at + marker.size()];
        if (digit >= '1' && digit <= '5') return digit - '0';
    }
    return 1;
}

// Column 5 asks for the line form where the header names no dialect: the fixtures of that
// column that name none are written in the line form of dialect 4.
int LineFormOf(const std::string& file, const std::string& bytes) {
    if (ColumnOf(file) != 5 || bytes.find("JQVV2") != std::string::npos) return 0;
    return 4;
}

class FixtureAccountTest : public testing::GedcomExportEnvironment,
                           public ::testing::WithParamInterface<std::string> {
protected:
    // Imports the file on an empty family file, keeping the lines it holds: the file's column,
    // yes to the header, and the default of every question after (a file may ask for its
    // character set, its dialect, the characters it read as "?").
    void ImportFixture(const std::string& file) {
        Report().Lines.clear();
        Gedcom().LineAccount.KeepHeldLines = true;
        const std::string bytes = ReadFile(kFixtures / file);
        ImportIntoNewFile({}, bytes, ColumnOf(file), LineFormOf(file, bytes), 12);
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The entries the import made of the lines no reader took.
    std::vector<std::string> OpenLines() const {
        std::vector<std::string> open;
        for (const std::string& line : Report().Lines) {
            if (line.find("Line not imported: ") != std::string::npos) open.push_back(line);
        }
        return open;
    }
};

TEST_P(FixtureAccountTest, EveryLineIsHeldListedOrPassedOver) {
    ImportFixture(GetParam());
    const GedcomLineTally& tally = GedcomLineTallies();
    std::string open;
    for (const std::string& line : OpenLines())
        open += "\n" + line;
    EXPECT_EQ(tally.Unaccounted, 0) << GetParam() << ": lines no reader took:" << open;
    EXPECT_GT(tally.Held + tally.Listed + tally.PassedOver, 0) << "the file was read";
}

TEST_P(FixtureAccountTest, EveryHeldLineHasItsValueInTheFamilyFile) {
    ImportFixture(GetParam());
    const testing::HeldValueCheck check;
    const std::vector<std::string> listing = Report().Lines;
    const std::string exported = Export({});
    ASSERT_FALSE(exported.empty());
    std::string missing;
    for (const std::string& line : check.MissingFrom(exported, listing))
        missing += "\n" + line;
    EXPECT_EQ(missing, "") << GetParam() << ": held lines the export does not show:" << missing;
}

// The check itself: an export that lacks a held line's value, or a tie, names that line.
TEST_F(FixtureAccountTest, TheCheckNamesTheHeldLinesAnExportLacks) {
    Gedcom().LineAccount.KeepHeldLines = true;
    ImportIntoNewFile({},
                      "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n"
                      "1 BIRT\r\n2 DATE 12 MAR 1850\r\n2 PLAC Salem\r\n1 FAMC @F1@\r\n"
                      "0 @I2@ INDI\r\n1 NAME Bob /Lee/\r\n1 SEX M\r\n1 FAMS @F1@\r\n0 @F1@ FAM\r\n"
                      "1 HUSB @I2@\r\n1 CHIL @I1@\r\n0 TRLR\r\n",
                      1);
    const testing::HeldValueCheck check;
    const std::string whole = Export({});
    EXPECT_EQ(check.MissingFrom(whole, {}), std::vector<std::string>{});
    std::string lacking = whole;
    for (const std::string_view line : {"2 PLAC Salem\r\n", "1 CHIL @I1@\r\n", "1 FAMC @F1@\r\n"}) {
        const std::size_t at = lacking.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        lacking.erase(at, line.size());
    }
    const std::size_t date = lacking.find("12 Mar 1850");
    ASSERT_NE(date, std::string::npos);
    lacking.replace(date, 11, "12 Mar 1851");
    const std::vector<std::string> missing = check.MissingFrom(lacking, {});
    ASSERT_EQ(missing.size(), 4u) << testing::Visible(lacking);
    EXPECT_EQ(missing[0].substr(0, 27), "line 7: 2 DATE 12 MAR 1850 ");
    EXPECT_EQ(missing[1].substr(0, 21), "line 8: 2 PLAC Salem ");
    EXPECT_EQ(missing[2].substr(0, 21), "line 9: 1 FAMC @F1@ (");
    EXPECT_EQ(missing[3].substr(0, 22), "line 16: 1 CHIL @I1@ (");
    // The listing names the tie: an entry under the child and the family.
    const std::vector<std::string> listing = {"    1     1   Child not linked: 1 CHIL @I1@"};
    EXPECT_EQ(check.MissingFrom(lacking, listing).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, FixtureAccountTest, ::testing::ValuesIn(GedcomFixtures()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace jqv
