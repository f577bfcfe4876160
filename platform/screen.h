#pragma once

// The screen's twips per pixel (15 on a 96 dots-per-inch screen). Window
// layouts are given in twips and converted with these figures; tests may set
// other figures.
namespace platform {

float twipsPerPixelX();
float twipsPerPixelY();
void setTwipsPerPixel(float x, float y);

// Twips to whole pixels for placing widgets (nearest, half to even).
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);

}  // namespace platform
