/*
 * Runs the poppler-utils commands through the shell, sends their output to a file in the PDF's own
 * folder and reads that file back as bytes. A command that fails gives an empty string, which the
 * callers turn into zero facts or an empty sheet text. The two text splitters bring a printed
 * sheet and a report page to the same form, so that a test can compare them line by line. The
 * output files have fixed names, so a later call for a PDF in the same folder overwrites the
 * earlier output.
 */
#include "reportkit/PdfPages.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace jqv::testing {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    // The quotes keep a path with blanks in it one word for the shell.
    return "'" + path.string() + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a command writes to a file beside the PDF; empty when it fails.
std::string CommandOutput(const std::string& command, const std::filesystem::path& out) {
    if (std::system((command + " > " + Quoted(out) + " 2>/dev/null").c_str()) != 0) return {};
    return ReadAll(out);
}

// The words of a line with one blank between them: the PDF's text keeps the words of a line,
// not the widths of the gaps between them.
std::string Words(const std::string& line) {
    std::string words;
    bool gap = false;
    for (const char c : line) {
        if (c == ' ' || c == '\r') {
            // A gap counts once a word stands before it and is written just before the next word,
            // so blanks at either end vanish: "  a   b \r" gives "a b".
            gap = !words.empty();
            continue;
        }
        if (gap) words += ' ';
        gap = false;
        words += c;
    }
    return words;
}

}  // namespace

PdfFacts ReadPdfFacts(const std::filesystem::path& pdf) {
    const std::string info =
        CommandOutput("pdfinfo " + Quoted(pdf), pdf.parent_path() / "PDFINFO.OUT");
    PdfFacts facts;
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
        // The 6 skips "Pages:", and atoi passes over the blanks that follow.
        if (line.rfind("Pages:", 0) == 0) facts.Pages = std::atoi(line.c_str() + 6);
        if (line.rfind("Page size:", 0) == 0)
            std::sscanf(line.c_str() + 10, " %lf x %lf", &facts.Width, &facts.Height);
    }
    return facts;
}

std::string PdfSheetText(const std::filesystem::path& pdf, int sheet) {
    const std::string n = std::to_string(sheet);
    return CommandOutput(
        "pdftotext -layout -enc UTF-8 -f " + n + " -l " + n + " " + Quoted(pdf) + " -",
        pdf.parent_path() / "PDFTEXT.OUT");
}

std::vector<std::string> NonBlankLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    const auto take = [&] {
        const std::string words = Words(line);
        if (!words.empty()) lines.push_back(words);
        line.clear();
    };
    for (const char c : text) {
        if (c == '\n' || c == '\f') {
            take();
        } else {
            line += c;
        }
    }
    // The last line may have no line end after it, so it is taken here.
    take();
    return lines;
}

std::vector<std::string> ReportFilePages(const std::string& bytes) {
    std::vector<std::string> pages(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\f') {
            pages.back() += bytes[i];
            continue;
        }
        // With "a\fb\f\r\n" the second form feed has just CR LF after it, so the pages are "a" and
        // "b". Empty input still gives one empty page.
        const std::string rest = bytes.substr(i + 1);
        if (rest.empty() || rest == "\r\n") break;
        pages.emplace_back();
    }
    return pages;
}

}  // namespace jqv::testing
