/*
 * Keeps the twips per pixel in plain globals, 15 by default, and turns twips into whole pixels.
 */
#include "screen.h"

#include "numeric.h"

namespace platform {

namespace {
float g_twipsX = 15.0f;
float g_twipsY = 15.0f;
}  // namespace

float twipsPerPixelX() { return g_twipsX; }
float twipsPerPixelY() { return g_twipsY; }

void setTwipsPerPixel(float x, float y) {
  g_twipsX = x;
  g_twipsY = y;
}

// At 15 twips per pixel, 22.5 twips are 1.5 pixels, rounded to 2; 7.5 twips give 0.
int twipsToPixelsX(double twips) { return static_cast<int>(roundHalfEven(twips / g_twipsX)); }
int twipsToPixelsY(double twips) { return static_cast<int>(roundHalfEven(twips / g_twipsY)); }

}  // namespace platform
