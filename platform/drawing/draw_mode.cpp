/*
 * Applies a draw mode bit by bit to 32-bit pixel words and always sets the top byte to 0xFF.
 */
#include "draw_mode.h"

namespace platform {

std::uint32_t applyDrawMode(std::int16_t mode, std::uint32_t pen, std::uint32_t destination) {
  // mode - 1 is a truth table: bit k gives the result for pen bit k&2 and destination bit k&1.
  // Mode 13 gives 1100, which is the pen.
  const unsigned table = static_cast<unsigned>(mode - 1) & 0xF;
  std::uint32_t result = 0;
  for (unsigned k = 0; k < 4; ++k) {
    if (!(table & (1u << k))) continue;
    result |= ((k & 2) ? pen : ~pen) & ((k & 1) ? destination : ~destination);
  }
  return (result & 0xFFFFFFu) | 0xFF000000u;
}

}  // namespace platform
