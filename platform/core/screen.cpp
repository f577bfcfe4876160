/*
 * Converts twips to pixels with one fixed scale of 15 for both axes.
 */
#include "screen.h"

#include "numeric.h"

namespace platform {

namespace {
constexpr float kTwipsPerPixel = 15.0f;
}  // namespace

float twipsPerPixelX() { return kTwipsPerPixel; }
float twipsPerPixelY() { return kTwipsPerPixel; }

// Halves go to the even pixel: 7.5 twips is 0.5 pixel and gives 0, while 22.5 twips gives 2.
int twipsToPixelsX(double twips) { return static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)); }
int twipsToPixelsY(double twips) { return static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)); }

}  // namespace platform
