#pragma once
// The heading lines of the running report: printing or counting a group (H headings, T titles,
// F footers) for the current page, and laying a heading text out in the print width with its
// left, centred and right parts.

#include <cstdint>
#include <string>
#include <string_view>

#include "reportkit/ReportVariables.h"

namespace jqv {

// group "H", "T" or "F" prints the group's lines that qualify for the current page and
// HeadingSelector, with the blank lines before and after it; "HC", "TC" and "FC" only count
// them into HeadingLineTotal, TitleLineTotal or FooterLineTotal. Any other group does nothing.
void PrintHeadingGroup(std::string_view group);
// Forgets the heading lines laid out for the pages so far: a report begins.
void ForgetFilledHeadingLines();

// Fills in the text's variables (mode 1) and lays it out in width characters: the part before
// "<<" left, the part between "<<" and ">>" centred, the part after ">>" right. The result is
// left-aligned within the text's own length. Markers made of literal characters are text.
void LayoutHeadingLine(std::string& text, std::int16_t width);
void LayoutMarkedHeadingLine(MarkedText& text, std::int16_t width);

}  // namespace jqv
