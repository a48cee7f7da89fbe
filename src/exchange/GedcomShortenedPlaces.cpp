#include "exchange/GedcomShortenedPlaces.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SharedState.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomReport.h"
#include "platform/Text.h"
#include "store/MiscRecords.h"

namespace jqv {

namespace {

constexpr std::string_view kShortenedWord = "Place shortened to";

}  // namespace

void LogShortenedGedcomPlace(bool longPlaces) {
    LogShortenedGedcomValue("SHORTPLC", kShortenedWord,
                            longPlaces ? kLongPlaceWidth : kShortPlaceWidth);
}

void LogShortenedGedcomValue(std::string_view name, std::string_view fallback, std::size_t width) {
    ListGedcomReasonEntry(
        GedcomLogText(name, fallback) + " " + Decimal(static_cast<std::int64_t>(width)),
        LoggedGedcomLine());
}

}  // namespace jqv
