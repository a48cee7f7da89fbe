#include "support/FixedPrintDevice.h"

#include "platform/RunTimeError.h"

namespace jqv::testing {

std::vector<std::string> FixedPrintDevice::PrintedLines() const {
    std::vector<std::string> lines;
    if (documents_.empty()) return lines;
    bool first = true;
    for (const Page& page : documents_.back()) {
        if (!first) lines.push_back("\f");
        first = false;
        lines.insert(lines.end(), page.begin(), page.end());
    }
    return lines;
}

std::string FixedPrintDevice::FontName(int index) const {
    return index >= 0 && index < FontCount() ? fonts_[static_cast<std::size_t>(index)] : "";
}

bool FixedPrintDevice::SetOrientation(PageOrientation orientation) {
    return !refuseOrientation_ && SettablePrintDevice::SetOrientation(orientation);
}

double FixedPrintDevice::TextWidth(std::string_view text) const {
    return InchesIn(Unit(), static_cast<double>(WidestTextLine(text)) * charWidth_);
}

double FixedPrintDevice::TextHeight(std::string_view text) const {
    return InchesIn(Unit(), static_cast<double>(TextLineCount(text)) * lineHeight_);
}

void FixedPrintDevice::MayFail() {
    if (failures_ > 0) {
        --failures_;
        throw RunTimeError(failNumber_);
    }
}

void FixedPrintDevice::Open() {
    if (open_) return;
    documents_.emplace_back(1);
    open_ = true;
}

void FixedPrintDevice::CheckDocument() {
    if (checkFailure_ != 0) throw RunTimeError(checkFailure_);
}

void FixedPrintDevice::PrintLine(std::string_view text) {
    MayFail();
    Open();
    documents_.back().back().emplace_back(text);
}

void FixedPrintDevice::NewPage() {
    MayFail();
    Open();
    documents_.back().emplace_back();
}

void FixedPrintDevice::EndDocument() {
    if (!open_) return;
    open_ = false;
    ++ended_;
}

}  // namespace jqv::testing
