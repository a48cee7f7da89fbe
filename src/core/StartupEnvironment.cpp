/*
 * Turns the text of the start-up variables into settings of the shared state. The callers pass
 * each value in, so nothing here reads the environment itself. Every value is checked before it is
 * stored, and one that does not fit leaves the setting as it was; only the configuration name has
 * a default to fall back on.
 */
#include "core/StartupEnvironment.h"

#include <cctype>

#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The test above 127 keeps accented letters out even when the C locale counts them as
        // alphanumeric.
        if (!(std::isalnum(u) || c == '_' || c == '-' || c == '$') || u > 127) return false;
    }
    return true;
}

std::string ConfigurationName(std::string_view jqvconfg) {
    return IsPlainName(jqvconfg) ? std::string(jqvconfg) : std::string("JQVCONFG");
}

void ApplyDefinitionFileNames(std::string_view jqvfiles, std::string_view jqvprint) {
    SharedState& s = state();
    if (IsPlainName(jqvfiles)) {
        // The old name must be saved before the next line overwrites it.
        s.ProgramContext.SavedFdfName = s.Configuration.FdfName;
        s.Configuration.FdfName = Fit(jqvfiles, 8);
    }
    if (IsPlainName(jqvprint)) {
        s.ProgramContext.SavedPdfName = s.Configuration.PdfName;
        s.Configuration.PdfName = Fit(jqvprint, 8);
    }
}

namespace {

// A language prefix: exactly three letters or digits, upper-cased; empty when the part is not one.
std::string Prefix(std::string_view part) {
    if (part.size() != 3) return "";
    for (char c : part) {
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127)
            return "";
    }
    return UpperAscii(part);
}

}  // namespace

void ApplyLanguagePrefixes(std::string_view jqvlang) {
    ConfigRecord& c = state().Configuration;
    // The parts between the colons, at most four; an empty part keeps its place.
    std::string_view parts[4];
    std::size_t start = 0;
    // A value ending in a colon leaves start equal to the size, which still gives one last empty
    // part.
    for (int k = 0; k < 4 && start <= jqvlang.size(); ++k) {
        const std::size_t colon = jqvlang.find(':', start);
        const std::size_t end = colon == std::string_view::npos ? jqvlang.size() : colon;
        parts[k] = jqvlang.substr(start, end - start);
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    // The first part sets all four prefixes, so it must come before the others: "ENG::DEU" gives
    // ThirdPrefix "DEU" and leaves the rest "ENG". ReportPrefix has no part of its own.
    if (const std::string p = Prefix(parts[0]); !p.empty()) {
        c.TablePrefix = c.ThirdPrefix = c.MessagePrefix = c.ReportPrefix = p;
    }
    if (const std::string p = Prefix(parts[1]); !p.empty()) c.TablePrefix = p;
    if (const std::string p = Prefix(parts[2]); !p.empty()) c.ThirdPrefix = p;
    if (const std::string p = Prefix(parts[3]); !p.empty()) c.MessagePrefix = p;
}

void ApplyDateFormat(std::string_view jqvdate) {
    std::string& digit = state().Configuration.DateFormatDigit;
    if (jqvdate == "MM-DD-YYYY") {
        digit = "0";
    } else if (jqvdate == "DD.MM.YYYY") {
        digit = "1";
    } else if (jqvdate == "YYYY.MM.DD") {
        digit = "2";
    }
}

}  // namespace jqv
