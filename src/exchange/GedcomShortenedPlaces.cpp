#include "exchange/GedcomShortenedPlaces.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"

namespace jqv {

namespace {

constexpr std::string_view kShortenedWord = "Place shortened to";

}  // namespace

void LogShortenedGedcomPlace(bool longPlaces) {
    SharedState& s = state();
    const GedcomModuleState& g = s.Gedcom;
    if (GedcomEscAnswered() || !CountSkippedGedcomEntry()) return;
    const std::size_t width = longPlaces ? kLongPlaceWidth : kShortPlaceWidth;
    gedcomReport().WriteLine(GedcomLogEntry(g.GedcomCurrentIndi, g.GedcomCurrentFam,
                                            GedcomLogText("SHORTPLC", kShortenedWord) + " " +
                                                Decimal(static_cast<std::int64_t>(width)) + ": " +
                                                LoggedGedcomLine()));
    if (!GedcomEscAnswered()) s.AnswerText.clear();
}

}  // namespace jqv
