#pragma once

#include "platform/picture_box/picture_box.h"
#include "platform/widgets/progress_bar.h"

namespace imaging {

// A 3x3 mean filter over the picture in the box, in place: each pixel inside
// a one-pixel border becomes the rounded mean of its neighbourhood, channel by
// channel. Pictures under 10 rows are left alone and `bar` untouched;
// otherwise `bar` runs through the rows (Max = height - 1) and ends at 0.
void applysmooth(platform::PictureBox& pic, platform::ProgressBar& bar);

}  // namespace imaging
