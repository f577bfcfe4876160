// The selection marker and the members that cut a rectangle out of the
// working picture: the marked part, or a rectangle given in pixels, as the
// new picture or as a picture of its own.
#include <algorithm>

#include "imgproc.h"
#include "platform/core/error.h"
#include "platform/core/numeric.h"

namespace imaging {

namespace {

// A marker of exactly 1 x 1 is the marker as created; one without width or
// height is spent by a cut. Neither marks anything.
bool marksSomething(const platform::Shape& marker) {
  if (marker.isHidden()) return false;
  if (marker.widthF() == 1 && marker.heightF() == 1) return false;
  return marker.widthF() > 0 && marker.heightF() > 0;
}

// Where a rectangle reaches beyond the picture's far edge it is cut back to
// the edge; the sum is a 16-bit one and overflows as such.
std::int16_t clippedExtent(std::int16_t start, std::int16_t extent, float pictureExtent) {
  if (pictureExtent < platform::checkedAdd(start, extent)) return platform::toInt16(pictureExtent - start);
  return extent;
}

}  // namespace

void ImgProc::selviewport() {
  // A bar's own setting, whatever the control's enabled state.
  auto scrolls = [](const platform::ScrollBar* bar) { return !bar->testAttribute(Qt::WA_ForceDisabled); };
  const float viewportBorders = 2.0f * picture2_.borderPixels();
  std::int16_t w = platform::toInt16(scrolls(hscroll1_) ? picture2_.width() - viewportBorders : picture1_.width());
  std::int16_t h = platform::toInt16(scrolls(vscroll1_) ? picture2_.height() - viewportBorders : picture1_.height());
  w = std::min(w, shapemaxwidth_);
  h = std::min(h, shapemaxheight_);
  shape1_->setVisible(true);
  shape1_->setLeftF(hscroll1_->value16());
  shape1_->setTopF(vscroll1_->value16());
  shape1_->setWidthF(w);
  shape1_->setHeightF(h);
}

platform::Picture ImgProc::cutOfWorkingPicture(std::optional<bool> takeimage, float x, float y, float w, float h) {
  picture4_.setPicture(platform::Picture());
  picture3_.setWidth(picture1_.width());
  picture3_.setHeight(picture1_.height());
  const WorkSource source = sourceFor(takeimage);
  loadWorkPicture(source);
  const platform::Picture copied = source == WorkSource::RenderedImage ? picture3_.image() : picture3_.picture();
  picture4_.setWidth(w);
  picture4_.setHeight(h);
  picture4_.paintPicture(copied, 0, 0, picture4_.width(), picture4_.height(), x, y, w, h);
  picture3_.setPicture(platform::Picture());
  const platform::Picture cut = picture4_.image();
  picture4_.setPicture(platform::Picture());
  return cut;
}

void ImgProc::getselpart(std::optional<bool> takeimage) {
  if (!marksSomething(*shape1_)) return;
  setWorkingPicture(getselpartIMAGE(takeimage));
}

platform::Picture ImgProc::getselpartIMAGE(std::optional<bool> takeimage) {
  if (!marksSomething(*shape1_)) return platform::Picture();
  return runImageOperation([&] {
    picture4_.setPicture(platform::Picture());
    picture4_.setBackColor(picture1_.backColor());
    // The marker is spent only by a cut that has been made.
    const platform::Picture cut =
        cutOfWorkingPicture(takeimage, shape1_->leftF(), shape1_->topF(), shape1_->widthF(), shape1_->heightF());
    shape1_->setVisible(false);
    shape1_->setLeftF(0);
    shape1_->setTopF(0);
    shape1_->setWidthF(0);
    shape1_->setHeightF(0);
    shape1_->setVisible(true);
    return cut;
  });
}

void ImgProc::crop(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::optional<bool> takeimage) {
  x = std::max<std::int16_t>(x, 0);
  y = std::max<std::int16_t>(y, 0);
  const std::int16_t clippedW = clippedExtent(x, w, picture1_.width());
  const std::int16_t clippedH = clippedExtent(y, h, picture1_.height());
  // A rectangle wholly beyond the picture, or without width or height,
  // would leave a picture of no pixels.
  if (clippedW <= 0 || clippedH <= 0) platform::raise(platform::ErrorNumber::InvalidCall);
  runImageOperation([&] { setWorkingPicture(cutOfWorkingPicture(takeimage, x, y, clippedW, clippedH)); });
}

// Measured on the loaded picture's stored size, whatever the working picture
// shows; the copy is taken from what it shows when takeimage is True.
platform::Picture ImgProc::copypart(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                                    std::optional<bool> takeimage) {
  const PictureSize size = loadedPictureSize(picture1_);
  const std::int16_t pictureWidth = platform::toInt16(size.width);
  const std::int16_t pictureHeight = platform::toInt16(size.height);
  x = std::max<std::int16_t>(x, 0);
  y = std::max<std::int16_t>(y, 0);
  const std::int16_t clippedW = clippedExtent(x, w, pictureWidth);
  const std::int16_t clippedH = clippedExtent(y, h, pictureHeight);
  if (clippedW <= 0 || clippedH <= 0) platform::raise(platform::ErrorNumber::InvalidCall);
  return runImageOperation([&] {
    picture4_.setWidth(clippedW);
    picture4_.setHeight(clippedH);
    loadWorkPicture(WorkSource::LoadedPictureCleared);
    const platform::Picture source = takeimage.value_or(true) ? picture1_.image() : picture3_.picture();
    picture4_.paintPicture(source, 0, 0, clippedW, clippedH, x, y, clippedW, clippedH);
    const platform::Picture copy = picture4_.image();
    picture4_.setPicture(platform::Picture());
    picture3_.setPicture(platform::Picture());
    return copy;
  });
}

}  // namespace imaging
