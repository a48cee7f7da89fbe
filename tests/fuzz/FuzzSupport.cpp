/*
 * Readies a process for fuzzing with libFuzzer and gives the targets their input and definition
 * files. Each process works in its own scratch folder, so relative paths from the command line and
 * the environment are made absolute before the current folder changes. The shared harness record
 * remembers both folders, and the scratch folder is removed at exit. For each input a target can
 * reset the program's state, cut the bytes into three datasets and write them as a family file.
 */
#include "FuzzSupport.h"

#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/InitDataFileLayout.h"
#include "core/SharedState.h"
#include "core/TableDefinitionFile.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "store/DatasetHeaders.h"

namespace jqv::fuzz {

namespace {

// The process id follows this prefix; the sweep of old folders relies on that form.
constexpr std::string_view kScratchPrefix = "jqvfuzz-";

// What the harness keeps for the whole process: the folder the target was started in, its
// scratch folder, and the arguments libFuzzer goes on with.
struct Harness {
    std::filesystem::path StartFolder;
    std::filesystem::path ScratchFolder;
    std::vector<std::string> Arguments;
    // Points into Arguments, so that vector and its strings must not change once these are taken.
    // Both live as long as the process because libFuzzer goes on using them.
    std::vector<char*> ArgumentPointers;
};
Harness harness;

std::filesystem::path FromStart(const std::string& path) {
    const std::filesystem::path given(path);
    return given.is_absolute() ? given : harness.StartFolder / given;
}

// libFuzzer's flags whose value is a path.
constexpr std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                           "-features_dir=", "-merge_control_file="};

// An argument without a dash is a corpus folder or an input file. Started in /work, "corpus"
// becomes "/work/corpus" and "-dict=a.txt" becomes "-dict=/work/a.txt"; other flags, and path
// flags without a value, stay as they are.
std::string WithAbsolutePath(const std::string& argument) {
    if (argument.empty()) return argument;
    if (!argument.starts_with('-')) return FromStart(argument).string();
    for (const std::string_view flag : kPathFlags) {
        if (argument.starts_with(flag) && argument.size() > flag.size())
            return std::string(flag) + FromStart(argument.substr(flag.size())).string();
    }
    return argument;
}

void TakeArguments(int* argc, char*** argv) {
    harness.Arguments.assign(*argv, *argv + *argc);
    bool prefixGiven = false;
    for (std::size_t i = 1; i < harness.Arguments.size(); ++i) {
        prefixGiven = prefixGiven || harness.Arguments[i].starts_with("-artifact_prefix=");
        harness.Arguments[i] = WithAbsolutePath(harness.Arguments[i]);
    }
    // Without a prefix libFuzzer would write its finds to the current folder, which is the scratch
    // folder and is deleted at exit. Joining an empty name adds the closing slash, which is needed
    // because file names are appended directly.
    if (!prefixGiven)
        harness.Arguments.push_back("-artifact_prefix=" + (harness.StartFolder / "").string());
    // Taken only after the last push_back, which can move the strings. The closing null is not
    // counted in argc.
    harness.ArgumentPointers.clear();
    for (std::string& argument : harness.Arguments)
        harness.ArgumentPointers.push_back(argument.data());
    harness.ArgumentPointers.push_back(nullptr);
    *argc = static_cast<int>(harness.Arguments.size());
    *argv = harness.ArgumentPointers.data();
}

// Must run before the folder changes, since the seed is written much later from this variable.
void KeepSeedPathAbsolute() {
    const char* seed = std::getenv("JQV_FUZZ_SEED");
    if (seed != nullptr && *seed != '\0') ::setenv("JQV_FUZZ_SEED", FromStart(seed).c_str(), 1);
}

// Whether name is the scratch folder of a process that has ended.
bool OfEndedProcess(const std::string& name) {
    if (!name.starts_with(kScratchPrefix)) return false;
    const std::string digits = name.substr(kScratchPrefix.size());
    // Nine digits at most keep the number within pid_t and std::stol from throwing.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Signal 0 only asks whether the process exists. Failing for lack of permission means that it
    // does, so only ESRCH counts as ended.
    return ::kill(static_cast<pid_t>(std::stol(digits)), 0) != 0 && errno == ESRCH;
}

// Folders are collected first and removed afterwards, so the listing does not change while it is
// read. Errors are ignored, as another process may be sweeping the same folders.
void RemoveEndedScratchFolders(const std::filesystem::path& temp) {
    std::error_code error;
    std::vector<std::filesystem::path> ended;
    for (auto entry = std::filesystem::directory_iterator(temp, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->is_directory(error) && OfEndedProcess(entry->path().filename().string()))
            ended.push_back(entry->path());
    }
    for (const auto& folder : ended)
        std::filesystem::remove_all(folder, error);
}

void RemoveScratchFolder() {
    std::error_code error;
    // Leaves the folder before deleting it. A crash skips this function, and a later process then
    // sweeps the folder away.
    std::filesystem::current_path(harness.StartFolder, error);
    std::filesystem::remove_all(harness.ScratchFolder, error);
}

}  // namespace

void EnterScratchFolder() {
    // Makes repeated calls harmless: targets call this for each input, but the folder and the exit
    // handler are set up once.
    if (!harness.ScratchFolder.empty()) return;
    if (harness.StartFolder.empty()) harness.StartFolder = std::filesystem::current_path();
    const auto temp = std::filesystem::temp_directory_path();
    RemoveEndedScratchFolders(temp);
    harness.ScratchFolder = temp / (std::string(kScratchPrefix) + std::to_string(::getpid()));
    std::filesystem::create_directories(harness.ScratchFolder);
    std::filesystem::current_path(harness.ScratchFolder);
    std::atexit(RemoveScratchFolder);
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One process runs many inputs, so nothing may carry over. No user interface is left installed;
// the caller puts in its own afterwards.
void FreshState() {
    CloseAllChannels();
    ResetState();
    InstallUserInterface(nullptr);
}

StateSnapshot& Saved() {
    static StateSnapshot saved;
    return saved;
}

// A file that cannot be opened gives an empty string.
std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSeedBytesWhenAsked(std::string_view bytes) {
    const char* path = std::getenv("JQV_FUZZ_SEED");
    if (path == nullptr) return;
    WriteScratchFile(path, bytes);
    // Ends the process before any fuzzing; the exit handler still removes the scratch folder.
    std::exit(0);
}

void PatchWorkFileStamp(std::string& file, const FamilyFileStamp& stamp, std::size_t offset) {
    const std::int16_t words[] = {stamp.Year, stamp.MonthDay, stamp.Time};
    // Writes each word low byte first, and only if both its bytes lie within the file, which never
    // grows. With offset 4 and 8 bytes, year and day are written and the time is left out.
    for (std::size_t i = 0; i < 3 && offset + 1 + 2 * i < file.size(); ++i) {
        file[offset + 2 * i] = static_cast<char>(words[i] & 0xff);
        file[offset + 1 + 2 * i] = static_cast<char>((words[i] >> 8) & 0xff);
    }
}

namespace {

// The remainder keeps the length between 0 and left whatever the bytes are: 5 with 3 bytes left
// gives 5 % 4 = 1. Two bytes must be readable at data.
std::size_t SplitWord(const std::uint8_t* data, std::size_t left) {
    return (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) %
           (left + 1);
}

void AppendWord(std::string& out, std::size_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

}  // namespace

// Lengths 2 and 3 before six bytes give parts of 2, 3 and 1. Inputs under four bytes go whole to
// the names. The parts are views, so data must outlive them.
DatasetBytes SplitDatasets(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (size < 4) return {rest, {}, {}};
    rest.remove_prefix(4);
    const std::size_t names = SplitWord(data, rest.size());
    const std::size_t addresses = SplitWord(data + 2, rest.size() - names);
    return {rest.substr(0, names), rest.substr(names, addresses), rest.substr(names + addresses)};
}

// SplitDatasets gives back the same parts as long as names and addresses are each at most 65535
// bytes, the limit of their length words.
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

// Both definition files are made from these tables, so the row counts and widths in one agree with
// the rows in the other.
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
    // The first line is the number of tables, then each gets its name, rows and width, such as
    // "GENDER,2,2".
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace jqv::fuzz;
    // Comes first, as all relative paths are resolved against it.
    harness.StartFolder = std::filesystem::current_path();
    TakeArguments(argc, argv);
    KeepSeedPathAbsolute();
    EnterScratchFolder();
    // Runs last, so that files it writes land in the scratch folder; a target may do without it.
    if (PrepareTarget) PrepareTarget();
    return 0;
}
