#pragma once
// Window geometry in the system is in twips: 15 twips to a pixel at 96 dots per inch.

namespace jqv {

constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace jqv
