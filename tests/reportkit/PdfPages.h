#pragma once
// Reading back what the Qt print device printed into a PDF file, with poppler-utils: the sheets'
// count and size (pdfinfo) and each sheet's text (pdftotext -layout); and the pages of a report
// file, to compare them with.

#include <filesystem>
#include <string>
#include <vector>

namespace jqv::testing {

struct PdfFacts {
    int Pages = 0;
    double Width = 0;  // points, of the first sheet
    double Height = 0;
};
// The facts pdfinfo gives; zeros when it cannot read the file.
PdfFacts ReadPdfFacts(const std::filesystem::path& pdf);
// The text of one sheet (1-based), laid out as printed; empty when it cannot be read.
std::string PdfSheetText(const std::filesystem::path& pdf, int sheet);

// The non-blank lines of a text, each its words with one blank between them; lines end at LF,
// CR LF or a form feed.
std::vector<std::string> NonBlankLines(const std::string& text);
// The pages of a report file, split at its form feeds (a form feed that ends the file opens
// none).
std::vector<std::string> ReportFilePages(const std::string& bytes);

}  // namespace jqv::testing
