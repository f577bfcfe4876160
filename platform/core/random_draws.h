#pragma once

namespace platform {

// The program's one pseudo-random sequence of 32-bit floats, uniform in
// [0, 1). Nothing seeds it, so every run of the program draws the same
// sequence; each draw continues where the previous one, from whatever part
// of the program, left off.
float nextRandom();

}  // namespace platform
