#include "exchange/MailMergeFields.h"

#include "exchange/GedcomExportValues.h"
#include "platform/Text.h"

namespace jqv {

namespace {

bool IsControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

char Cleaned(char c) {
    return IsControl(c) ? ' ' : c;
}

// The text once control characters are blanks and trailing blanks are gone, control characters
// within it still in place.
std::string_view CleanEnd(std::string_view text) {
    // Stored fields end in long runs of blanks, which RTrimView passes quickly.
    std::string_view kept = RTrimView(text);
    while (!kept.empty() && IsControl(kept.back()))
        kept = RTrimView(kept.substr(0, kept.size() - 1));
    return kept;
}

}  // namespace

std::string MailMergeText(std::string_view text) {
    std::string clean(CleanEnd(text));
    for (char& c : clean)
        c = Cleaned(c);
    return clean;
}

// Written straight from the trimmed stored text: runs of plain characters are copied whole.
void MailMergeRow::Quoted(std::string_view text) {
    bytes_.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"' && !IsControl(c)) continue;
        bytes_.append(text.substr(run, i - run));
        if (c == '"') bytes_.push_back('"');
        bytes_.push_back(Cleaned(c));
        run = i + 1;
    }
    bytes_.append(text.substr(run));
    bytes_.push_back('"');
}

void MailMergeRow::LeadText(std::string_view text) {
    Quoted(CleanEnd(text));
}

bool MailMergeRow::Text(std::string_view text) {
    const std::string_view kept = CleanEnd(text);
    if (kept.empty()) {
        Empty();
        return false;
    }
    bytes_.push_back(',');
    Quoted(kept);
    return true;
}

void MailMergeRow::Number(std::string_view digits) {
    bytes_.push_back(',');
    bytes_.append(digits);
}

bool MailMergeRow::Date(std::int16_t year, std::int16_t monthDay) {
    if (year < 1 && monthDay < 1) {
        Empty();
        return false;
    }
    Number(NumericDateText(monthDay, year));
    return true;
}

void MailMergeRow::Empty() {
    bytes_.append(quotedEmpty_ ? ",\"\"" : ",");
}

const std::string& MailMergeRow::End() {
    bytes_.append("\r\n");
    return bytes_;
}

}  // namespace jqv
