#pragma once

#include "platform/widgets/progress_bar.h"

namespace imaging {

// The progress bars of the host window's step rows (indexes 0, 1, 2, 3, 5, 6),
// which the smoothing (1), the black-and-white step (2) and the thinning (3)
// drive while they run. A picture control without a host keeps bars of its
// own that nobody sees.
class StepBars {
 public:
  virtual ~StepBars() = default;
  virtual platform::ProgressBar& stepBar(int index) = 0;
};

}  // namespace imaging
