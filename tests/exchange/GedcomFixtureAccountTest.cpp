// Every line of every GEDCOM file among the test fixtures ends, in the import, as held (its
// value reached the family file), listed under its person or family with its reason, or passed
// over as a line that carries nothing the family file could hold. None is left for the import
// to list as not imported: a line that reaches that entry is one no reader looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomLineAccount.h"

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

// The tag column a file's dialect needs: the exports of the other dialects name theirs.
int ColumnOf(const std::string& file) {
    const std::size_t at = file.find("export-dialect");
    if (at == std::string::npos) return 1;
    const char digit = file[at + std::string("export-dialect").size()];
    return digit >= '1' && digit <= '5' ? digit - '0' : 1;
}

class FixtureAccountTest : public testing::GedcomImportFixture,
                           public ::testing::WithParamInterface<std::string> {
protected:
    // Imports the file on an empty family file: the file's column, yes to the header, and the
    // default of every question after (a file may ask for its character set, its dialect, the
    // characters it read as "?").
    void ImportFixture(const std::string& file) {
        Build(testing::TestFamilyFile{});
        Report().Lines.clear();
        std::vector<int> answers = {'0' + ColumnOf(file), 'Y'};
        answers.insert(answers.end(), 12, 13);
        Import(ReadFile(kFixtures / file), answers);
        Ui().Clear();
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The entries the import made of the lines no reader took.
    std::vector<std::string> OpenLines() const {
        std::vector<std::string> open;
        for (const std::string& line : LogLines()) {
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

INSTANTIATE_TEST_SUITE_P(EveryFixture, FixtureAccountTest, ::testing::ValuesIn(GedcomFixtures()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace jqv
