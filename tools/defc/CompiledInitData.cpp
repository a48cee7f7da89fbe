#include "defc/CompiledInitData.h"

#include <algorithm>

#include "defc/DefcError.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv::defc {

namespace {

// Splits text at line ends (CR LF, or a lone LF); a last line without an end counts too.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

std::int32_t Number(std::string_view text, std::string_view what) {
    try {
        return ParseInt32(text);
    } catch (const RunTimeError&) {
        throw SourceProblem("the directory's " + std::string(what) + " '" + std::string(text) +
                            "' is not a number");
    }
}

// The directory line "NAME,position".
CompiledInitSection DirectoryEntry(std::string_view line) {
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos)
        throw SourceProblem("a directory line is not NAME,position: " + std::string(line));
    CompiledInitSection section;
    section.Name = Trim(line.substr(0, comma));
    section.Position = Number(line.substr(comma + 1), "position");
    return section;
}

// Where section i's text ends: where the nearest section after it begins, or at the end of the
// file. Of sections sharing a position, the last in the directory holds the text and the ones
// before it are empty.
std::size_t SectionEnd(const std::vector<CompiledInitSection>& sections, std::size_t i,
                       std::size_t fileSize) {
    std::size_t end = fileSize;
    for (std::size_t j = 0; j < sections.size(); ++j) {
        const CompiledInitSection& other = sections[j];
        const bool after = other.Position > sections[i].Position ||
                           (other.Position == sections[i].Position && j > i);
        if (other.InFile && after)
            end = std::min(end, static_cast<std::size_t>(other.Position) - 1);
    }
    return end;
}

}  // namespace

std::vector<CompiledInitSection> ReadCompiledInitData(std::string_view bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty()) throw SourceProblem("the file is empty");
    const std::int32_t count = Number(lines[0], "section count");
    if (count < 0 || static_cast<std::size_t>(count) > lines.size() - 1)
        throw SourceProblem("the directory announces more sections than the file has lines");

    std::vector<CompiledInitSection> sections;
    for (std::int32_t i = 1; i <= count; ++i) {
        CompiledInitSection section = DirectoryEntry(lines[static_cast<std::size_t>(i)]);
        section.InFile =
            section.Position >= 1 && static_cast<std::size_t>(section.Position) <= bytes.size() + 1;
        sections.push_back(std::move(section));
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        CompiledInitSection& section = sections[i];
        if (!section.InFile) continue;
        const std::size_t start = static_cast<std::size_t>(section.Position) - 1;
        const std::size_t end = SectionEnd(sections, i, bytes.size());
        section.Lines = SplitLines(bytes.substr(start, end - start));
    }
    return sections;
}

}  // namespace jqv::defc
