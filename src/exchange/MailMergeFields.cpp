#include "exchange/MailMergeFields.h"

#include "exchange/GedcomExportValues.h"

namespace jqv {

namespace {

bool IsControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

char Cleaned(char c) {
    return IsControl(c) ? ' ' : c;
}

// The length of the text once control characters are blanks and trailing blanks are gone.
std::size_t CleanLength(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || IsControl(text[end - 1])))
        --end;
    return end;
}

}  // namespace

std::string MailMergeText(std::string_view text) {
    std::string clean(text.substr(0, CleanLength(text)));
    for (char& c : clean)
        c = Cleaned(c);
    return clean;
}

// Written straight from the stored text: cleaned, trimmed and quoted in one pass.
void MailMergeRow::Quoted(std::string_view text) {
    const std::size_t length = CleanLength(text);
    bytes_.push_back('"');
    for (std::size_t i = 0; i < length; ++i) {
        const char c = Cleaned(text[i]);
        if (c == '"') bytes_.push_back('"');
        bytes_.push_back(c);
    }
    bytes_.push_back('"');
}

void MailMergeRow::LeadText(std::string_view text) {
    Quoted(text);
}

bool MailMergeRow::Text(std::string_view text) {
    if (CleanLength(text) == 0) {
        Empty();
        return false;
    }
    bytes_.push_back(',');
    Quoted(text);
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
