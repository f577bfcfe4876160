#include "imaging/imgproc.h"
#include "imaging/size_limit_message.h"
#include "imaging/thinning.h"
#include "platform/core/numeric.h"

namespace imaging {

void ImgProc::thin() {
  // Refused before the size is looked at, so that no message is shown.
  workPictures_.requireFree();
  const auto [width, height] = loadedPictureSize(picture1_);
  // Checked before the 16-bit conversion, so that any oversized picture gets
  // the message rather than an overflow.
  if (platform::roundHalfEven(width) > kLargestThinnedSide || platform::roundHalfEven(height) > kLargestThinnedSide) {
    reportImageTooLarge();
    return;
  }
  const std::int16_t W = platform::toInt16(width);
  const std::int16_t H = platform::toInt16(height);
  const ThinningHost host{stepBar(3), onCenterlinePoint};
  runOnWorkPicture(WorkSource::LoadedPicture, [&](platform::PictureBox& work) { thinpicture(work, W, H, host); });
}

}  // namespace imaging
