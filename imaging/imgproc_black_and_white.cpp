#include "colour_normalisation.h"
#include "imgproc.h"

namespace imaging {

// Starts from the loaded picture: drawings on the working picture are not
// turned black and white, they are dropped.
void ImgProc::colnorm3(std::int16_t threshold) {
  runOnWorkPicture(WorkSource::LoadedPicture,
                   [this, threshold](platform::PictureBox& work) { colnorm(work, threshold, stepBar(2)); });
}

}  // namespace imaging
