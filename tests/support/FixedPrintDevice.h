#pragma once
// A print device of fixed metrics for tests: 10 characters and 6 lines to the inch unless a
// test sets others, whatever the font. It records what it prints, page by page, and can refuse
// an orientation or fail a number of prints.

#include <string>
#include <vector>

#include "platform/PrintDevice.h"

namespace jqv::testing {

class FixedPrintDevice : public PrintDevice {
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

    // The documents printed: each a list of pages, each page its lines.
    using Page = std::vector<std::string>;
    const std::vector<std::vector<Page>>& Documents() const { return documents_; }
    // The lines of the open (or last) document, pages joined, a form feed "\f" between pages.
    std::vector<std::string> PrintedLines() const;
    int EndedDocuments() const { return ended_; }

    std::string DeviceName() const override { return "Fixed test printer"; }
    int FontCount() const override { return static_cast<int>(fonts_.size()); }
    std::string FontName(int index) const override;
    void SetFont(const std::string& name) override { font_ = name; }
    std::string Font() const override { return font_; }
    void SetFontSize(double points) override { size_ = points; }
    double FontSize() const override { return size_; }
    void SetBold(bool bold) override { bold_ = bold; }
    bool Bold() const override { return bold_; }
    void SetItalic(bool italic) override { italic_ = italic; }
    bool Italic() const override { return italic_; }
    bool SetOrientation(PageOrientation orientation) override;
    PageOrientation Orientation() const override { return orientation_; }
    void SetMeasureUnit(MeasureUnit unit) override { unit_ = unit; }
    MeasureUnit Unit() const override { return unit_; }
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void PrintLine(std::string_view text) override;
    void NewPage() override;
    void EndDocument() override;
    bool DocumentOpen() const override { return open_; }

private:
    void MayFail();
    void Open();

    double lineHeight_ = 1.0 / 6;
    double charWidth_ = 0.1;
    bool refuseOrientation_ = false;
    int failures_ = 0;
    int failNumber_ = 57;
    std::vector<std::string> fonts_{"Courier New", "MS LineDraw"};
    std::string font_ = "Courier New";
    double size_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    PageOrientation orientation_ = PageOrientation::Portrait;
    MeasureUnit unit_ = MeasureUnit::Twips;
    std::vector<std::vector<Page>> documents_;
    bool open_ = false;
    int ended_ = 0;
};

}  // namespace jqv::testing
