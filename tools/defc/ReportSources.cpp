/*
 * Converts report definitions both ways between line-based text sources and
 * ReportDefinitionContents, and lists a compiled file in readable form. Going in,
 * ReadReportSources picks the files, the two readers pass '@' lines to a directive function and
 * item lines to ReadItemLine, and CompileReportDefinitions builds the file's bytes. Going out,
 * ReportSourceFiles writes each text and reads it back at once, so a change to one direction needs
 * its match in the other. Helpers throw SourceProblem without a position, and the readers turn it
 * into a DefcError with file and line.
 */
#include "defc/ReportSources.h"

#include <map>
#include <set>

#include "defc/DefcError.h"
#include "defc/InitSections.h"
#include "defc/InitSourceReader.h"
#include "defc/PrintableText.h"
#include "defc/RowNotation.h"
#include "defc/SourceFiles.h"
#include "defc/SourceLines.h"
#include "defc/SourceWords.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportOptionEntry.h"

namespace jqv::defc {

namespace fs = std::filesystem;

namespace {

constexpr char kLineEnd = '\n';
constexpr std::string_view kCommonSection = "COMMON";
constexpr std::size_t kMaxEntry = 255;
constexpr std::size_t kDescriptionWidth = 40;
// Stands in for a missing @messages line when reading, and lets ReportSourceText leave the line
// out when the slots match. A change here alters what sources without the directive mean.
const std::array<std::string, 5> kDefaultMessageSlots = {"M015", "M016", "M017", "M018", "M019"};

// A name of 1 to width characters without blanks, blank-padded to the width.
std::string Name(const std::string& word, std::size_t width, std::string_view what) {
    if (word.empty() || word.size() > width || word.find(' ') != std::string::npos)
        throw SourceProblem(std::string(what) + " '" + word + "' must be 1 to " +
                            std::to_string(width) + " characters without blanks");
    return Fit(word, width);
}

// The rest of an item line as a text (possibly wrapped in '|').
std::string TextOf(std::string_view rest) {
    std::string text = RowFromSource(rest);
    if (text.size() > kMaxEntry) throw SourceProblem("a text is longer than 255 bytes");
    return text;
}

// The three variants of a label: |A|L|H|.
std::array<std::string, 3> LabelVariants(std::string_view rest) {
    const std::string text = TrimTrailingWhiteSpace(rest);
    std::array<std::string, 3> parts;
    // Starts behind the opening bar. For |Name|Nm|N| the bars are found at 5, 8 and 10, giving
    // Name, Nm and N, and from ends at 11, the length of the text. Empty variants pass, so ||||
    // gives three empty parts.
    std::size_t from = 1;
    if (text.empty() || text.front() != '|') throw SourceProblem("a label is written |A|L|H|");
    for (std::string& part : parts) {
        const std::size_t bar = text.find('|', from);
        if (bar == std::string::npos) throw SourceProblem("a label is written |A|L|H|");
        part = text.substr(from, bar - from);
        if (part.size() > kMaxEntry) throw SourceProblem("a label text is longer than 255 bytes");
        from = bar + 1;
    }
    if (from != text.size()) throw SourceProblem("a label is written |A|L|H|");
    return parts;
}

// An item line into the items of a report (or of the common part); false for another line.
bool ReadItemLine(std::string_view line, RdfReport& items, bool headingLines) {
    std::string_view rest = line;
    const std::string keyword = TakeWord(rest);
    if (keyword == "option") {
        const std::string code = Name(TakeWord(rest), 4, "an option code");
        items.Options.push_back(MakeRdfOption(code, SourceNumber(Trim(rest))));
    } else if (keyword == "head" && headingLines) {
        if (rest.size() < 3)
            throw SourceProblem("a heading line needs its group, selector and mode");
        // The three characters are taken by position and not as a word, so a blank can stand as
        // selector or mode.
        const std::string_view kind = rest.substr(0, 3);
        rest.remove_prefix(3);
        if (!rest.empty() && rest.front() != ' ')
            throw SourceProblem("group, selector and mode are three characters");
        // Drops just the one separating blank; a second blank belongs to the text. From "head G12
        // Total" this leaves "Total", and with two blanks before Total the text starts with a
        // blank.
        if (!rest.empty()) rest.remove_prefix(1);
        items.HeadingLines.push_back(MakeHeadingLine(kind[0], kind[1], kind[2], TextOf(rest)));
    } else if (keyword == "text") {
        const std::string name = Name(TakeWord(rest), 8, "a text name");
        items.Texts.push_back(MakeReportText(name, TextOf(rest)));
    } else if (keyword == "label") {
        const std::string key = Name(TakeWord(rest), 5, "a label key");
        const std::int16_t width = SourceNumber(TakeWord(rest));
        // Tested while still 16 bits wide, because the cast to std::uint8_t below would turn 300
        // into 44 without notice.
        if (width < 0 || width > 255) throw SourceProblem("a label width is 0 to 255");
        const std::array<std::string, 3> v = LabelVariants(rest);
        items.Labels.push_back(
            MakeFieldLabel(key, static_cast<std::uint8_t>(width), v[0], v[1], v[2]));
    } else {
        return false;
    }
    return true;
}

// Applies one '@' line to a record that ReadReportSource has filled with defaults, so a directive
// left out keeps its default. The caller keeps seen for the length of one source, which is how a
// repeat is caught across lines.
void ApplyReportDirective(std::string_view line, RdfReport& report, std::set<std::string>& seen) {
    std::string_view rest = line;
    const std::string directive = TakeWord(rest);
    if (!seen.insert(directive).second) throw SourceProblem(directive + " appears twice");
    ReportRecord& r = report.Record;
    if (directive == "@description") {
        const std::string text = RowFromSource(rest);
        if (text.size() > kDescriptionWidth)
            throw SourceProblem("a description is at most 40 characters");
        r.Description = Fit(text, kDescriptionWidth);
    } else if (directive == "@messages") {
        for (std::string& slot : r.MessageSlots) {
            const std::string word = TakeWord(rest);
            slot = word == "-" ? std::string(4, ' ') : word;
            if (slot.size() != 4 || (word != "-" && word.find(' ') != std::string::npos))
                throw SourceProblem("@messages takes five slots of 4 characters (or -)");
        }
        if (!rest.empty()) throw SourceProblem("@messages takes five slots");
    } else if (directive == "@flags") {
        r.ReferenceFlags = Numbers(rest, 1, directive)[0];
    } else if (directive == "@change") {
        r.ChangeCounter = Numbers(rest, 1, directive)[0];
    } else if (directive == "@width") {
        r.PrintWidth = Numbers(rest, 1, directive)[0];
    } else if (directive == "@blank-lines") {
        const std::vector<std::int16_t> n = Numbers(rest, 3, directive);
        r.HeadingBlankLines = n[0];
        r.TitleBlankLines = n[1];
        r.FooterBlankLines = n[2];
    } else if (directive == "@reserved") {
        r.Reserved = Numbers(rest, 1, directive)[0];
    } else {
        throw SourceProblem("unknown directive " + directive);
    }
}

// The caller accepts these lines only before the first section, so the version is settled before a
// table block or common item is read.
void ApplyCommonDirective(std::string_view line, RdfHeader& header, std::set<std::string>& seen) {
    std::string_view rest = line;
    const std::string directive = TakeWord(rest);
    if (!seen.insert(directive).second) throw SourceProblem(directive + " appears twice");
    if (directive == "@version") {
        const std::int16_t version = Numbers(rest, 1, directive)[0];
        if (version != 0 && version != 1) throw SourceProblem("@version is 0 or 1");
        header.Version = static_cast<std::uint8_t>(version);
    } else if (directive == "@reserved") {
        header.Reserved = Numbers(rest, 1, directive)[0];
    } else {
        throw SourceProblem("unknown directive " + directive);
    }
}

// Source texts of items.
std::string OptionLine(std::string_view stored) {
    // A stored option is its code padded to four characters, then the value as a 16-bit pair,
    // hence the offset 4. Name adds the trimmed padding again on reading.
    return "option " + RTrim(OptionEntryCode(stored)) + ' ' +
           Decimal(DecodeInt16Pair(stored.substr(4)));
}

std::string HeadLine(std::string_view stored) {
    const std::string text(stored.substr(3));
    std::string line = "head " + std::string(stored.substr(0, 3));
    // An empty text is left out and not written as ||; ReadItemLine takes a line that ends after
    // the three characters as a heading with an empty text.
    if (!text.empty()) line += ' ' + RowToSource(text);
    return line;
}

std::string TextLine(std::string_view stored) {
    return "text " + RTrim(ReportTextName(stored)) + ' ' + RowToSource(ReportTextBody(stored));
}

std::string LabelLine(std::string_view stored) {
    const FieldLabelParts p = SplitFieldLabel(stored);
    // LabelVariants splits at each bar and knows no escape, so a bar inside a variant would shift
    // the remaining parts.
    for (const std::string& v : {p.A, p.L, p.H}) {
        if (v.find('|') != std::string::npos)
            throw SourceProblem("label " + p.Key + " holds a '|', which its source cannot hold");
    }
    return "label " + RTrim(p.Key) + ' ' + Decimal(p.Width) + " |" + p.A + '|' + p.L + '|' + p.H +
           '|';
}

// Keeps the list order, which is part of the contents. The kinds may follow each other freely,
// because the reader sorts them into separate lists.
void AddLines(std::string& text, const std::vector<std::string>& items,
              std::string (*line)(std::string_view)) {
    for (const std::string& item : items)
        text += line(item) + kLineEnd;
}

// Writes the common source in the order ReadCommonReportSource demands: directives first, then
// sections. The version appears only when it differs from the reader's default.
std::string CommonSourceText(const ReportDefinitionContents& c) {
    std::string text;
    if (c.Header.Version != kRdfVersion) text += "@version " + Decimal(c.Header.Version) + kLineEnd;
    if (c.Header.Reserved != 0) text += "@reserved " + Decimal(c.Header.Reserved) + kLineEnd;
    for (const RdfTableBlock& block : c.Blocks) {
        if (block.Reserved != 0)
            throw SourceProblem("table block " + RTrim(block.Name) +
                                " has a reserved word, which its source cannot hold");
        text += '[' + RTrim(block.Name) + ']' + kLineEnd;
        for (const std::string& entry : block.Entries)
            text += RowToSource(entry) + kLineEnd;
    }
    // Ends the last table block; without this line the items below would be read as entries of
    // that block.
    text += '[' + std::string(kCommonSection) + ']' + kLineEnd;
    AddLines(text, c.CommonTexts, TextLine);
    AddLines(text, c.CommonLabels, LabelLine);
    AddLines(text, c.CommonOptions, OptionLine);
    return text;
}

std::string ReportSourceText(const RdfReport& report) {
    if (!report.HasRecord)
        throw SourceProblem("setup " + report.Entry.Code + " has no record, which no source gives");
    // A source holds the change counter once, and ReadReportSource copies it from the record into
    // the directory entry, so two different counters cannot be written. No directive sets the
    // entry's reserved word either.
    if (report.Entry.ChangeCounter != report.Record.ChangeCounter || report.Entry.Reserved != 0)
        throw SourceProblem("the directory entry of " + report.Entry.Code +
                            " does not match its record");
    const ReportRecord& r = report.Record;
    // Written even when blank: the line then holds ||, which is padded to 40 blanks again on
    // reading.
    std::string text = "@description " + RowToSource(RTrim(r.Description)) + kLineEnd;
    if (r.MessageSlots != kDefaultMessageSlots) {
        text += "@messages";
        for (const std::string& slot : r.MessageSlots)
            text += ' ' + (slot == "    " ? std::string("-") : slot);
        text += kLineEnd;
    }
    // A zero is not written, so reading the source back relies on the record's numbers starting at
    // zero.
    const auto number = [&text](std::string_view directive, std::int16_t value) {
        if (value != 0) text += std::string(directive) + ' ' + Decimal(value) + kLineEnd;
    };
    number("@flags", r.ReferenceFlags);
    number("@change", r.ChangeCounter);
    number("@width", r.PrintWidth);
    if (r.HeadingBlankLines != 0 || r.TitleBlankLines != 0 || r.FooterBlankLines != 0)
        text += "@blank-lines " + Decimal(r.HeadingBlankLines) + ' ' + Decimal(r.TitleBlankLines) +
                ' ' + Decimal(r.FooterBlankLines) + kLineEnd;
    number("@reserved", r.Reserved);
    AddLines(text, report.Options, OptionLine);
    AddLines(text, report.HeadingLines, HeadLine);
    AddLines(text, report.Texts, TextLine);
    AddLines(text, report.Labels, LabelLine);
    return text;
}

// Uses the same line functions as the source writer. An item without a source form, such as a
// label with a bar in a variant, is shown as stored, so it does not stop the listing.
void PrintItems(const std::vector<std::string>& items, std::string (*line)(std::string_view),
                std::ostream& out) {
    for (const std::string& item : items) {
        try {
            out << "    " << Printable(line(item)) << "\n";
        } catch (const SourceProblem&) {
            out << "    stored \"" << Printable(item) << "\"\n";
        }
    }
}

}  // namespace

// Works as a small state machine: before any section it takes directives, inside [COMMON] item
// lines, and under any other name the entries of the last block. Table blocks may stand before or
// after [COMMON], and two of the same name stay two blocks.
ReportDefinitionContents ReadCommonReportSource(std::string_view bytes,
                                                const std::string& fileName) {
    ReportDefinitionContents c;
    c.Header.Tag = std::string(kRdfTag);
    c.Header.Version = kRdfVersion;
    std::set<std::string> seen;
    bool inCommon = false;
    bool commonSeen = false;
    // ReadItemLine fills an RdfReport, so the common items go through a temporary one whose lists
    // are moved out at the end. Its heading list stays empty, as head lines are refused.
    RdfReport common;
    for (const SourceLine& line : ReadSourceLines(bytes)) {
        try {
            const std::string section = SectionHeaderName(line.Text);
            if (!section.empty()) {
                inCommon = section == kCommonSection;
                if (inCommon && commonSeen) throw SourceProblem("[COMMON] appears twice");
                commonSeen = commonSeen || inCommon;
                if (!inCommon) {
                    if (section.size() > 8)
                        throw SourceProblem("a table block name is at most 8 characters");
                    c.Blocks.push_back({Fit(section, 8), 0, {}});
                }
            } else if (line.Text.front() == '@') {
                // Both tests are needed: inCommon covers a file that starts with [COMMON], and the
                // block list covers a start with any other section.
                if (inCommon || !c.Blocks.empty())
                    throw SourceProblem("directives come before the first section");
                ApplyCommonDirective(line.Text, c.Header, seen);
            } else if (inCommon) {
                if (!ReadItemLine(line.Text, common, false))
                    throw SourceProblem("[COMMON] holds text, label and option lines");
            } else if (!c.Blocks.empty()) {
                // Under a table block the line is data, so a row that begins with the word "label"
                // is kept as it stands. A row starting with '@' must be wrapped in bars to get
                // here.
                std::string entry = RowFromSource(line.Text);
                if (entry.size() > kMaxEntry)
                    throw SourceProblem("an entry is longer than 255 bytes");
                c.Blocks.back().Entries.push_back(std::move(entry));
            } else {
                throw SourceProblem("a line before the first section");
            }
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
    }
    if (c.Header.Version == 0 && !common.Options.empty())
        throw DefcError(fileName, 0, "a version 0 file has no common options");
    c.CommonTexts = std::move(common.Texts);
    c.CommonLabels = std::move(common.Labels);
    c.CommonOptions = std::move(common.Options);
    return c;
}

// Starts from the default record, which the directives then overwrite. Directives and items may be
// mixed, since only seen carries over from line to line.
RdfReport ReadReportSource(std::string_view code, std::string_view bytes,
                           const std::string& fileName) {
    RdfReport report;
    report.HasRecord = true;
    report.Record.Code = Fit(code, 4);
    report.Record.Description = std::string(kDescriptionWidth, ' ');
    report.Record.MessageSlots = kDefaultMessageSlots;
    std::set<std::string> seen;
    for (const SourceLine& line : ReadSourceLines(bytes)) {
        try {
            // front() needs at least one character, so this relies on ReadSourceLines passing on
            // no empty lines.
            if (line.Text.front() == '@') {
                ApplyReportDirective(line.Text, report, seen);
            } else if (!ReadItemLine(line.Text, report, true)) {
                throw SourceProblem("not an option, head, text or label line");
            }
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
    }
    // Filled after the loop because @change may stand on the last line. ReportSourceText demands
    // the same match between entry and record.
    report.Entry.Code = report.Record.Code;
    report.Entry.ChangeCounter = report.Record.ChangeCounter;
    return report;
}

// Setups are added in the order of codes and not in the map's sorted order. A problem in a source
// can leave contents partly filled, so a caller must not use it after an exception.
bool ReadReportSources(const fs::path& folder, const std::vector<std::string>& codes,
                       ReportDefinitionContents& contents) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    const std::map<std::string, fs::path> files = SourceFilesIn(folder);
    const std::set<std::string> listed(codes.begin(), codes.end());
    // The names are checked before any source is read, so a stray file is reported ahead of errors
    // inside the others.
    for (const auto& [stem, path] : files) {
        if (stem != kCommonReportStem && !listed.count(stem))
            throw DefcError(path.string(), 0,
                            stem + " is not listed in the [" + std::string(kReportsSection) +
                                "] section of init.txt");
    }
    const auto common = files.find(std::string(kCommonReportStem));
    if (common != files.end()) {
        contents = ReadCommonReportSource(ReadFileBytes(common->second), common->second.string());
    } else {
        // Without a common source the contents still need the tag and the default version. The
        // assignment also clears what the caller passed in.
        contents = ReportDefinitionContents{};
        contents.Header.Tag = std::string(kRdfTag);
        contents.Header.Version = kRdfVersion;
    }
    for (const std::string& code : codes) {
        const auto file = files.find(code);
        if (file == files.end()) continue;
        contents.Reports.push_back(
            ReadReportSource(code, ReadFileBytes(file->second), file->second.string()));
    }
    return true;
}

std::string CompileReportDefinitions(const fs::path& folder,
                                     const std::vector<std::string>& codes) {
    ReportDefinitionContents contents;
    if (!ReadReportSources(folder, codes, contents)) return {};
    // Only the build step is inside the try: problems in a source already arrive as a DefcError
    // naming their file, while the builder raises just a run-time error number.
    try {
        return BuildReportDefinitionFile(contents);
    } catch (const RunTimeError& error) {
        throw DefcError(std::string(kReportDefinitionFileName), 0,
                        "the report definitions do not fit the file's 16-bit counts and "
                        "positions (run-time error " +
                            std::to_string(error.Number()) + ")");
    }
}

// Proves the sources by a full round trip: each text is parsed as soon as it is made, and the file
// built from the parsed contents must match the one built from the originals. Nothing goes to disk
// here; the caller gets paths and texts, the common source first.
std::vector<std::pair<fs::path, std::string>> ReportSourceFiles(
    const ReportDefinitionContents& contents) {
    const fs::path folder(kReportsFolder);
    std::vector<std::pair<fs::path, std::string>> files;
    const std::string commonName = std::string(kCommonReportStem) + std::string(kSourceExtension);
    files.emplace_back(folder / commonName, CommonSourceText(contents));

    // Read back, the sources must give the same file.
    ReportDefinitionContents again;
    try {
        again = ReadCommonReportSource(files.back().second, commonName);
        for (const RdfReport& report : contents.Reports) {
            // The stored code can carry padding; its trimmed form names the file and is checked
            // before that use.
            const std::string stem = RTrim(report.Entry.Code);
            CheckReportCode(stem);
            const std::string name = stem + std::string(kSourceExtension);
            files.emplace_back(folder / name, ReportSourceText(report));
            again.Reports.push_back(ReadReportSource(stem, files.back().second, name));
        }
    } catch (const DefcError& error) {
        // A reading error here means that the new text cannot stand for the contents, so callers
        // get it as a SourceProblem.
        throw SourceProblem(error.what());
    }
    // Compares built bytes and not structures, so a field that never reaches the file cannot cause
    // a mismatch.
    if (BuildReportDefinitionFile(again) != BuildReportDefinitionFile(contents))
        throw SourceProblem("the report definitions cannot be written as sources exactly");
    return files;
}

// The first lines show the counts stored in the header, later ones the sizes of the parsed lists.
// Stored text passes through Printable before it reaches the stream.
void PrintReportDefinitions(std::string_view bytes, std::ostream& out) {
    const ReportDefinitionContents c = ParseReportDefinitionFile(bytes);
    const RdfHeader& h = c.Header;
    out << "Report definition file\n"
        << "Tag " << Printable(h.Tag) << "  version " << int(h.Version) << "  setups "
        << h.DirectoryCount << "  heading lines " << h.HeadingTotal << "  texts " << h.TextTotal
        << "  labels " << h.LabelTotal << "  options " << h.OptionTotal << "  blocks "
        << h.BlockCount << "\n";
    for (const RdfTableBlock& block : c.Blocks) {
        out << "\nBlock " << Printable(block.Name) << "  entries " << block.Entries.size() << "\n";
        for (std::size_t i = 0; i < block.Entries.size(); ++i)
            out << "  " << (i + 1) << " |" << Printable(block.Entries[i]) << "|\n";
    }
    out << "\nCommon: texts " << c.CommonTexts.size() << "  labels " << c.CommonLabels.size()
        << "  options " << c.CommonOptions.size() << "\n";
    PrintItems(c.CommonTexts, TextLine, out);
    PrintItems(c.CommonLabels, LabelLine, out);
    PrintItems(c.CommonOptions, OptionLine, out);
    for (const RdfReport& report : c.Reports) {
        const RdfProgramEntry& e = report.Entry;
        out << "\nSetup " << Printable(e.Code) << "  change " << e.ChangeCounter << "  position "
            << e.Position << "\n";
        // ReportSourceText refuses an entry without a record, while the listing still names it and
        // goes on.
        if (!report.HasRecord) continue;
        const ReportRecord& r = report.Record;
        out << "  |" << Printable(r.Description) << "|  messages";
        for (const std::string& slot : r.MessageSlots)
            out << ' ' << Printable(slot);
        out << "\n  flags " << r.ReferenceFlags << "  width " << r.PrintWidth << "  blank lines "
            << r.HeadingBlankLines << ' ' << r.TitleBlankLines << ' ' << r.FooterBlankLines
            << "  reserved " << r.Reserved << "\n";
        PrintItems(report.Options, OptionLine, out);
        PrintItems(report.HeadingLines, HeadLine, out);
        PrintItems(report.Texts, TextLine, out);
        PrintItems(report.Labels, LabelLine, out);
    }
}

}  // namespace jqv::defc
