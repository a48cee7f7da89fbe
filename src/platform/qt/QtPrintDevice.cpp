#include "platform/qt/QtPrintDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/FontCharacters.h"
#include "platform/RunTimeError.h"
#include "platform/qt/QtFixedFont.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

constexpr double kSmallestPoints = 1;
// The name of the device while it prints into PDF files.
constexpr std::string_view kPdfDeviceName = "PDF";
// A line may reach this far (in printer pixels) past the foot of the sheet: a page measured in
// whole lines of the font fills the sheet to the last rounding.
constexpr double kFootTolerance = 0.5;

// The lines of a text to measure, separated by carriage returns.
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\r');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

QString HostString(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace

QtPrintDevice::QtPrintDevice(std::function<std::string()> pdfPath) : pdfPath_(std::move(pdfPath)) {
    for (const QString& family : QFontDatabase::families())
        fonts_.push_back(FromQString(family));
    for (const std::string& name : StandInFontNames()) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(name.c_str()))) fonts_.push_back(name);
    }
    std::sort(fonts_.begin(), fonts_.end());

    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        chosen = QPrinterInfo::availablePrinters().first();
    if (chosen.isNull()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer_.setPrinterName(chosen.printerName());
    }
    printer_.setFullPage(true);
    UpdateFont();
}

QtPrintDevice::~QtPrintDevice() {
    if (painter_.isActive()) painter_.end();
}

QString QtPrintDevice::DrawingFamily(const std::string& fontName) {
    const QString name = ToQString(fontName);
    if (!IsStandInFont(fontName) || QFontDatabase::hasFamily(name)) return name;
    return FixedPitchFamily();
}

std::string QtPrintDevice::DocumentFile() const {
    return PrintsToPdf() ? printer_.outputFileName().toStdString() : std::string();
}

bool QtPrintDevice::PrintsToPdf() const {
    return printer_.outputFormat() == QPrinter::PdfFormat;
}

std::string QtPrintDevice::DeviceName() const {
    return PrintsToPdf() ? std::string(kPdfDeviceName) : FromQString(printer_.printerName());
}

int QtPrintDevice::FontCount() const {
    return static_cast<int>(fonts_.size());
}

std::string QtPrintDevice::FontName(int index) const {
    return index >= 0 && index < FontCount() ? fonts_[static_cast<std::size_t>(index)] : "";
}

void QtPrintDevice::UpdateFont() {
    font_ = QFont(DrawingFamily(fontName_));
    font_.setStyleHint(QFont::TypeWriter);
    font_.setPointSizeF(fontSize_);
    font_.setBold(bold_);
    font_.setItalic(italic_);
    if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrintDevice::SetFont(const std::string& name) {
    const QString family = ToQString(name);
    // A name the system does not know is drawn in the family Qt takes for it, and named so.
    fontName_ = IsStandInFont(name) || QFontDatabase::hasFamily(family)
                    ? name
                    : FromQString(QFontInfo(QFont(family)).family());
    UpdateFont();
}

void QtPrintDevice::SetFontSize(double points) {
    fontSize_ = std::max(points, kSmallestPoints);
    UpdateFont();
}

void QtPrintDevice::SetBold(bool bold) {
    bold_ = bold;
    UpdateFont();
}

void QtPrintDevice::SetItalic(bool italic) {
    italic_ = italic;
    UpdateFont();
}

bool QtPrintDevice::SetOrientation(PageOrientation orientation) {
    return printer_.setPageOrientation(
        orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PageOrientation QtPrintDevice::Orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape
               ? PageOrientation::Landscape
               : PageOrientation::Portrait;
}

bool QtPrintDevice::SetPaperSize(const PaperSize& size) {
    if (size.Width <= 0 || size.Length <= 0) return false;
    // Page sizes are named upright; the orientation turns a sheet wider than long.
    const QSizeF upright(std::min(size.Width, size.Length), std::max(size.Width, size.Length));
    const QPageSize sheet(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    QPageLayout::Orientation orientation = printer_.pageLayout().orientation();
    if (size.Width > size.Length) orientation = QPageLayout::Landscape;
    if (size.Width < size.Length) orientation = QPageLayout::Portrait;
    return printer_.setPageLayout(
        QPageLayout(sheet, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
}

PaperSize QtPrintDevice::Paper() const {
    const QRectF sheet = printer_.pageLayout().fullRect(QPageLayout::Inch);
    return {sheet.width(), sheet.height()};
}

double QtPrintDevice::TextWidth(std::string_view text) const {
    const QFontMetricsF metrics(font_, &printer_);
    double widest = 0;
    for (const std::string_view line : TextLines(text))
        widest = std::max(
            widest, metrics.horizontalAdvance(ToQStringInFont(line, fontName_, lineSymbols_)));
    return InchesIn(unit_, widest / printer_.logicalDpiX());
}

double QtPrintDevice::TextHeight(std::string_view text) const {
    const QFontMetricsF metrics(font_, &printer_);
    const auto lines = static_cast<double>(TextLineCount(text));
    return InchesIn(unit_, lines * metrics.lineSpacing() / printer_.logicalDpiY());
}

void QtPrintDevice::TakeDefaultPdfPath() {
    if (!PrintsToPdf() || !pdfPath_) return;
    // A file chosen in the printer-selection dialog stays; otherwise the provider's path, which
    // follows the current report folder.
    if (!printer_.outputFileName().isEmpty() && printer_.outputFileName() != defaultPdf_) return;
    defaultPdf_ = HostString(pdfPath_());
    printer_.setOutputFileName(defaultPdf_);
}

void QtPrintDevice::RefuseForeignFile() const {
    if (!MayPrintPdfInto(std::filesystem::path(printer_.outputFileName().toStdString())))
        throw RunTimeError(err::kPathFileAccessError);
}

void QtPrintDevice::CheckDocument() {
    if (!PrintsToPdf()) {
        if (!printer_.isValid()) throw RunTimeError(err::kDeviceUnavailable);
        return;
    }
    TakeDefaultPdfPath();
    const QString path = printer_.outputFileName();
    if (path.isEmpty()) throw RunTimeError(err::kBadFileName);
    RefuseForeignFile();
    if (!QFileInfo(path).absoluteDir().exists()) throw RunTimeError(err::kPathNotFound);
    // Opened to append, so an existing file is not emptied by the check.
    const bool existed = QFile::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw RunTimeError(err::kPathFileAccessError);
    file.close();
    if (!existed) QFile::remove(path);
}

void QtPrintDevice::BeginDocument() {
    if (painter_.isActive()) return;
    TakeDefaultPdfPath();
    if (PrintsToPdf()) RefuseForeignFile();
    printer_.setFullPage(true);
    if (!painter_.begin(&printer_))
        throw RunTimeError(PrintsToPdf() ? err::kPathFileAccessError : err::kDeviceUnavailable);
    painter_.setFont(font_);
    y_ = 0;
    pageEnded_ = false;
}

void QtPrintDevice::StartNextPage() {
    if (!printer_.newPage()) throw RunTimeError(err::kDeviceIoError);
    y_ = 0;
    pageEnded_ = false;
}

void QtPrintDevice::PrintLine(std::string_view text) {
    BeginDocument();
    const QFontMetricsF metrics(font_, &printer_);
    const double height = metrics.lineSpacing();
    if (pageEnded_ || (y_ > 0 && y_ + height > printer_.height() + kFootTolerance)) StartNextPage();
    if (!text.empty())
        painter_.drawText(QPointF(0, y_ + metrics.ascent()),
                          ToQStringInFont(text, fontName_, lineSymbols_));
    y_ += height;
}

void QtPrintDevice::NewPage() {
    BeginDocument();
    // A page ended twice is a blank sheet between them.
    if (pageEnded_) StartNextPage();
    pageEnded_ = true;
}

void QtPrintDevice::EndDocument() {
    if (!painter_.isActive()) return;
    if (!painter_.end()) throw RunTimeError(err::kDeviceIoError);
}

}  // namespace jqv
