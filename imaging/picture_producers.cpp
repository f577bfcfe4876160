// The members that draw a new picture from the black (or chosen) pixels of
// the working picture, on the second work picture as canvas: thickened
// strokes, a ring pattern, and the runs of columns where the thickened
// strokes reach far down. The working picture stays as it is.
//
// The scans read the work pictures' rows directly, and every disc is drawn
// as one span per row, so a large drawing takes well under a second.
#include <QImage>
#include <algorithm>
#include <optional>
#include <vector>

#include "imgproc.h"
#include "platform/core/numeric.h"
#include "platform/loop/event_loop.h"

namespace imaging {

using platform::Colour;
using platform::PictureBox;

namespace {

constexpr Colour kCanvasCyan = platform::rgbUnchecked(0, 100, 96);
// The margin of the column scan's canvas on each side.
constexpr int kSegmentMargin = 15;

// The pixel words of an image for reading, without copying it.
class ImageRows {
 public:
  explicit ImageRows(QImage image)
      : image_(std::move(image)),
        bits_(reinterpret_cast<const std::uint32_t*>(image_.constBits())),
        width_(image_.width()),
        height_(image_.height()),
        stride_(image_.bytesPerLine() / 4) {}
  // A device pixel as a pixel read gives it: -1 outside the image.
  Colour at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return platform::colourOfWord(bits_[y * stride_ + x]);
  }

 private:
  QImage image_;
  const std::uint32_t* bits_;
  int width_;
  int height_;
  qsizetype stride_;
};

// Picture4 drawn on with a back colour of its own; its back colour and fill
// style come back however the drawing ends.
class Canvas {
 public:
  Canvas(PictureBox& box, Colour background) : box_(box), backColor_(box.backColor()), fillStyle_(box.fillStyle()) {
    box.setBackColor(background);
  }
  ~Canvas() {
    box_.setBackColor(backColor_);
    box_.setFillStyle(fillStyle_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

 private:
  PictureBox& box_;
  Colour backColor_;
  std::int16_t fillStyle_;
};

struct Pixel {
  std::int16_t x;
  std::int16_t y;
};

// Every pixel of exactly black within columns x rows, column by column; the
// event loop gets a turn after each column.
template <class Visit>
void forEachBlackPixel(const ImageRows& image, int columns, int rows, Visit&& visit) {
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y)
      if (image.at(x, y) == platform::kBlack) visit(x, y);
    platform::doEvents();
  }
}

// The canvas's size: the work picture's with a margin on every side.
void sizeCanvas(PictureBox& canvas, const PictureBox& work, std::int16_t margin) {
  const std::int16_t margins = platform::checkedMul<std::int16_t>(2, margin);
  canvas.setHeight(margins + work.height() + 6);
  canvas.setWidth(margins + work.width() + 6);
}

// For each canvas column, the first exactly black row walking down from the
// top (or up from the bottom); 0 for a column without black. The event loop
// gets a turn after each column.
std::vector<int> firstBlackRows(const ImageRows& canvas, int columns, int rows, bool fromTop) {
  std::vector<int> found(columns, 0);
  for (int x = 0; x < columns; ++x) {
    for (int step = 0; step < rows; ++step) {
      const int y = fromTop ? step : rows - 1 - step;
      if (canvas.at(x, y) == platform::kBlack) {
        found[x] = y;
        break;
      }
    }
    platform::doEvents();
  }
  return found;
}

// The runs of columns whose extent rises above the thresholds' share of the
// largest: a run opens where the extent rises above t1, starting at the
// column where it last rose above t2, and ends at the first column where it
// falls below t2. Entries are source columns (canvas column less the margin).
std::vector<std::int16_t> runsOf(const std::vector<int>& extents, double threshold1, double threshold2) {
  const int largest = std::max(0, extents.empty() ? 0 : *std::max_element(extents.begin(), extents.end()));
  const double t1 = largest * threshold1;
  const double t2 = largest * threshold2;
  std::vector<std::int16_t> entries;
  std::int16_t start = 0;
  bool armed = true, looking = true;
  for (int i = 0; i < static_cast<int>(extents.size()); ++i) {
    const double extent = extents[i];
    auto column = [i] { return platform::toInt16(i - kSegmentMargin); };
    if (armed && extent > t2) {
      start = column();
      armed = false;
    } else if (!armed && extent < t2) {
      armed = true;
    }
    if (looking && extent > t1) {
      entries.push_back(start);
      looking = false;
    } else if (!looking && extent < t2) {
      entries.push_back(column());
      looking = true;
    }
  }
  return entries;
}

// Element 0 the count, then the entries; indexes 0 to 1000 at least, so
// that a reader of those alone finds zeros past the count.
platform::Array<std::int16_t> countedList(const std::vector<std::int16_t>& entries) {
  constexpr int kShortestUpper = 1000;
  const std::int16_t count = platform::toInt16(static_cast<double>(entries.size()));
  platform::Array<std::int16_t> list({{0, std::max<std::int32_t>(kShortestUpper, count)}});
  list.set({0}, count);
  for (int k = 0; k < count; ++k) list.set({k + 1}, entries[k]);
  return list;
}

}  // namespace

platform::Array<std::int16_t> ImgProc::givesegments(std::optional<bool> takeimage, double threshold1, double threshold2,
                                                    std::int16_t radius, std::int16_t r, std::int16_t g,
                                                    std::int16_t b) {
  return runImageOperation([&] {
    loadWorkPicture(sourceFor(takeimage.value_or(false)));
    std::vector<std::int16_t> entries;
    {
      Canvas canvas(picture4_, platform::kWhite);
      picture4_.setWidth(picture3_.width() + 2 * kSegmentMargin);
      picture4_.setHeight(picture3_.height() + 2 * kSegmentMargin);
      const PictureSize size = loadedPictureSize(picture3_);
      const int width = platform::toInt16(size.width);
      const int height = platform::toInt16(size.height);
      // Components that no colour value gives match no pixel.
      const std::optional<Colour> sought = platform::colourWithComponents(r, g, b);
      // Thickening, with the canvas's own fill settings: filled or not, a
      // circle has the same top and bottom in every column.
      const ImageRows source(picture3_.renderedImage());
      for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
          if (source.at(x, y) == sought)
            picture4_.circle(x + kSegmentMargin, y + kSegmentMargin, radius, platform::kBlack);
      const int columns = width + 2 * kSegmentMargin, rows = height + 2 * kSegmentMargin;
      const ImageRows drawn(picture4_.renderedImage());
      const std::vector<int> top = firstBlackRows(drawn, columns, rows, true);
      const std::vector<int> bottom = firstBlackRows(drawn, columns, rows, false);
      std::vector<int> extents(columns);
      for (int i = 0; i < columns; ++i) extents[i] = bottom[i] - top[i];
      entries = runsOf(extents, threshold1, threshold2);
      picture3_.setPicture(platform::Picture());
      picture4_.setPicture(platform::Picture());
    }
    return countedList(entries);
  });
}

platform::Picture ImgProc::givecheckpattern(std::optional<bool> takeimage, std::int16_t r1, std::int16_t r2,
                                            std::int16_t r3, std::int16_t r4, std::int16_t margin) {
  const std::int16_t columns = platform::toInt16(picture1_.width());
  const std::int16_t rows = platform::toInt16(picture1_.height());
  return runImageOperation([&] {
    loadWorkPicture(sourceFor(takeimage));
    sizeCanvas(picture4_, picture3_, margin);
    // Every pixel is kept, however many.
    std::vector<Pixel> points;
    forEachBlackPixel(ImageRows(picture3_.renderedImage()), columns, rows, [&](int x, int y) {
      points.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    });
    Canvas canvas(picture4_, kCanvasCyan);
    picture4_.setFillStyle(platform::kFillSolid);
    // Each ring colour over all points before the next, the smaller discs
    // of a later pass covering the larger ones of earlier passes.
    const struct {
      std::int16_t radius;
      Colour colour;
    } passes[] = {{r1, platform::rgbUnchecked(0, 0, 255)},
                  {r2, platform::rgbUnchecked(0, 255, 0)},
                  {r3, platform::rgbUnchecked(255, 0, 0)},
                  {r4, platform::kBlack}};
    for (const auto& pass : passes) {
      picture4_.setFillColor(pass.colour);
      for (const Pixel& p : points) {
        const std::int16_t x = platform::checkedAdd<std::int16_t>(platform::checkedAdd(p.x, margin), 3);
        const std::int16_t y = platform::checkedAdd<std::int16_t>(platform::checkedAdd(p.y, margin), 3);
        picture4_.circle(x, y, pass.radius, pass.colour);
      }
      platform::doEvents();
    }
    const platform::Picture pattern = picture4_.image();
    picture4_.setPicture(platform::Picture());
    picture3_.setPicture(platform::Picture());
    return pattern;
  });
}

platform::Picture ImgProc::givethicken(std::optional<bool> takeimage, std::int16_t radius, std::int16_t margin) {
  const std::int16_t columns = platform::toInt16(picture1_.width());
  const std::int16_t rows = platform::toInt16(picture1_.height());
  return runImageOperation([&] {
    loadWorkPicture(sourceFor(takeimage));
    Canvas canvas(picture4_, platform::kWhite);
    sizeCanvas(picture4_, picture3_, margin);
    picture4_.setFillStyle(platform::kFillSolid);
    picture4_.setFillColor(platform::kBlack);
    const std::int32_t offset = margin + 3;
    forEachBlackPixel(ImageRows(picture3_.renderedImage()), columns, rows, [&](int x, int y) {
      picture4_.circle(static_cast<float>(x + offset), static_cast<float>(y + offset), radius, platform::kBlack);
    });
    const platform::Picture thickened = picture4_.image();
    picture4_.setPicture(platform::Picture());
    picture3_.setPicture(platform::Picture());
    return thickened;
  });
}

}  // namespace imaging
