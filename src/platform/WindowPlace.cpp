#include "platform/WindowPlace.h"

#include <algorithm>
#include <cmath>

#include "platform/Settings.h"
#include "platform/Text.h"

namespace jqv {

bool WindowPlaceSaved(std::string_view section) {
    return GetSettingNumber(section, "TOP", 0) != 0;
}

TwipsRect ReadWindowPlace(std::string_view section, const TwipsRect& defaultPlace, bool resizable) {
    TwipsRect place = defaultPlace;
    if (!WindowPlaceSaved(section)) return place;
    place.Top = GetSettingNumber(section, "Top", defaultPlace.Top);
    place.Left = GetSettingNumber(section, "Left", defaultPlace.Left);
    if (resizable) {
        place.Width = GetSettingNumber(section, "Width", defaultPlace.Width);
        place.Height = GetSettingNumber(section, "Height", defaultPlace.Height);
    }
    return place;
}

void SaveWindowPlace(std::string_view section, const TwipsRect& place, bool resizable) {
    SaveSetting(section, "Top", Decimal(place.Top));
    SaveSetting(section, "Left", Decimal(place.Left));
    if (!resizable) return;
    SaveSetting(section, "Width", Decimal(place.Width));
    SaveSetting(section, "Height", Decimal(place.Height));
}

CentredPlace ReadCentredPlace(std::string_view section, const CentredPlace& defaultPlace) {
    if (!WindowPlaceSaved(section)) return defaultPlace;
    return {GetSettingNumber(section, "Top", defaultPlace.Top),
            GetSettingNumber(section, "Center", defaultPlace.Center)};
}

void SaveCentredPlace(std::string_view section, const CentredPlace& place) {
    SaveSetting(section, "Top", Decimal(place.Top));
    SaveSetting(section, "Center", Decimal(place.Center));
}

namespace {

// The start of a span of a length moved into the span of the area; the area's start when the
// span is longer than the area.
int WithinSpan(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

TwipsRect WithinArea(const TwipsRect& place, const TwipsRect& area) {
    TwipsRect within = place;
    within.Left = WithinSpan(place.Left, place.Width, area.Left, area.Width);
    within.Top = WithinSpan(place.Top, place.Height, area.Top, area.Height);
    return within;
}

int HalfRounded(int twips) {
    return static_cast<int>(std::nearbyint(twips / 2.0));
}

}  // namespace jqv
