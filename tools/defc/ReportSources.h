#pragma once
// The sources of the report definition file under data/reports/:
//
//   _common.txt   the head of the file:
//                   @version N          0 or 1 (default 1); @reserved N the header's last word
//                   [NAME]              a table block (MONTHS, GENDER, RELATION, REFERENC, ...);
//                                       each following line one entry (see RowNotation.h)
//                   [COMMON]            the common texts, labels and options (item lines)
//   CODE.txt      one report or utility setup of the REPORTS section of init.txt:
//                   @description TEXT   up to 40 characters
//                   @messages S1 S2 S3 S4 S5   the five message slots, "-" for a blank one
//                                       (default M015 M016 M017 M018 M019)
//                   @flags N  @change N  @width N  @blank-lines H T F  @reserved N
//                   then item lines in any order; each kind keeps its own order
//
// Item lines:
//   option CODE VALUE          CODE 1 to 4 characters (blank-padded), VALUE -32768 to 32767
//   head GSM TEXT              group, selector and mode characters, then the text
//   text NAME TEXT             NAME 1 to 8 characters
//   label KEY WIDTH |A|L|H|    KEY 1 to 5 characters, WIDTH 0 to 255, the three variants
// A TEXT keeps its blanks at either end, or starts with '|', when it is written |TEXT|.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reportkit/ReportDefinitionLayout.h"

namespace jqv::defc {

constexpr std::string_view kReportDefinitionFileName = "JQVRPTS.RDF";
constexpr std::string_view kReportsFolder = "reports";
constexpr std::string_view kCommonReportStem = "_common";

// Reads the folder's sources for the listed setup codes, in the order listed; codes without a
// source file get no directory entry. Every source file must be _common.txt or belong to a
// listed code. False, with nothing read, when the folder does not exist. Throws DefcError naming
// the file and line of a problem.
bool ReadReportSources(const std::filesystem::path& folder, const std::vector<std::string>& codes,
                       ReportDefinitionContents& contents);

// The compiled file from the reports folder, empty when there is no such folder. Throws
// DefcError for a problem in a source, or when the contents do not fit the file's 16-bit counts
// and positions.
std::string CompileReportDefinitions(const std::filesystem::path& folder,
                                     const std::vector<std::string>& codes);

// The pieces, for the tests.
ReportDefinitionContents ReadCommonReportSource(std::string_view bytes,
                                                const std::string& fileName);
RdfReport ReadReportSource(std::string_view code, std::string_view bytes,
                           const std::string& fileName);

// The source files of a compiled file (path below the data folder, text). Throws SourceProblem
// when the sources could not give the same contents again.
std::vector<std::pair<std::filesystem::path, std::string>> ReportSourceFiles(
    const ReportDefinitionContents& contents);

// A readable listing of a compiled file.
void PrintReportDefinitions(std::string_view bytes, std::ostream& out);

}  // namespace jqv::defc
