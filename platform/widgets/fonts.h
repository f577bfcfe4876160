#pragma once

namespace platform {

// The window layouts name "MS Sans Serif" (8.25 points unless stated); map it
// to a sans-serif face that this machine has, and make it the default.
void installFontSubstitutes();

}  // namespace platform
