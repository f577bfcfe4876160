#include "colour_normalisation.h"

#include <algorithm>

#include "platform/core/numeric.h"
#include "platform/loop/event_loop.h"
#include "size_limit_message.h"

namespace imaging {

namespace {

constexpr float kLargestSide = 1500;
constexpr std::uint32_t kWhiteWord = platform::wordOfColour(platform::kWhite);
constexpr std::uint32_t kBlackWord = platform::wordOfColour(platform::kBlack);

// Summed in this order in double precision: another order or float32 turns
// some colours lying exactly on a threshold the other way.
double luminance(platform::Colour c) {
  constexpr double red = 0.3, green = 0.59, blue = 0.11;
  return (red * platform::redOf(c) + green * platform::greenOf(c)) + blue * platform::blueOf(c);
}

void normaliseRow(std::uint32_t* line, int width, double threshold) {
  for (int x = 0; x < width; ++x)
    line[x] = luminance(platform::colourOfWord(line[x])) > threshold ? kWhiteWord : kBlackWord;
}

// A bar that refuses a value (a picture without rows has no valid maximum)
// must not stop the picture's work.
template <class Write>
void writeBar(Write&& write) {
  try {
    write();
  } catch (const platform::RuntimeError&) {
  }
}

}  // namespace

void colnorm(platform::PictureBox& pic, std::int16_t threshold, platform::ProgressBar& bar) {
  const float width = pic.scaleWidth();
  const float height = pic.scaleHeight();
  writeBar([&] { bar.setMax(height); });
  writeBar([&] { bar.setValue(0); });
  if (width > kLargestSide || height > kLargestSide) {
    reportImageTooLarge();
    return;
  }
  const int lastColumn = platform::toInt16(width - 1);
  const int lastRow = platform::toInt16(height - 1);
  for (int y = 0; y <= lastRow; ++y) {
    // Taken again after every yield: raw rows hold only while the box is left alone.
    const platform::PixelRows rows = pic.pixelRows();
    if (y < rows.height) normaliseRow(rows.row(y), std::min(lastColumn + 1, rows.width), threshold);
    platform::doEvents();
    writeBar([&] { bar.setValue(static_cast<float>(y)); });
  }
  pic.changed();
  writeBar([&] { bar.setValue(0); });
}

}  // namespace imaging
