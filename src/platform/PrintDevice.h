#pragma once
// The print device: the printer that report pages are measured on and printed to. The program
// installs its Qt implementation at start-up; tests install a device of fixed metrics. Until
// one is installed, a device without a printer stands in: it measures like a typewriter (10
// characters and 6 lines to the inch) and refuses to print.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace jqv {

enum class PageOrientation { Portrait, Landscape };
// The sheet a page prints on, in inches as the report sees it: width across, length down.
struct PaperSize {
    double Width = 8.5;
    double Length = 11;
    friend bool operator==(const PaperSize&, const PaperSize&) = default;
};
// The unit of the text measures.
enum class MeasureUnit { Twips, Inches };

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // The printer's name as the printer-selection dialog shows it; a device printing into files
    // names its kind ("PDF"), never a file.
    virtual std::string DeviceName() const = 0;

    // The installed fonts, 0 to FontCount() - 1.
    virtual int FontCount() const = 0;
    virtual std::string FontName(int index) const = 0;

    // The font as set: a device takes the nearest it has, and the getters say what it took.
    virtual void SetFont(const std::string& name) = 0;
    virtual std::string Font() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual double FontSize() const = 0;
    virtual void SetBold(bool bold) = 0;
    virtual bool Bold() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool Italic() const = 0;
    // The bytes the printer setup draws lines with: a device whose font draws box characters
    // draws them for these bytes in lines of a chart, and letters everywhere else.
    virtual void SetLineSymbols(std::string_view /*symbols*/) {}

    // False when the device refuses the orientation; it then keeps the one it had.
    virtual bool SetOrientation(PageOrientation orientation) = 0;
    virtual PageOrientation Orientation() const = 0;
    // The sheet of the next pages: a standard size when it is one, else a size of its own; a
    // sheet wider than long prints in landscape. False when the device refuses it (a size of 0
    // or less); it then keeps the sheet it had.
    virtual bool SetPaperSize(const PaperSize& size) = 0;
    virtual PaperSize Paper() const = 0;

    virtual void SetMeasureUnit(MeasureUnit unit) = 0;
    virtual MeasureUnit Unit() const = 0;
    // The width of the widest line and the height of all lines of a text in the current font
    // and unit; lines are separated by carriage returns.
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;

    // Checks, before a report prints, that a document can be made: the printer is there, or the
    // file it prints into can be created. Throws RunTimeError with the error number otherwise.
    virtual void CheckDocument() = 0;
    // Printing. The first line starts a print document; NewPage starts the next page of it and
    // EndDocument sends it to the printer. Failures throw RunTimeError with the error number.
    virtual void PrintLine(std::string_view text) = 0;
    virtual void NewPage() = 0;
    virtual void EndDocument() = 0;
    virtual bool DocumentOpen() const = 0;
    // The host path of the file the device prints its documents into (a PDF file when there is
    // no printer); empty for a printer.
    virtual std::string DocumentFile() const { return {}; }
};

// The font, orientation and unit kept exactly as set, for devices that take every setting.
class SettablePrintDevice : public PrintDevice {
public:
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
    bool SetPaperSize(const PaperSize& size) override;
    PaperSize Paper() const override { return paper_; }
    void SetMeasureUnit(MeasureUnit unit) override { unit_ = unit; }
    MeasureUnit Unit() const override { return unit_; }

private:
    std::string font_;
    double size_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    PageOrientation orientation_ = PageOrientation::Portrait;
    PaperSize paper_;
    MeasureUnit unit_ = MeasureUnit::Twips;
};

// A device with no printer behind it: typewriter metrics, every font and orientation taken as
// set, and every print fails with run-time error 68 (device unavailable).
class NoPrintDevice : public SettablePrintDevice {
public:
    std::string DeviceName() const override { return ""; }
    int FontCount() const override { return 0; }
    std::string FontName(int) const override { return ""; }
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void CheckDocument() override;
    void PrintLine(std::string_view text) override;
    void NewPage() override;
    void EndDocument() override {}
    bool DocumentOpen() const override { return false; }
};

// The lines of a text to measure (separated by carriage returns): how many, and the length of
// the longest.
std::size_t TextLineCount(std::string_view text);
std::size_t WidestTextLine(std::string_view text);
// Inches in a measure unit.
double InchesIn(MeasureUnit unit, double inches);
// True when a PDF document may print into the file at a host path: there is none, or it holds a
// PDF document (an earlier print). Any other file, a printer definition file among them, is
// never printed over.
bool MayPrintPdfInto(const std::filesystem::path& hostPath);

// The installed device. Until one is installed, a NoPrintDevice answers.
PrintDevice& printDevice();
void InstallPrintDevice(std::unique_ptr<PrintDevice> device);
// Takes the installed device back out (tests that keep their own).
std::unique_ptr<PrintDevice> TakePrintDevice();

}  // namespace jqv
