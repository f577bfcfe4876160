#pragma once

namespace platform {

// Whether a box may stand at (left, top) and measure width x height, all in
// pixels: each a number within a widget's reach, and no more pixels inside
// it than a picture may hold (a size of 0 or less holds none). A box keeps a
// picture of its size, and its place and size become whole pixels.
bool areBoxBounds(double left, double top, double width, double height);

}  // namespace platform
