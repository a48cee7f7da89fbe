#include "FuzzSupport.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/InitDataFileLayout.h"
#include "core/SharedState.h"
#include "core/TableDefinitionFile.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "store/DatasetHeaders.h"

namespace jqv::fuzz {

void EnterScratchFolder() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    const auto folder =
        std::filesystem::temp_directory_path() / ("jqvfuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FreshState() {
    CloseAllChannels();
    ResetState();
    InstallUserInterface(nullptr);
}

StateSnapshot& Saved() {
    static StateSnapshot saved;
    return saved;
}

std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSeedBytesWhenAsked(std::string_view bytes) {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr) return;
    WriteScratchFile(path, bytes);
    std::exit(0);
}

void PatchWorkFileStamp(std::string& file, const FamilyFileStamp& stamp, std::size_t offset) {
    const std::int16_t words[] = {stamp.Year, stamp.MonthDay, stamp.Time};
    for (std::size_t i = 0; i < 3 && offset + 1 + 2 * i < file.size(); ++i) {
        file[offset + 2 * i] = static_cast<char>(words[i] & 0xff);
        file[offset + 1 + 2 * i] = static_cast<char>((words[i] >> 8) & 0xff);
    }
}

namespace {

std::size_t SplitWord(const std::uint8_t* data, std::size_t left) {
    return (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) %
           (left + 1);
}

void AppendWord(std::string& out, std::size_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

}  // namespace

DatasetBytes SplitDatasets(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (size < 4) return {rest, {}, {}};
    rest.remove_prefix(4);
    const std::size_t names = SplitWord(data, rest.size());
    const std::size_t addresses = SplitWord(data + 2, rest.size() - names);
    return {rest.substr(0, names), rest.substr(names, addresses), rest.substr(names + addresses)};
}

std::string JoinDatasets(const std::string& names, const std::string& addresses,
                         const std::string& misc) {
    std::string out;
    AppendWord(out, names.size());
    AppendWord(out, addresses.size());
    return out + names + addresses + misc;
}

void UseScratchFamilyFile(const std::string& name, const DatasetBytes& datasets) {
    WriteScratchFile(name + ".NAM", datasets.Names);
    WriteScratchFile(name + ".ADR", datasets.Addresses);
    WriteScratchFile(name + ".OTH", datasets.Misc);
    auto& files = state().Setups.FileNameTable;
    files[1] = name + ".NAM";
    files[2] = name + ".ADR";
    files[3] = name + ".OTH";
}

namespace {
TableSource Table(const char* name, int width, std::vector<std::string> rows) {
    TableSource t;
    t.Entry.Name = Fit(name, 8);
    t.Entry.EntryLength = static_cast<std::int16_t>(width);
    t.Entry.KeyStart = 1;
    t.Entry.KeyLength = 2;
    t.Rows = std::move(rows);
    return t;
}

std::vector<TableSource> SoundTables() {
    return {Table("ERRMSGS", 40, {"  0Error", " 53Not found"}),
            Table("RELRULES", 14, {"00Common"}),
            Table("RELCODES", 17, {"01FA Father"}),
            Table("GENDER", 2, {"1M", "2F"}),
            Table("REFERENC", 4, {"0101"}),
            Table("UCTRAN", 4, {"\xe9\xc9"}),
            Table("SOUNDEX", 2,
                  {"\xe9"
                   "0"}),
            Table("EVENTS", 30, {"BIRT Birth"}),
            Table("SINGLKEY", 3, {"01Y", "02N"}),
            Table("RPTOPTS", 45, {"MNGP"})};
}
}  // namespace

void WriteSoundInitDataFile() {
    InitSectionSource tables{"TABLES", {std::to_string(SoundTables().size())}};
    for (const TableSource& t : SoundTables())
        tables.Lines.push_back(RTrim(t.Entry.Name) + "," + std::to_string(t.Rows.size()) + "," +
                               std::to_string(t.Entry.EntryLength));
    WriteScratchFile("JQVWINIT.DAT", BuildInitDataFile({tables,
                                                        {"GROUPS", {"3", "XXXX", "INIT", "LIST"}},
                                                        {"SKEGTAB", {"2", "1,1,2"}}}));
}

void WriteSoundTableFile() {
    WriteScratchFile("JQVTABLE.TDF", BuildTableDefinitionFile(SoundTables()));
}

}  // namespace jqv::fuzz
