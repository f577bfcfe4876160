#pragma once

#include <array>
#include <cstdint>

#include "platform/core/colour.h"

namespace imaging {

// Counters 0..9 of the ten colour classes, counter 10 of all pixels.
using ClassCounts = std::array<std::int32_t, 11>;

// Adds each colour to the counter of the first colour class that holds it,
// in the classes' test order; a colour in no class (such as -1, an
// unreadable pixel) is counted nowhere. Counter 10 is left to the caller.
void countColourClasses(const platform::Colour* colours, int count, ClassCounts& counts);

}  // namespace imaging
