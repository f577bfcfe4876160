// The control's measuring members: slope and angle, luminance, and counts
// of the working picture's pixels by colour.
#include <QImage>
#include <algorithm>
#include <cmath>

#include "colour_classes.h"
#include "imgproc.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/numeric.h"

namespace imaging {

using platform::Colour;

namespace {

// Slightly less than pi, so that a slope of 1 gives 45.00000000000004 degrees.
constexpr double kHalfTurnRadians = 3.14159265358979;

float luminance(std::int16_t red, std::int16_t green, std::int16_t blue) {
  return static_cast<float>((green * 0.59 + red * 0.3) + blue * 0.11);
}

// Reads w pixels of row y of the box as device pixel reads give them, -1
// outside the box. Reading copies no pixels the box shares with its picture.
void readRow(platform::PictureBox& box, int y, int w, Colour* colours) {
  const QImage& image = box.imageForReading();
  const int readable = y < image.height() ? std::clamp(image.width(), 0, w) : 0;
  const auto* line = readable > 0 ? reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)) : nullptr;
  for (int x = 0; x < readable; ++x) colours[x] = platform::colourOfWord(line[x]);
  std::fill(colours + readable, colours + w, -1);
}

}  // namespace

ImgProc::ScanExtent ImgProc::scanExtent() const {
  return {std::max<int>(platform::toInt16(picture1_.scaleWidth()), 0),
          std::max<int>(platform::toInt16(picture1_.scaleHeight()), 0)};
}

template <class CountRow>
void ImgProc::scanIntoCache(ScanExtent extent, CountRow&& countRow) {
  pixcache_.cover(extent.width, extent.height);
  for (int y = 0; y < extent.height; ++y) {
    // Taken again after every yield: a scan started meanwhile may have
    // grown the cache.
    Colour* cells = pixcache_.row(y);
    readRow(picture1_, y, extent.width, cells);
    countRow(cells);
    platform::doEvents();
  }
  pixcachevalid_ = true;
}

double ImgProc::giveslope(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2) {
  const std::int16_t dy = platform::checkedSub(Y1, Y2);
  const std::int16_t dx = platform::checkedSub(X1, X2);
  if (dx == 0) platform::raise(dy == 0 ? platform::ErrorNumber::Overflow : platform::ErrorNumber::DivisionByZero);
  return static_cast<double>(dy) / dx;
}

double ImgProc::giveslopeangle(double slope, bool DorR) {
  const double radians = std::atan(slope);
  return DorR ? (radians * 180) / kHalfTurnRadians : radians;
}

void ImgProc::About() { platform::msgBox(QStringLiteral("This control is created ")); }

float ImgProc::giveintensity(std::int16_t red, std::int16_t green, std::int16_t blue) {
  return luminance(red, green, blue);
}

float ImgProc::giveintensityXY(std::int16_t X, std::int16_t Y) {
  const Colour c = picture1_.getPixel(X, Y);
  return luminance(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

std::int32_t ImgProc::nofpixel(std::int16_t red, std::int16_t green, std::int16_t blue, bool useold) {
  const ScanExtent extent = scanExtent();
  // No cell or pixel has components that no colour value gives.
  const std::optional<Colour> sought = platform::colourWithComponents(red, green, blue);
  auto matches = [&](const Colour* cells) {
    return sought ? static_cast<std::int32_t>(std::count(cells, cells + extent.width, *sought)) : 0;
  };
  std::int32_t count = 0;
  if (pixcachevalid_ && useold) {
    pixcache_.cover(extent.width, extent.height);
    for (int y = 0; y < extent.height; ++y) {
      count += matches(pixcache_.row(y));
      platform::doEvents();
    }
    return count;
  }
  scanIntoCache(extent, [&](const Colour* cells) { count += matches(cells); });
  return count;
}

std::int32_t ImgProc::nofpixelinrange(std::int16_t lred, std::int16_t lgreen, std::int16_t lblue, std::int16_t ured,
                                      std::int16_t ugreen, std::int16_t ublue) {
  std::int32_t count = 0;
  const ScanExtent extent = scanExtent();
  scanIntoCache(extent, [&](const Colour* cells) {
    for (int x = 0; x < extent.width; ++x) {
      const int red = platform::redOf(cells[x]), green = platform::greenOf(cells[x]), blue = platform::blueOf(cells[x]);
      count += lred <= red && red <= ured && lgreen <= green && green <= ugreen && lblue <= blue && blue <= ublue;
    }
  });
  return count;
}

std::array<std::int32_t, 11> ImgProc::nopixall() {
  ClassCounts counts{};
  const ScanExtent extent = scanExtent();
  std::vector<Colour> colours(extent.width);
  for (int y = 0; y < extent.height; ++y) {
    readRow(picture1_, y, extent.width, colours.data());
    countColourClasses(colours.data(), extent.width, counts);
    counts[10] += extent.width;
    platform::doEvents();
  }
  return counts;
}

}  // namespace imaging
