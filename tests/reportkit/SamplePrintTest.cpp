// The sample report on the program's print device, set to print into a PDF file: every page's
// lines stand in the PDF in order, the strips of a line wider than the paper on pages of their
// own, and the pages are those the report file holds.

#include <gtest/gtest.h>

#include <QPageSize>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/qt/QtPrintDevice.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using Page = std::vector<std::string>;

// Pages split at form feeds; each line without its blanks, blank lines left out (the PDF's text
// keeps the words of a line, not the widths of the gaps between them).
std::vector<Page> Pages(const std::string& text, const std::string& lineEnd) {
    std::vector<Page> pages(1);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\f') {
            pages.emplace_back();
            ++at;
            continue;
        }
        std::size_t end = text.find_first_of(lineEnd + "\f", at);
        if (end == std::string::npos) end = text.size();
        std::string words;
        for (std::size_t k = at; k < end; ++k) {
            if (text[k] != ' ') words += text[k];
        }
        if (!words.empty()) pages.back().push_back(words);
        at = end;
        if (at < text.size() && text.compare(at, lineEnd.size(), lineEnd) == 0)
            at += lineEnd.size();
    }
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

// The columns from..from+width of each line of a report file's page, as a strip prints them.
std::string Strip(const std::string& report, std::size_t from, std::size_t width) {
    std::string out;
    std::size_t at = 0;
    while (at < report.size()) {
        if (report[at] == '\f') {
            out += '\f';
            ++at;
            continue;
        }
        std::size_t end = report.find("\r\n", at);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(at, end - at);
        out += (line.size() > from ? line.substr(from, width) : std::string()) + "\n";
        at = end + 2;
    }
    return out;
}

std::string PdfText(const std::filesystem::path& pdf) {
    const std::filesystem::path text = pdf.parent_path() / "SAMPLE-PDF.TXT";
    const std::string command =
        "pdftotext -layout -enc UTF-8 '" + pdf.string() + "' '" + text.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::FILE* in = std::fopen(text.c_str(), "rb");
    if (in == nullptr) return {};
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

class SamplePrintTest : public testing::SampleReportRun {
protected:
    void SetUp() override {
        SampleReportRun::SetUp();
        auto device = std::make_unique<QtPrintDevice>([] { return std::string(); });
        device_ = device.get();
        InstallPrintDevice(std::move(device));
        // The sample's paper: the PDF's pages are as wide as the setup's form.
        pdf_ = Folder() / "SAMPLE.PDF";
        QPrinter& printer = device_->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf_.string()));
        printer.setPageSize(QPageSize(QPageSize::Letter));
    }

    QtPrintDevice* device_ = nullptr;
    std::filesystem::path pdf_;
};

TEST_F(SamplePrintTest, ThePdfHoldsEveryPageOfEachStripInOrder) {
    // The same report to a file first: its pages are what each strip prints.
    Ui().Answer('N');  // no references
    Ui().Answer('3');  // all pages
    Print(kFileDestination);
    const std::string report = ReadFile("SAMPLE.TXT");
    const auto width = static_cast<std::size_t>(state().ReportPage.FullLineWidth);

    Ui().Answer('N');
    Ui().Answer('3');
    Ui().Answer('Y');    // the next strip
    Ui().AnswerEnter();  // the PDF file's name
    Print(kPrinterDestination);
    // The last notice names the PDF file the document went into.
    EXPECT_EQ(Ui().ShownCodes(),
              (std::vector<std::string>{"XXXXM061", "XXXXM072", "XXXXM061", "XXXXM072", "XXXXM007",
                                        "XXXXM015", "XXXXM005"}));
    const auto paper = static_cast<std::size_t>(state().ReportOutput.PageWidth);
    ASSERT_GT(paper, 60u);
    ASSERT_LT(paper, width);  // the lines are wider than the paper: two strips
    ASSERT_GE(2 * paper, width);

    const std::vector<Page> fileStrip1 = Pages(Strip(report, 0, paper), "\n");
    const std::vector<Page> fileStrip2 = Pages(Strip(report, paper, paper), "\n");
    ASSERT_EQ(fileStrip1.size(), 6u);

    // Kept beside the screenshots, to be looked at.
    std::filesystem::create_directories(JQV_SCREENSHOT_DIR);
    std::filesystem::copy_file(pdf_, std::filesystem::path(JQV_SCREENSHOT_DIR) / "SamplePrint.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text = PdfText(pdf_);
    ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf_;
    const std::vector<Page> printed = Pages(text, "\n");
    // Twelve pages: the six of the first strip, then the six of the second (pdftotext ends
    // each page with a form feed).
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 12);
    ASSERT_GE(printed.size(), fileStrip1.size());
    for (std::size_t p = 0; p < fileStrip1.size(); ++p) {
        EXPECT_EQ(printed[p], fileStrip1[p]) << "page " << p + 1 << " of the first strip";
    }
    // The second strip: the report's last columns, six pages more.
    std::vector<std::string> tail;
    for (std::size_t p = fileStrip1.size(); p < printed.size(); ++p)
        tail.insert(tail.end(), printed[p].begin(), printed[p].end());
    std::vector<std::string> expectedTail;
    for (const Page& page : fileStrip2)
        expectedTail.insert(expectedTail.end(), page.begin(), page.end());
    EXPECT_EQ(tail, expectedTail);
    EXPECT_FALSE(expectedTail.empty());
}

}  // namespace
}  // namespace jqv
