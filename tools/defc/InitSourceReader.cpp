/*
 * Splits the init source into sections in one pass: a header line opens a section, and each later
 * line is moved into the section opened last.
 */
#include "defc/InitSourceReader.h"

#include <set>

#include "defc/DefcError.h"
#include "defc/InitSections.h"

namespace jqv::defc {

std::string SectionHeaderName(std::string_view text) {
    const std::string line = TrimTrailingWhiteSpace(text);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return {};
    return line.substr(1, line.size() - 2);
}

std::vector<InitSourceSection> ReadInitSource(std::string_view bytes, const std::string& fileName) {
    std::vector<InitSourceSection> sections;
    std::set<std::string> names;
    for (SourceLine& line : ReadSourceLines(bytes)) {
        const std::string name = SectionHeaderName(line.Text);
        // SectionHeaderName returns an empty name both for ordinary lines and for "[]". The second
        // test sends "[]" to CheckSectionName, which refuses it as empty, instead of keeping it as
        // content.
        if (!name.empty() || TrimTrailingWhiteSpace(line.Text) == "[]") {
            try {
                CheckSectionName(name);
            } catch (const SourceProblem& problem) {
                throw DefcError(fileName, line.Number, problem.what());
            }
            if (!names.insert(name).second)
                throw DefcError(fileName, line.Number, "section [" + name + "] appears twice");
            sections.push_back({name, line.Number, {}});
            continue;
        }
        if (sections.empty())
            throw DefcError(fileName, line.Number, "a line before the first [SECTION]");
        // Moving is possible because the loop holds the lines by non-const reference.
        sections.back().Lines.push_back(std::move(line));
    }
    return sections;
}

}  // namespace jqv::defc
