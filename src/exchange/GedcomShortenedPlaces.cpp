#include "exchange/GedcomShortenedPlaces.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomText.h"
#include "platform/Text.h"
#include "reportkit/ReportTexts.h"
#include "store/MiscRecords.h"

namespace jqv {

namespace {

constexpr std::size_t kSkippedCounter = 11;
constexpr std::size_t kLoggedLineWidth = 255;
constexpr std::string_view kShortenedWord = "Place shortened to";

std::string ShortenedWord() {
    const std::int16_t cell = FindReportText("SHORTPLC");
    return cell == 0 ? std::string(kShortenedWord) : RTrim(ReportTextAt(cell));
}

}  // namespace

void LogShortenedGedcomPlace(bool longPlaces) {
    SharedState& s = state();
    GedcomModuleState& g = s.Gedcom;
    if (GedcomEscAnswered()) return;
    std::int32_t& counter = g.GedcomCounters[kSkippedCounter];
    if (counter < INT32_MAX) ++counter;
    if (g.GedcomLogSkipped == 0) return;
    const std::size_t width = longPlaces ? kLongPlaceWidth : kShortPlaceWidth;
    gedcomReport().WriteLine(
        FormatUnsignedRightAligned(g.GedcomCurrentIndi, 5) + " " +
        FormatUnsignedRightAligned(g.GedcomCurrentFam, 5) + "   " + ShortenedWord() + " " +
        Decimal(static_cast<std::int64_t>(width)) + ": " +
        PrintableGedcomText(std::string_view(g.GedcomLineText).substr(0, kLoggedLineWidth)));
    if (!GedcomEscAnswered()) s.AnswerText.clear();
}

}  // namespace jqv
