// The members that read and write single pixels of the working picture and
// draw circles on it, one call at a time, straight on the working picture.
#include <bit>

#include "imgproc.h"
#include "platform/core/numeric.h"

namespace imaging {

using platform::Colour;

std::int32_t ImgProc::PointI(std::int16_t x, std::int16_t y) const { return Point(x, y); }

std::int32_t ImgProc::PointS(float x, float y) const { return Point(x, y); }

std::int32_t ImgProc::Point(float x, float y) const { return picture1_.point(x, y); }

std::int32_t ImgProc::PointFAST(float x, float y) const {
  return picture1_.getPixel(platform::toInt32(x), platform::toInt32(y));
}

void ImgProc::PSetS_(float x, float y, Colour color) { picture1_.pset(x, y, color); }

void ImgProc::PSetI_(std::int16_t x, std::int16_t y, Colour color) { PSetS_(x, y, color); }

void ImgProc::PSet_(std::int16_t x, std::int16_t y, Colour color) { PSetS_(x, y, color); }

void ImgProc::PSetFAST_(std::int16_t x, std::int16_t y, Colour color) {
  picture1_.setPixelV(x, y, color);
  picture1_.refresh();
}

void ImgProc::Circle1_(float x, float y, float radius) { picture1_.circle(x, y, radius); }

void ImgProc::circleRED(float x, float y, float radius) { picture1_.circle(x, y, radius, platform::rgb(255, 0, 0)); }

void ImgProc::circleGREEN(float x, float y, float radius) { picture1_.circle(x, y, radius, platform::rgb(0, 255, 0)); }

void ImgProc::circleBLUE(float x, float y, float radius) { picture1_.circle(x, y, radius, platform::rgb(0, 0, 255)); }

void ImgProc::circleBLACK(float x, float y, float radius) { picture1_.circle(x, y, radius, platform::kBlack); }

void ImgProc::Circle_(float x, float y, float radius, Colour color, float startPos, float endPos, float aspect) {
  // The aspect must be 1 to the bit; arcs and ellipses are not drawn.
  if (startPos != 0 || endPos != 0 || std::bit_cast<std::uint32_t>(aspect) != std::bit_cast<std::uint32_t>(1.0f))
    return;
  if (color == -1)
    Circle1_(x, y, radius);
  else
    picture1_.circle(x, y, radius, color);
}

void ImgProc::setwh(std::int16_t w, std::int16_t h) { picture1_.setSize(w, h); }

}  // namespace imaging
