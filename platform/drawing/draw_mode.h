#pragma once

#include <cstdint>

namespace platform {

// Draw modes of lines and points (the binary raster operations 1..16).
inline constexpr std::int16_t kDrawInvert = 6;
inline constexpr std::int16_t kDrawCopyPen = 13;

// Binary raster operation of a draw mode on one pixel word.
std::uint32_t applyDrawMode(std::int16_t mode, std::uint32_t pen, std::uint32_t destination);

}  // namespace platform
