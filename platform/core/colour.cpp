/*
 * Composes, checks and resolves colour values. System colours stay raw until resolveColour maps
 * them to fixed 0x00BBGGRR values for drawing.
 */
#include "colour.h"

#include "error.h"

namespace platform {

Colour rgb(int red, int green, int blue) {
  if (red < 0 || green < 0 || blue < 0) raise(ErrorNumber::InvalidCall);
  // Only values above 255 are clamped, so rgb(300, 10, 0) gives 0x000AFF.
  return rgbUnchecked(red > 255 ? 255 : red, green > 255 ? 255 : green, blue > 255 ? 255 : blue);
}

std::optional<Colour> colourWithComponents(std::int16_t red, std::int16_t green, std::int16_t blue) {
  auto isByte = [](std::int16_t v) { return v >= 0 && v <= 255; };
  if (isByte(red) && isByte(green) && isByte(blue)) return rgbUnchecked(red, green, blue);
  // The only out-of-range triple accepted is (-1, -1, 255), the components of -1, which maps back
  // to -1.
  if (red == redOf(-1) && green == greenOf(-1) && blue == blueOf(-1)) return -1;
  return std::nullopt;
}

bool isSystemColour(Colour c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u; }

Colour resolveColour(Colour c) {
  if (!isSystemColour(c)) return c & 0xFFFFFF;
  switch (c & 0xFF) {
    case 0x0F:
      return 0xF0F0F0;  // button face
    case 0x12:
      return 0x000000;  // button text
    case 0x18:
      return 0xE1FFFF;  // tooltip background
    case 0x05:
      return 0xFFFFFF;  // window background
    case 0x08:
      return 0x000000;  // window text
    default:
      // A system colour index not listed here is drawn as button face.
      return 0xF0F0F0;
  }
}

QColor toQColor(Colour c) {
  const Colour v = resolveColour(c);
  // The low byte is red, so 0x0000FF becomes pure red.
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

}  // namespace platform
