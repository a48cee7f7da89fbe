#include "platform/PrintDevice.h"

#include <algorithm>
#include <fstream>

#include "platform/RunTimeError.h"

namespace jqv {

namespace {

constexpr double kTypewriterPitch = 10;
constexpr double kTypewriterSpacing = 6;
constexpr double kTwipsPerInch = 1440;
// The first bytes of every PDF document.
constexpr std::string_view kPdfSignature = "%PDF-";

std::unique_ptr<PrintDevice>& Installed() {
    static std::unique_ptr<PrintDevice> installed;
    return installed;
}

}  // namespace

std::size_t WidestTextLine(std::string_view text) {
    std::size_t widest = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\r', start);
        const std::size_t length = (end == std::string_view::npos ? text.size() : end) - start;
        widest = std::max(widest, length);
        // The piece after the last carriage return is measured before leaving: "AB\rCDE" compares
        // 2 with 3 and gives 3.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return widest;
}

std::size_t TextLineCount(std::string_view text) {
    // An empty text is one line high, and a carriage return at the end adds an empty line.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1;
}

double InchesIn(MeasureUnit unit, double inches) {
    return unit == MeasureUnit::Twips ? inches * kTwipsPerInch : inches;
}

bool MayPrintPdfInto(const std::filesystem::path& hostPath) {
    std::error_code ec;
    if (!std::filesystem::exists(hostPath, ec)) return true;
    if (std::filesystem::is_directory(hostPath, ec)) return false;
    std::ifstream in(hostPath, std::ios::binary);
    std::string head(kPdfSignature.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file that is shorter than the signature or cannot be opened gives too few bytes and is
    // refused.
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kPdfSignature;
}

bool SettablePrintDevice::SetOrientation(PageOrientation orientation) {
    orientation_ = orientation;
    return true;
}

bool SettablePrintDevice::SetPaperSize(const PaperSize& size) {
    if (size.Width <= 0 || size.Length <= 0) return false;
    paper_ = size;
    return true;
}

double NoPrintDevice::TextWidth(std::string_view text) const {
    // 25 characters make 2.5 inches, which is 3600 in twips.
    return InchesIn(Unit(), static_cast<double>(WidestTextLine(text)) / kTypewriterPitch);
}

double NoPrintDevice::TextHeight(std::string_view text) const {
    return InchesIn(Unit(), static_cast<double>(TextLineCount(text)) / kTypewriterSpacing);
}

void NoPrintDevice::CheckDocument() {
    throw RunTimeError(err::kDeviceUnavailable);
}

void NoPrintDevice::PrintLine(std::string_view) {
    throw RunTimeError(err::kDeviceUnavailable);
}

void NoPrintDevice::NewPage() {
    throw RunTimeError(err::kDeviceUnavailable);
}

PrintDevice& printDevice() {
    static NoPrintDevice none;
    if (Installed()) return *Installed();
    return none;
}

void InstallPrintDevice(std::unique_ptr<PrintDevice> device) {
    Installed() = std::move(device);
}

std::unique_ptr<PrintDevice> TakePrintDevice() {
    return std::move(Installed());
}

}  // namespace jqv
