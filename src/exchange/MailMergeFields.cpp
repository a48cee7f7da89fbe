#include "exchange/MailMergeFields.h"

#include "exchange/GedcomExportValues.h"
#include "platform/Text.h"

namespace jqv {

std::string MailMergeText(std::string_view text) {
    std::string clean(text);
    for (char& c : clean) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return RTrim(clean);
}

void MailMergeRow::Quoted(std::string_view text) {
    bytes_.push_back('"');
    for (char c : text) {
        if (c == '"') bytes_.push_back('"');
        bytes_.push_back(c);
    }
    bytes_.push_back('"');
}

void MailMergeRow::LeadText(std::string_view text) {
    Quoted(MailMergeText(text));
}

bool MailMergeRow::Text(std::string_view text) {
    const std::string clean = MailMergeText(text);
    if (clean.empty()) {
        Empty();
        return false;
    }
    bytes_.push_back(',');
    Quoted(clean);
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
