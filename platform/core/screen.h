#pragma once

// The screen's twips per pixel: 15, as on a 96 dots-per-inch screen. Window
// layouts are given in twips and converted with these figures.
namespace platform {

float twipsPerPixelX();
float twipsPerPixelY();

// Twips to whole pixels for placing widgets (nearest, half to even).
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);

}  // namespace platform
