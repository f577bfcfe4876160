// The control's measuring members: slope and angle, luminance, and counts
// of the working picture's pixels by colour.
#include <QImage>
#include <algorithm>
#include <cmath>

#include "colour_classes.h"
#include "imgproc.h"
#include "platform/core/numeric.h"
#include "platform/dialogs/message_box.h"
#include "platform/loop/event_loop.h"

namespace imaging {

using platform::Colour;

namespace {

// Slightly less than pi, so that a slope of 1 gives 45.00000000000004 degrees.
constexpr double kHalfTurnRadians = 3.14159265358979;

float luminance(std::int16_t red, std::int16_t green, std::int16_t blue) {
  return static_cast<float>((green * 0.59 + red * 0.3) + blue * 0.11);
}

// How many of the first w device pixels of row y lie in the image: the rest
// read kUnreadable.
int readableIn(const QImage& image, int y, int w) { return y < image.height() ? std::clamp(image.width(), 0, w) : 0; }

const std::uint32_t* wordsOf(const QImage& image, int y) {
  return y < image.height() ? reinterpret_cast<const std::uint32_t*>(image.constScanLine(y)) : nullptr;
}

// The number of the row's points whose colour satisfies `holds`; the points
// outside the picture are counted at once.
template <class Holds>
std::int32_t pointsIn(const CachedRow& row, Holds&& holds) {
  std::int32_t count = 0;
  for (int x = 0; x < row.stored; ++x) count += holds(row.cells[x]);
  if (row.unreadable > 0 && holds(kUnreadable)) count += row.unreadable;
  return count;
}

}  // namespace

ImgProc::ScanExtent ImgProc::scanExtent() const {
  return {std::max<int>(platform::toInt16(picture1_.scaleWidth()), 0),
          std::max<int>(platform::toInt16(picture1_.scaleHeight()), 0)};
}

template <class CountRow>
void ImgProc::scanIntoCache(ScanExtent extent, CountRow&& countRow) {
  for (int y = 0; y < extent.height; ++y) {
    // Taken again after every yield: the picture may have been replaced.
    const QImage& image = picture1_.imageForReading();
    // Cells for the whole of the picture's part of the extent, made before
    // the first row is written; points beyond the picture need none.
    pixcache_.cover(std::min(extent.width, image.width()), std::min(extent.height, image.height()));
    const int readable = readableIn(image, y, extent.width);
    pixcache_.storeRow(y, extent.width, wordsOf(image, y), readable);
    countRow(pixcache_.row(y, extent.width));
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
  auto matches = [&](const CachedRow& row) {
    return sought ? pointsIn(row, [&](Colour c) { return c == *sought; }) : 0;
  };
  std::int32_t count = 0;
  if (pixcachevalid_ && useold) {
    for (int y = 0; y < extent.height; ++y) {
      count += matches(pixcache_.row(y, extent.width));
      platform::doEvents();
    }
    return count;
  }
  scanIntoCache(extent, [&](const CachedRow& row) { count += matches(row); });
  return count;
}

std::int32_t ImgProc::nofpixelinrange(std::int16_t lred, std::int16_t lgreen, std::int16_t lblue, std::int16_t ured,
                                      std::int16_t ugreen, std::int16_t ublue) {
  auto inRange = [&](Colour c) {
    const int red = platform::redOf(c), green = platform::greenOf(c), blue = platform::blueOf(c);
    return lred <= red && red <= ured && lgreen <= green && green <= ugreen && lblue <= blue && blue <= ublue;
  };
  std::int32_t count = 0;
  scanIntoCache(scanExtent(), [&](const CachedRow& row) { count += pointsIn(row, inRange); });
  return count;
}

std::array<std::int32_t, 11> ImgProc::nopixall() {
  ClassCounts counts{};
  const ScanExtent extent = scanExtent();
  std::vector<Colour> colours;
  for (int y = 0; y < extent.height; ++y) {
    const QImage& image = picture1_.imageForReading();
    const int readable = readableIn(image, y, extent.width);
    const std::uint32_t* words = wordsOf(image, y);
    colours.resize(readable);
    std::transform(words, words + readable, colours.begin(), platform::colourOfWord);
    // The points beyond the picture, which read kUnreadable, lie in no class.
    countColourClasses(colours.data(), readable, counts);
    counts[10] += extent.width;
    platform::doEvents();
  }
  return counts;
}

}  // namespace imaging
