#pragma once
// One row of the mail-merge file as it is written: comma-separated fields, text fields between
// double quotes (a quote inside doubled, so that every CSV reader sees the same fields), numbers
// and dates as digits, and empty fields as nothing or as "" (option 10MM). The row ends with
// CR LF.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

class MailMergeRow {
public:
    explicit MailMergeRow(bool quotedEmptyFields) : quotedEmpty_(quotedEmptyFields) {}

    // Starts a new row.
    void Clear() { bytes_.clear(); }
    // The first field of a data row: the digits without a comma before them.
    void Lead(std::string_view digits) { bytes_.append(digits); }
    // The first field of the header row: a text field without a comma before it.
    void LeadText(std::string_view text);
    // A text without trailing blanks; control characters become blanks. False for an empty
    // field.
    bool Text(std::string_view text);
    // Digits.
    void Number(std::string_view digits);
    // Eight digits, year, month and day; false (an empty field) when neither the year nor the
    // month-day value is 1 or more.
    bool Date(std::int16_t year, std::int16_t monthDay);
    void Empty();
    // The row with its line end.
    const std::string& End();

private:
    void Quoted(std::string_view text);

    bool quotedEmpty_;
    std::string bytes_;
};

// A stored text as a field holds it: without trailing blanks, control characters as blanks.
std::string MailMergeText(std::string_view text);

}  // namespace jqv
