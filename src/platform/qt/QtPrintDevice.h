#pragma once
// The print device of the program: a QPrinter on the system's print service (CUPS), or a PDF
// file. It starts on the default printer; with no printer installed it prints into a PDF file
// whose path a provider gives at each document (the report folder). The printer-selection
// dialog works on Printer() and may choose another printer or a PDF file. Its name is the
// printer's, or "PDF": never the path of a file. A file that holds anything but a PDF document
// is never printed over.
//
// The sheet is the report's form: its width and length (a standard size when they are one, a
// size of their own otherwise), in landscape when wider than long, without margins.
//
// Measures come from QFontMetricsF on the printer. Lines print from the paper's corner (a
// report's margins are blanks in its text), one under the other; a line that would pass the
// foot of the paper starts a new page; a page ended by the report begins at its next line. The
// fonts the program names that Linux lacks are listed with the installed ones and drawn with a
// monospace family that has box-drawing glyphs; bytes print as the font draws them
// (FontCharacters).

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <string>
#include <vector>

#include "platform/PrintDevice.h"

namespace jqv {

class QtPrintDevice : public PrintDevice {
public:
    // pdfPath gives the host path of the PDF file a document prints into when no printer is
    // chosen.
    explicit QtPrintDevice(std::function<std::string()> pdfPath);
    ~QtPrintDevice() override;

    // The printer, for the printer-selection dialog.
    QPrinter& Printer() { return printer_; }
    // The family that draws a font name.
    static QString DrawingFamily(const std::string& fontName);

    std::string DeviceName() const override;
    int FontCount() const override;
    std::string FontName(int index) const override;

    void SetFont(const std::string& name) override;
    std::string Font() const override { return fontName_; }
    void SetFontSize(double points) override;
    double FontSize() const override { return fontSize_; }
    void SetBold(bool bold) override;
    bool Bold() const override { return bold_; }
    void SetItalic(bool italic) override;
    bool Italic() const override { return italic_; }
    void SetLineSymbols(std::string_view symbols) override { lineSymbols_ = symbols; }
    bool SetOrientation(PageOrientation orientation) override;
    PageOrientation Orientation() const override;
    bool SetPaperSize(const PaperSize& size) override;
    PaperSize Paper() const override;
    void SetMeasureUnit(MeasureUnit unit) override { unit_ = unit; }
    MeasureUnit Unit() const override { return unit_; }
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    void CheckDocument() override;
    void PrintLine(std::string_view text) override;
    void NewPage() override;
    void EndDocument() override;
    bool DocumentOpen() const override { return painter_.isActive(); }
    std::string DocumentFile() const override;

private:
    bool PrintsToPdf() const;
    // The PDF file of the next document, unless the dialog chose one.
    void TakeDefaultPdfPath();
    // Throws 75 (path/file access error) when the PDF file is another kind of file.
    void RefuseForeignFile() const;
    void BeginDocument();
    void StartNextPage();
    void UpdateFont();

    std::vector<std::string> fonts_;  // the installed families and the stand-in names, sorted
    std::function<std::string()> pdfPath_;
    QString defaultPdf_;  // the provider's path last given to the printer
    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;
    QFont font_;
    std::string fontName_ = "MS LineDraw";
    std::string lineSymbols_;
    double fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    MeasureUnit unit_ = MeasureUnit::Twips;
    double y_ = 0;  // the top of the next line, in printer pixels
    // The report ended the page: the next line starts a new one, and the document's end leaves
    // no blank sheet after its last page.
    bool pageEnded_ = false;
};

}  // namespace jqv
