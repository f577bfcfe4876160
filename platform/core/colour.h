#pragma once

#include <QColor>
#include <cstdint>
#include <optional>

// Colour values as the whole program carries them: 32-bit 0x00BBGGRR, or a
// system colour 0x800000nn kept raw until it is drawn.
namespace platform {

using Colour = std::int32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kButtonFace = static_cast<Colour>(0x8000000Fu);
inline constexpr Colour kButtonText = static_cast<Colour>(0x80000012u);
inline constexpr Colour kInfoBackground = static_cast<Colour>(0x80000018u);

// Components with the sign rules of the pixel routines: for 0..0xFFFFFF the
// bytes of 0x00BBGGRR; the failure value -1 gives red -1, green -1, blue 255.
constexpr std::int16_t redOf(Colour c) { return static_cast<std::int16_t>(c % 256); }
constexpr std::int16_t greenOf(Colour c) { return static_cast<std::int16_t>(((c & ~0xFF) / 256) % 256); }
constexpr std::int16_t blueOf(Colour c) { return static_cast<std::int16_t>((c & 0xFF0000) / 65536); }

// The colour value whose components these are, if one is: a colour of the
// picture (each component 0..255), or -1 (red -1, green -1, blue 255), which
// a pixel read gives outside the picture.
std::optional<Colour> colourWithComponents(std::int16_t red, std::int16_t green, std::int16_t blue);

// Composes a colour; a component above 255 counts as 255. A negative component
// is an invalid argument.
Colour rgb(int red, int green, int blue);

// Composes from components that are known to lie in 0..255.
constexpr Colour rgbUnchecked(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

bool isSystemColour(Colour c);

// The 0x00BBGGRR value a colour shows as: system colours translated, others
// taken as they are (the high byte dropped).
Colour resolveColour(Colour c);

QColor toQColor(Colour c);

}  // namespace platform
