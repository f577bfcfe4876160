// The control's filter members: each copies the picture into the work
// picture, runs its filter routine there and takes the result back.
#include "filter_engine.h"
#include "imgproc.h"
#include "size_limit_message.h"
#include "smoothing.h"

namespace imaging {

void ImgProc::filtersmooth(std::optional<bool> takeimage) {
  runImageOperation([&] {
    loadWorkPicture(sourceFor(takeimage));
    if (!snapshotHolds(picture3_)) {
      // Refused before anything is grabbed, so the picture stays as it was,
      // drawings included, and the caller carries on.
      picture3_.setPicture(platform::Picture());
      reportImageTooLarge();
      return;
    }
    applysmooth(picture3_, stepBar(1));
    setWorkingPicture(picture3_.image());
    picture3_.setPicture(platform::Picture());
  });
}

}  // namespace imaging
