// The control's filter members beside the smoothing, and the kernels for
// its convolution filters. Each filter copies the picture into the work
// picture, runs its routine there and takes the result back.
#include "convolution.h"
#include "imgproc.h"
#include "random_filters.h"
#include "rank_filters.h"
#include "tone_filters.h"

namespace imaging {

using platform::PictureBox;

namespace {

// A square kernel, indexes 0..side-1 both ways, from its weights row by row.
template <std::size_t N>
platform::Array<std::int16_t> squareKernel(int side, const std::array<std::int16_t, N>& weights) {
  // Bounds run 0..side-1 in both dimensions, so a side of 3 gives indexes (0, 0) to (2, 2).
  platform::Array<std::int16_t> kernel({{0, side - 1}, {0, side - 1}});
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) kernel.set({row, column}, weights[row * side + column]);
  return kernel;
}

}  // namespace

// The filter array goes to applycust3 as given; filtcreatecust3 below builds one of this 3 by 3
// shape.
void ImgProc::filtercust3(const platform::Array<std::int16_t>& filter, std::int16_t filternorm, std::int16_t filterbias,
                          std::optional<bool> takeimage, bool takeabs) {
  runOnWorkPicture(sourceFor(takeimage),
                   [&](PictureBox& work) { applycust3(work, filter, filternorm, filterbias, takeabs); });
}

// As filtercust3, with a 5 by 5 kernel such as filtcreatecust5 builds.
void ImgProc::filtercust5(const platform::Array<std::int16_t>& filter, std::int16_t filternorm, std::int16_t filterbias,
                          std::optional<bool> takeimage, bool takeabs) {
  runOnWorkPicture(sourceFor(takeimage),
                   [&](PictureBox& work) { applycust5(work, filter, filternorm, filterbias, takeabs); });
}

// filtermedian and filtermedianKC take the same settings and differ only in the routine run on the
// work picture.
void ImgProc::filtermedian(std::int16_t filterbias, std::optional<bool> takeimage, bool takeabs) {
  runOnWorkPicture(sourceFor(takeimage), [&](PictureBox& work) { applymedian(work, filterbias, takeabs); });
}

void ImgProc::filtermedianKC(std::int16_t filterbias, std::optional<bool> takeimage, bool takeabs) {
  runOnWorkPicture(sourceFor(takeimage), [&](PictureBox& work) { applymediankc(work, filterbias, takeabs); });
}

// rndinto and rndminus go to applydiffuse unchanged; the defaults 4 and 2 are supplied by the
// dispatch rows.
void ImgProc::filterdiffuse(std::int16_t rndinto, std::int16_t rndminus, std::optional<bool> takeimage) {
  runOnWorkPicture(sourceFor(takeimage), [&](PictureBox& work) { applydiffuse(work, rndinto, rndminus); });
}

void ImgProc::filteremboss(std::int16_t filterbias, std::optional<bool> takeimage) {
  runOnWorkPicture(sourceFor(takeimage), [&](PictureBox& work) { applyemboss(work, filterbias); });
}

void ImgProc::filterpixelize(std::int16_t rndplus, std::int16_t rndminus, std::int16_t intoradius,
                             std::int16_t minradius, std::optional<bool> takeimage) {
  runOnWorkPicture(sourceFor(takeimage),
                   [&](PictureBox& work) { applypixelize(work, rndplus, rndminus, intoradius, minradius); });
}

void ImgProc::filtersharpen(std::optional<bool> takeimage) {
  // Sharpening takes no settings, so the routine captures nothing.
  runOnWorkPicture(sourceFor(takeimage), [](PictureBox& work) { applysharpen(work); });
}

void ImgProc::filtersolarize(std::int16_t ll, std::int16_t ul, std::optional<bool> takeimage) {
  runOnWorkPicture(sourceFor(takeimage), [&](PictureBox& work) { applysolarize(work, ll, ul); });
}

// Builds no picture and reads no control state; the nine weights become a 3 by 3 kernel.
platform::Array<std::int16_t> ImgProc::filtcreatecust3(const std::array<std::int16_t, 9>& weights) {
  return squareKernel(3, weights);
}

// The same for 25 weights and a 5 by 5 kernel.
platform::Array<std::int16_t> ImgProc::filtcreatecust5(const std::array<std::int16_t, 25>& weights) {
  return squareKernel(5, weights);
}

}  // namespace imaging
