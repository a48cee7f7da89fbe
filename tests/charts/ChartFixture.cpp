#include "charts/ChartFixture.h"

#include <filesystem>
#include <sstream>

#include "charts/NodeWorkRecords.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"

namespace jqv::testing {

namespace {

constexpr std::size_t kNodeWorkSlot = 8;

TestPerson Person(const char* surname, const char* given, char sex, std::int16_t born) {
    return {.Surname = surname, .GivenNames = given, .Sex = sex, .BirthYear = born};
}

}  // namespace

TestFamilyFile ChartFamilyFile() {
    TestFamilyFile layout;
    layout.Persons = {Person("ROOT", "Adam", 'M', 1900), Person("ROOT", "Eve", 'F', 1902),
                      Person("ROOT", "Ben", 'M', 1925),  Person("ROOT", "Cara", 'F', 1927),
                      Person("ROOT", "Dan", 'M', 1929),  Person("FIELD", "Fay", 'F', 1926),
                      Person("HILL", "Hal", 'M', 1924),  Person("ROOT", "Gus", 'M', 1950),
                      Person("HILL", "Ida", 'F', 1952),  Person("ROOT", "Jon", 'M', 1975),
                      Person("ROOT", "Kim", 'F', 1955),  Person("LANE", "Liz", 'F', 1930),
                      Person("ROOT", "Max", 'M', 1960),  Person("NASH", "Ned", 'M', 1940)};
    // Kim's links to both parents are marked "*".
    layout.Persons[10].QualifierBits = 0x05;
    layout.Families = {
        {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1924, .Children = {3, 4, 5}},
        {.FirstSpouse = 3, .SecondSpouse = 6, .MarriageYear = 1949, .Children = {8}},
        {.FirstSpouse = 7, .SecondSpouse = 4, .MarriageYear = 1950, .Children = {9}},
        {.FirstSpouse = 8, .SecondSpouse = 9, .MarriageYear = 1974, .Children = {10}},
        {.FirstSpouse = 5, .SecondSpouse = 12, .MarriageYear = 1954, .Children = {11}},
        {.FirstSpouse = 5, .SecondSpouse = 0, .MarriageYear = 1959, .Children = {13}}};
    return layout;
}

TestFamilyFile ChartFamilyFileWithPlaces() {
    TestFamilyFile layout = ChartFamilyFile();
    std::vector<TestFamily>& f = layout.Families;
    f[0].MarriagePlace = "Ur";
    f[1].MarriagePlace = "Osborne House, East Cowes";
    f[1].EndPlace = "Windsor";
    f[1].EndYear = 1980;
    f[2].EndPlace = "Haus Doorn, Netherlands";
    f[2].EndYear = 1985;
    f[3].MarriagePlace = "Leeds";
    f[3].EndPlace = "York";
    f[3].EndYear = 1990;
    f[5].MarriagePlace = "Saint Petersburg, Russia";
    return layout;
}

void ChartTest::SetUp() {
    StoreTestEnvironment::SetUp();
    std::filesystem::copy_file(RuntimeFolder() / "JQVRPTS.RDF",
                               std::filesystem::current_path() / "JQVRPTS.RDF",
                               std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    LoadReportDefinitions("INITIAL");
    FamilySetupState& setups = state().Setups;
    setups.WorkFilePath.clear();
    setups.FileNameTable[kNodeWorkSlot] = Fit(kNodeFileName, 12);
    Build(ChartFamilyFile());
}

void ChartTest::SetOption(std::string_view setup, std::string_view option, std::int16_t value) {
    LoadReportDefinitions(setup);
    for (std::string& entry : Reports().OptionStrings.Texts) {
        if (entry.size() >= 4 && OptionEntryCode(entry) == option)
            SetOptionEntryValue(entry, value);
    }
}

std::string LineHolding(const std::string& text, std::string_view part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return {};
    const std::size_t begin = text.rfind('\n', at) + 1;
    return RTrim(text.substr(begin, text.find('\r', at) - begin));
}

std::string DumpNodeFile(std::string_view bytes) {
    std::ostringstream out;
    if (bytes.size() < kNodeFileHeaderSize) return "short file\n";
    const NodeFileHeader h = DecodeNodeFileHeader(bytes);
    out << "header " << h.Tag << " kind " << int{h.Kind} << " status " << int{h.Status} << " flags "
        << int{h.Flags} << " lines " << int{h.Lines} << " written " << h.WrittenYear << '/'
        << h.WrittenMonthDay << " ids " << h.Id1 << ',' << h.Id2 << " maxGL " << h.MaxGL << " hiGL "
        << h.HiGL << " base " << h.BaseId << " nodes " << h.NodeCount << " hiColumn "
        << h.HiHalfColumn << " paths " << int{h.Path1Length} << ',' << int{h.Path2Length} << '\n';
    // Levels above hi GL that hold only their number are shown as one line.
    std::int16_t emptyFrom = -1;
    for (std::int16_t g = 0; g <= h.MaxGL; ++g) {
        const auto at = static_cast<std::size_t>(NodeGenLevelPosition(g) - 1);
        if (at + kNodeGenLevelRecordSize > bytes.size()) break;
        const NodeGenLevelRecord l = DecodeNodeGenLevelRecord(bytes.substr(at));
        if (g > h.HiGL && l == NodeGenLevelRecord{.GL = g}) {
            if (emptyFrom < 0) emptyFrom = g;
            if (g < h.MaxGL) continue;
        }
        if (emptyFrom >= 0) {
            out << "levels " << emptyFrom << '-' << (l == NodeGenLevelRecord{.GL = g} ? g : g - 1)
                << " empty\n";
            emptyFrom = -1;
            if (l == NodeGenLevelRecord{.GL = g}) continue;
        }
        out << "level " << l.GL << " nodes " << l.FirstNode << '-' << l.LastNode << " columns "
            << l.LowestHalfColumn << '-' << l.HighestHalfColumn << '\n';
    }
    const bool ancestor = h.AncestorFile();
    for (std::int32_t i = 1;; ++i) {
        const auto at = static_cast<std::size_t>(NodeRecordPosition(h, i) - 1);
        if (at + NodeRecordLength(h) > bytes.size()) break;
        const NodeRecord n = DecodeNodeRecord(bytes.substr(at), ancestor);
        out << "node " << i << " parent " << n.ParentNode << " flags 0x" << std::hex << n.Flags
            << std::dec << " person " << n.Person << " column " << n.HalfColumn << " first "
            << n.FirstChild << " count " << n.ChildCount;
        if (ancestor) out << " ahnentafel " << n.Ahnentafel;
        out << '\n';
    }
    return out.str();
}

}  // namespace jqv::testing
