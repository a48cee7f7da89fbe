// Arbitrary texts through the report variables and the heading layout, in both modes, at any
// print width and with any characters marked literal: never a crash, and the result keeps the
// text's length.
//
// Input: byte 0 the mode (low bit), bytes 1-2 the print width, byte 3 a stride s (every s-th
// character literal, none for 0), then the text.

#include <cstdlib>

#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jqv;
    if (size < 4) return 0;
    fuzz::FreshState();
    SharedState& s = state();
    const std::int16_t mode = data[0] & 1;
    const auto width = static_cast<std::int16_t>(data[1] | (data[2] << 8));
    const std::size_t stride = data[3];
    const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
    s.ReportPage.PrintWidth = static_cast<std::int16_t>(width % 1024);
    s.ReportPage.PageNumber = 7;
    s.UserAddressLines = {"", "[PAGE]", "<<", ">>", "[.RS0 x]", "[TITLE]"};
    s.MessageVars.SUBJECT = text.substr(0, 52);
    SetReportTitle(text.substr(0, 40), text.size() > 40 ? text.substr(40, 32) : std::string());

    MarkedText marked{text, std::string(text.size(), '\0')};
    for (std::size_t i = 0; stride > 0 && i < marked.Literal.size(); i += stride)
        marked.Literal[i] = '\1';
    SubstituteMarkedVariables(marked, mode);
    if (marked.Text.size() != text.size()) std::abort();

    std::string plain = text;
    SubstituteReportVariables(plain, mode);
    std::string laid = text;
    LayoutHeadingLine(laid, width);
    if (plain.size() != text.size() || laid.size() != text.size()) std::abort();
    SubstituteReportTitle();
    if (ReportRun().ReportTitle.size() != kReportTitleWidth) std::abort();
    return 0;
}
