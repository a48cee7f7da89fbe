#pragma once
// A print device of fixed metrics for tests: 10 characters and 6 lines to the inch unless a
// test sets others, whatever the font. It records what it prints, page by page, and can refuse
// an orientation or fail a number of prints.

#include <string>
#include <utility>
#include <vector>

#include "platform/PrintDevice.h"

namespace jqv::testing {

class FixedPrintDevice : public SettablePrintDevice {
public:
    // Line height and average character width in inches.
    void SetLineHeight(double inches) { lineHeight_ = inches; }
    void SetCharWidth(double inches) { charWidth_ = inches; }
    void RefuseOrientation(bool refuse) { refuseOrientation_ = refuse; }
    // The next n prints (lines or new pages) fail with this error number.
    void FailNext(int n, int errorNumber = 57) {
        failures_ = n;
        failNumber_ = errorNumber;
    }

    // The device prints into this file, as a PDF device does (empty: a printer).
    void PrintIntoFile(std::string path) { documentFile_ = std::move(path); }

    // The check before a report fails with this error number (0: it passes).
    void FailCheck(int errorNumber) { checkFailure_ = errorNumber; }

    // The documents printed: each a list of pages, each page its lines.
    using Page = std::vector<std::string>;
    const std::vector<std::vector<Page>>& Documents() const { return documents_; }
    // The lines of the open (or last) document, pages joined, a form feed "\f" between pages.
    std::vector<std::string> PrintedLines() const;
    int EndedDocuments() const { return ended_; }

    std::string DeviceName() const override { return "Fixed test printer"; }
    int FontCount() const override { return static_cast<int>(fonts_.size()); }
    std::string FontName(int index) const override;
    bool SetOrientation(PageOrientation orientation) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void CheckDocument() override;
    void PrintLine(std::string_view text) override;
    void NewPage() override;
    void EndDocument() override;
    bool DocumentOpen() const override { return open_; }
    std::string DocumentFile() const override { return documentFile_; }

private:
    void MayFail();
    void Open();

    double lineHeight_ = 1.0 / 6;
    double charWidth_ = 0.1;
    bool refuseOrientation_ = false;
    int failures_ = 0;
    int failNumber_ = 57;
    int checkFailure_ = 0;
    std::vector<std::string> fonts_{"Courier New", "MS LineDraw"};
    std::vector<std::vector<Page>> documents_;
    bool open_ = false;
    int ended_ = 0;
    std::string documentFile_;
};

}  // namespace jqv::testing
