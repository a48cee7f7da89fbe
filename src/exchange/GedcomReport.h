#pragma once
// The report run that the GEDCOM listing and the log of skipped lines print through: begin the
// report of a setup, open its output, write lines, end a pass. The report framework installs its
// own (BeginReport, OpenReportOutput, LineBuffer with WriteReportLine, EndReport with its
// further passes); until one is installed no report can begin.

#include <cstddef>
#include <memory>
#include <string_view>

namespace jqv {

class GedcomReportOutput {
public:
    virtual ~GedcomReportOutput() = default;
    // BeginReport for the setup code; false when the report cannot begin.
    virtual bool Begin(std::string_view setupCode) = 0;
    // OpenReportOutput; false when the output cannot be opened.
    virtual bool Open() = 0;
    // The line as composed in the report line buffer from column 1, written as a report line
    // (a blank line is not written; a page wait may leave an Esc answer).
    virtual void WriteLine(std::string_view line) = 0;
    // A line that may be wider than the page, written whole: the part past the page width goes
    // on further lines from column indent + 1, broken between words.
    virtual void WriteWrappedLine(std::string_view line, std::size_t indent) {
        (void)indent;
        WriteLine(line);
    }
    // The text made printable (PrintableGedcomText) from column 2 * level + 1 (level 0 to 9), the
    // columns before it blank, written as WriteLine writes a line.
    static constexpr std::size_t kDeepestListedLevel = 9;
    virtual void WriteListedLine(std::string_view text, std::size_t level);
    // EndReport for this pass; true when the report asks for a further pass.
    virtual bool End() = 0;
};

GedcomReportOutput& gedcomReport();
// Installs the report run; an empty pointer puts back the one that cannot begin.
void InstallGedcomReport(std::unique_ptr<GedcomReportOutput> report);

}  // namespace jqv
