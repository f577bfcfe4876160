#include "imaging/imgproc.h"
#include "imaging/size_limit_message.h"
#include "imaging/thinning.h"
#include "platform/numeric.h"

namespace imaging {

void ImgProc::thin() {
  const platform::Picture& loaded = picture1_.picture();
  const float width =
      picture1_.scaleX(static_cast<float>(loaded.himetricWidth()), platform::kScaleHimetric, platform::kScalePixels);
  const float height =
      picture1_.scaleY(static_cast<float>(loaded.himetricHeight()), platform::kScaleHimetric, platform::kScalePixels);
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
