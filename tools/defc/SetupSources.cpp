/*
 * Reads the setups source into FamilyDefinitionContents, writes such contents back as a source,
 * and makes the relative folders that setups name. ReadSetupSource collects the @file lines and
 * one SetupBlock for each [NAME], and builds the header and the parallel Setups and SetupFileNames
 * lists after the last line, because file names and the default depend on the whole source.
 * SetupSourceText runs its own text through that reader again, so both must change together.
 * Stored texts have fixed widths: reading pads them and writing trims them.
 */
#include "defc/SetupSources.h"

#include <array>
#include <map>
#include <set>

#include "defc/DefcError.h"
#include "defc/InitSourceReader.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace fs = std::filesystem;

namespace {

constexpr char kLineEnd = '\n';
constexpr std::string_view kFileDirective = "@file";
constexpr std::string_view kDefaultWord = "Default";
constexpr char kNoDriveMark = '-';
constexpr int kFilesPerSetup = 4;
constexpr int kTableSlots = kFileNameSlots - 1;  // slots 1 to 14
// The position of a key is the index of its folder in FamilySetup, for reading and writing alike,
// so reordering the keys would swap folders.
constexpr std::array<std::string_view, 4> kFolderKeys = {"FamilyPath", "WorkPath", "TransferPath",
                                                         "ReportPath"};

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return TrimTrailingWhiteSpace(text);
}

// Free-format items as the init data file's reader takes them: separated by commas, blanks
// around them dropped, a text in double quotes kept as it stands.
std::vector<std::string> Items(std::string_view line) {
    std::vector<std::string> items;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::string item;
        // A quoted item may hold commas. Text between the closing quote and the next comma is
        // dropped, and a quote that never closes takes the rest of the line.
        if (at < line.size() && line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            item = std::string(line.substr(at + 1, end - at - 1));
            at = line.find(',', end);
        } else {
            const std::size_t comma = line.find(',', at);
            item = Trimmed(
                line.substr(at, comma == std::string_view::npos ? line.size() - at : comma - at));
            at = comma;
        }
        // Empty items count: "A,,B" gives three items, "A," gives two, and an empty line gives
        // one.
        items.push_back(std::move(item));
        if (at == std::string_view::npos) break;
        ++at;
    }
    return items;
}

FdfFileEntry Entry(std::string_view key, std::string_view kind, std::string_view name) {
    return {Fit(key, kFileKeyWidth), Fit(kind, kFileKindWidth), Fit(name, kFileNameWidth)};
}

void CheckLength(std::string_view value, std::size_t most, std::string_view what) {
    if (value.size() > most)
        throw SourceProblem(std::string(what) + " has more than " + std::to_string(most) +
                            " characters");
}

FdfFileEntry FileDirective(std::string_view rest) {
    const std::vector<std::string> items = Items(rest);
    if (items.size() != 3) throw SourceProblem("expected @file KEY,KIND,NAME");
    CheckLength(items[0], kFileKeyWidth, "a file key");
    CheckLength(items[1], kFileKindWidth, "a file kind");
    CheckLength(items[2], kFileNameWidth, "a file name");
    return Entry(items[0], items[1], items[2]);
}

void CheckSetupName(std::string_view name) {
    if (name.empty() || name.size() > kSetupNameWidth)
        throw SourceProblem("a setup name has 1 to 8 characters");
    for (char c : name) {
        if (IsWhiteSpace(c) || (c >= 'a' && c <= 'z') || c == '[' || c == ']')
            throw SourceProblem("a setup name is upper case, without blanks or brackets");
    }
}

// The path between two backslashes, so that a ".." at either end stands between two as well.
std::string Delimited(std::string_view path) {
    std::string text(1, '\\');
    text += path;
    text += '\\';
    return text;
}

// "D:PATH" (a drive letter A to Z), or a path alone; the path is stored as written.
SetupFolder FolderFromSource(std::string_view value) {
    SetupFolder folder{' ', ""};
    // C:\DATA gives drive C and path \DATA. Without a colon in second place the drive stays blank
    // and the whole value is the path.
    if (value.size() >= 2 && value[1] == ':') {
        if (value[0] < 'A' || value[0] > 'Z')
            throw SourceProblem("a drive is an upper-case letter A to Z");
        folder.Drive = value[0];
        value.remove_prefix(2);
    }
    CheckLength(value, kSetupFolderPathWidth, "a folder path");
    // The compiler makes relative folders below the run-time folder: they stay inside it.
    if (folder.Drive == ' ' && Delimited(value).find("\\..\\") != std::string::npos)
        throw SourceProblem("a folder must not climb out with \"..\"");
    folder.Path = Fit(value, kSetupFolderPathWidth);
    return folder;
}

// Reverses FolderFromSource. A blank drive with an empty path gives an empty text, and the writer
// then leaves the key out; drive C with an empty path gives C: alone, which reads back the same.
std::string FolderToSource(const SetupFolder& folder) {
    const std::string path = RTrim(folder.Path);
    if (folder.Drive >= 'A' && folder.Drive <= 'Z')
        return std::string(1, folder.Drive) + ":" + path;
    if (folder.Drive != ' ')
        throw SourceProblem("a folder's drive byte is neither a letter nor blank");
    return path;
}

// Returns exactly four padded names, so an empty list in SetupBlock can only mean that no Files
// line was given. An empty item is allowed and becomes a blank name.
std::vector<std::string> FilesFromSource(std::string_view value) {
    std::vector<std::string> names = Items(value);
    if (names.size() != kFilesPerSetup) throw SourceProblem("Files names exactly four files");
    for (std::string& name : names) {
        CheckLength(name, kFileNameWidth, "a file name");
        name = Fit(name, kFileNameWidth);
    }
    return names;
}

// A dash marks a position without a drive and is stored as a blank: C-D- becomes C, blank, D,
// blank. SetupSourceText puts the dashes back.
std::string DrivesFromSource(std::string_view value) {
    if (value.size() != 4) throw SourceProblem("DatasetDrives has four characters");
    std::string drives;
    for (char c : value) {
        if (c == kNoDriveMark) {
            drives += ' ';
        } else if (c >= 'A' && c <= 'Z') {
            drives += c;
        } else {
            throw SourceProblem("DatasetDrives holds drive letters A to Z or '-'");
        }
    }
    return drives;
}

std::int16_t NumberFromSource(std::string_view value) {
    try {
        return ParseInt16(value);
    } catch (const RunTimeError&) {
        throw SourceProblem("expected a whole number from -32768 to 32767");
    }
}

// One setup block while it is read.
struct SetupBlock {
    FamilySetup Setup;
    std::vector<std::string> Names;  // empty: the file-name table's first four
    bool Default = false;
    std::set<std::string> Keys;
};

// Keys left out of a block must still give full-width values, so the folders and drives start as
// blanks.
FamilySetup BlankSetup(std::string_view name) {
    FamilySetup s;
    s.Name = Fit(name, kSetupNameWidth);
    for (SetupFolder& folder : s.Folders)
        folder = {' ', std::string(kSetupFolderPathWidth, ' ')};
    s.DatasetDrives = std::string(4, ' ');
    return s;
}

// Applies one line to the block opened by the last [NAME]. Default has no equals sign, so it is
// tested first and has its own flag, as it never reaches Keys.
void ApplySetupLine(SetupBlock& block, std::string_view text) {
    if (text == kDefaultWord) {
        if (block.Default) throw SourceProblem("Default is given twice");
        block.Default = true;
        return;
    }
    // Splits at the first equals sign, so a value may hold more of them: Description=A=B gives
    // A=B.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw SourceProblem("expected KEY=VALUE, the word Default, or a [NAME] line");
    const std::string key = Trimmed(text.substr(0, equals));
    const std::string value = Trimmed(text.substr(equals + 1));
    if (!block.Keys.insert(key).second) throw SourceProblem(key + " is given twice");
    FamilySetup& s = block.Setup;
    for (std::size_t i = 0; i < kFolderKeys.size(); ++i) {
        if (key == kFolderKeys[i]) {
            s.Folders[i] = FolderFromSource(value);
            return;
        }
    }
    if (key == "Description") {
        CheckLength(value, kSetupDescriptionWidth, "a description");
        s.Description = Fit(value, kSetupDescriptionWidth);
    } else if (key == "Files") {
        block.Names = FilesFromSource(value);
    } else if (key == "DatasetDrives") {
        s.DatasetDrives = DrivesFromSource(value);
    } else if (key == "BasePerson") {
        s.BasePersonId = NumberFromSource(value);
    } else if (key == "RelativeCount") {
        s.RelativeCount = NumberFromSource(value);
    } else {
        throw SourceProblem("unknown key " + key);
    }
}

}  // namespace

// Flattens the lines into one list and reads it in fours, so an entry may run over a line end. The
// first item of each four is skipped. An incomplete group at the end is dropped: ten items give
// two entries, as a third would need items 8 to 11. Reading stops at kFileNameSlots entries.
std::vector<FdfFileEntry> FilesSectionEntries(const std::vector<SourceLine>& lines) {
    std::vector<std::string> items;
    for (const SourceLine& line : lines) {
        for (std::string& item : Items(line.Text))
            items.push_back(std::move(item));
    }
    std::vector<FdfFileEntry> entries;
    for (std::size_t i = 0; i + 3 < items.size() && entries.size() < kFileNameSlots; i += 4)
        entries.push_back(Entry(items[i + 1], items[i + 2], items[i + 3]));
    return entries;
}

// Reads the lines first, then settles what needs the whole source: the file-name table, names left
// out and the default setup. If there are @file lines they replace filesSection entirely; the two
// are not mixed.
FamilyDefinitionContents ReadSetupSource(std::string_view bytes, const std::string& fileName,
                                         const std::vector<FdfFileEntry>& filesSection) {
    std::vector<FdfFileEntry> fileEntries;
    std::vector<SetupBlock> blocks;
    std::set<std::string> names;
    for (const SourceLine& line : ReadSourceLines(bytes)) {
        const std::string text = Trimmed(line.Text);
        try {
            const std::string name = SectionHeaderName(text);
            // An empty name otherwise marks a line that is no header, so [] is singled out to get
            // the setup-name error and not the one for a stray line.
            if (!name.empty() || text == "[]") {
                CheckSetupName(name);
                if (!names.insert(name).second)
                    throw SourceProblem("setup " + name + " appears twice");
                blocks.push_back({BlankSetup(name), {}, false, {}});
            } else if (text.rfind(kFileDirective, 0) == 0) {
                if (!blocks.empty()) throw SourceProblem("@file lines come before the first setup");
                fileEntries.push_back(
                    FileDirective(std::string_view(text).substr(kFileDirective.size())));
            } else if (blocks.empty()) {
                throw SourceProblem("a line before the first [NAME]");
            } else {
                ApplySetupLine(blocks.back(), text);
            }
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
    }
    if (blocks.empty()) throw DefcError(fileName, 0, "no setup is given");

    const bool fromFilesSection = fileEntries.empty();
    if (fromFilesSection) {
        if (filesSection.size() < kFileNameSlots)
            throw DefcError(fileName, 0,
                            "without @file lines the FILES section of init.txt must hold 15 "
                            "entries");
        // Skips slot 0 and takes slots 1 to 14, which is why 15 entries must be there.
        fileEntries.assign(filesSection.begin() + 1, filesSection.begin() + 1 + kTableSlots);
    } else if (fileEntries.size() < kFilesPerSetup || fileEntries.size() > 32767) {
        throw DefcError(fileName, 0, "give from 4 to 32767 @file lines");
    }

    FamilyDefinitionContents c;
    // The header counts the table entries beyond the first four: 14 entries give 10. The limits
    // checked above keep this number from going negative or past 16 bits.
    c.Header = FdfHeader{std::string(kFdfTag),
                         kFdfVersion,
                         kFilesPerSetup,
                         static_cast<std::int16_t>(fileEntries.size() - kFilesPerSetup),
                         0,
                         1,
                         0};
    int defaults = 0;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        SetupBlock& block = blocks[n];
        // Must run before the default setup's names overwrite these table entries below, or setups
        // without a Files line would take on the default's names.
        if (block.Names.empty()) {
            for (int j = 0; j < kFilesPerSetup; ++j)
                block.Names.push_back(fileEntries[j].FileName);
        }
        if (block.Default) {
            ++defaults;
            // Setups are numbered from 1 in the header. If no block says Default, the header's
            // initial number stays.
            c.Header.DefaultSetup = static_cast<std::int16_t>(n + 1);
        }
        c.Setups.push_back(block.Setup);
        c.SetupFileNames.push_back(block.Names);
    }
    if (defaults > 1) throw DefcError(fileName, 0, "more than one setup is marked Default");
    // The table's first slots carry the names of the setup that is current when the file is
    // written: the default one.
    if (fromFilesSection) {
        // Subtracting 1 turns the header's number back into an index. Entries from @file lines are
        // left as written.
        for (int j = 0; j < kFilesPerSetup; ++j)
            fileEntries[j].FileName = c.SetupFileNames[c.Header.DefaultSetup - 1][j];
    }
    c.FileEntries = std::move(fileEntries);
    return c;
}

// Writes explicit @file lines, so the text does not depend on the FILES section. Setups and
// SetupFileNames are matched by position and must be equally long.
std::string SetupSourceText(const FamilyDefinitionContents& contents) {
    const FdfHeader& h = contents.Header;
    if (h.Tag != kFdfTag || h.Version != kFdfVersion || h.FilesPerSetup != kFilesPerSetup)
        throw SourceProblem("only version 1 files with four names per setup have a source");
    std::string text;
    for (const FdfFileEntry& e : contents.FileEntries)
        text += std::string(kFileDirective) + ' ' + RTrim(e.Key) + ',' + RTrim(e.Kind) + ',' +
                RTrim(e.FileName) + kLineEnd;
    for (std::size_t n = 0; n < contents.Setups.size(); ++n) {
        const FamilySetup& s = contents.Setups[n];
        text += kLineEnd;
        text += '[' + RTrim(s.Name) + ']' + kLineEnd;
        if (!RTrim(s.Description).empty()) text += "Description=" + RTrim(s.Description) + kLineEnd;
        for (std::size_t i = 0; i < kFolderKeys.size(); ++i) {
            const std::string folder = FolderToSource(s.Folders[i]);
            if (!folder.empty()) text += std::string(kFolderKeys[i]) + '=' + folder + kLineEnd;
        }
        std::string files;
        for (const std::string& name : contents.SetupFileNames[n]) {
            if (!files.empty()) files += ',';
            files += RTrim(name);
        }
        text += "Files=" + files + kLineEnd;
        if (s.DatasetDrives != std::string(4, ' ')) {
            std::string drives = s.DatasetDrives;
            for (char& c : drives) {
                if (c == ' ') c = kNoDriveMark;
            }
            text += "DatasetDrives=" + drives + kLineEnd;
        }
        if (s.BasePersonId != 0) text += "BasePerson=" + Decimal(s.BasePersonId) + kLineEnd;
        if (s.RelativeCount != 0) text += "RelativeCount=" + Decimal(s.RelativeCount) + kLineEnd;
        if (static_cast<std::size_t>(h.DefaultSetup) == n + 1)
            text += std::string(kDefaultWord) + kLineEnd;
    }

    bool same = false;
    try {
        // The empty list stands for the FILES section, so contents without file entries fail here
        // with a DefcError. A file name holding a comma fails too, as it reads back as two items.
        same =
            BuildFamilyDefinitionFile(ReadSetupSource(text, std::string(kSetupsSourceName), {})) ==
            BuildFamilyDefinitionFile(contents);
    } catch (const DefcError& error) {
        throw SourceProblem(error.what());
    }
    if (!same) throw SourceProblem("the setups cannot be written as a source exactly");
    return text;
}

// Handles just the folders that belong below outDir: those with a drive, with a path starting at a
// backslash or without a path are passed over.
void MakeRelativeSetupFolders(const FamilyDefinitionContents& contents, const fs::path& outDir) {
    for (const FamilySetup& setup : contents.Setups) {
        for (const SetupFolder& folder : setup.Folders) {
            std::string path = RTrim(folder.Path);
            if (folder.Drive != ' ' || path.empty() || path[0] == '\\') continue;
            // std::filesystem takes a slash as a separator on every platform, which is not so for
            // a backslash: DATA\WORK becomes DATA/WORK.
            for (char& c : path) {
                if (c == '\\') c = '/';
            }
            std::error_code ec;
            // A folder that already exists is no error, so setups may share one and the call can
            // be repeated.
            fs::create_directories(outDir / path, ec);
            if (ec) throw DefcError((outDir / path).string(), 0, "the folder cannot be made");
        }
    }
}

}  // namespace jqv::defc
