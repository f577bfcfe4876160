// Member calls of the picture control whose memory runs out: each one runs in
// a forked child whose address space is limited to what it has mapped, with
// a little room for the small allocations of a call but none for a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/colour.h"
#include "platform/pictures/picture.h"
#include "support/errors.h"
#include "support/hosted_control.h"
#include "support/memory_limit.h"

namespace {

using platform::ErrorNumber;
using platform::Picture;
using platform::Variant;
using testsupport::errorOf;
using testsupport::Hosted;

// Enough for a call's own bookkeeping, far too little for an image of the
// picture's size.
constexpr std::size_t kHeadroom = 1 << 20;

constexpr int kDrawnX = 5, kDrawnY = 7;
constexpr platform::Colour kDrawn = 0x0000FF;

// How a child's call ended; anything but kAsExpected fails the row.
enum Outcome : int {
  kAsExpected = 0,
  kNoError = 1,
  kOtherError = 2,
  kSizeChanged = 3,
  kPictureChanged = 4,
  kDrawingLost = 5,
  kScrollBarsChanged = 6,
  kSelectionChanged = 7,
  kWorkPicturesKept = 8,
  kNotAssigned = 9,
  kDrawnAsWithoutLimit = 10,
  kDrawnOtherwise = 11,
};

const char* meaningOf(int outcome) {
  switch (outcome) {
    case kAsExpected:
      return "as expected";
    case kNoError:
      return "returned without an error";
    case kOtherError:
      return "raised another error than 7";
    case kSizeChanged:
      return "changed the working picture's size or border";
    case kPictureChanged:
      return "changed the picture or what the control shows";
    case kDrawingLost:
      return "lost the drawn pixel";
    case kScrollBarsChanged:
      return "changed the scroll bars";
    case kSelectionChanged:
      return "changed the selection marker";
    case kWorkPicturesKept:
      return "left a picture in a work picture";
    case kNotAssigned:
      return "did not show the assigned picture";
    case kDrawnAsWithoutLimit:
      return "drew what it draws without a limit";
    case kDrawnOtherwise:
      return "returned without an error, but drew otherwise than without a limit";
    default:
      return testsupport::howChildEnded(outcome);
  }
}

// A picture in the pixel format, so that nothing has to convert it: Qt's
// conversions may hand work to a thread pool, which a forked child lacks.
Picture stripedPicture(int width, int height) {
  QImage image(width, height, platform::kPixelFormat);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = platform::wordOfColour((x / 7 + y / 5) % 2 ? 0xFFFFFF : 0x80C040);
  }
  return Picture::fromImage(image);
}

std::uint64_t checksumOf(const QImage& image) {
  std::uint64_t sum = 1469598103934665603u;  // FNV-1a over the pixel words
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) sum = (sum ^ line[x]) * 1099511628211u;
  }
  return sum;
}

// Everything of the control that a failed call must leave as it was.
struct ControlState {
  std::int32_t picwidth, picheight;
  std::int16_t borderStyle;
  std::int32_t pictureHandle;
  std::uint64_t shown;
  platform::Colour drawnPixel;
  std::vector<int> scrollBars;
  std::vector<float> selection;

  static ControlState of(Hosted& h) {
    imaging::ImgProc& c = h.control;
    auto bar = [](const platform::ScrollBar& b) { return std::vector<int>{b.value16(), b.max(), b.isEnabled()}; };
    std::vector<int> bars = bar(c.hscroll1());
    for (int v : bar(c.vscroll1())) bars.push_back(v);
    bars.push_back(static_cast<int>(c.picture1().left()));
    bars.push_back(static_cast<int>(c.picture1().top()));
    const platform::Shape& marker = c.shape1();
    return {c.picwidth(),
            c.picheight(),
            c.BorderStyle(),
            c.Picture().handle(),
            checksumOf(c.picture1().renderedImage()),
            c.PointFAST(kDrawnX, kDrawnY),
            bars,
            {static_cast<float>(marker.isHidden()), marker.leftF(), marker.topF(), marker.widthF(), marker.heightF()}};
  }
};

// Whether two controls set up alike show the same after a call: all but
// the picture's handle, which is each control's own.
bool drawnAlike(const ControlState& one, const ControlState& other) {
  return one.picwidth == other.picwidth && one.picheight == other.picheight && one.borderStyle == other.borderStyle &&
         one.shown == other.shown && one.drawnPixel == other.drawnPixel && one.scrollBars == other.scrollBars &&
         one.selection == other.selection;
}

Outcome differenceBetween(const ControlState& before, const ControlState& after) {
  if (after.picwidth != before.picwidth || after.picheight != before.picheight ||
      after.borderStyle != before.borderStyle)
    return kSizeChanged;
  if (after.drawnPixel != before.drawnPixel) return kDrawingLost;
  if (after.pictureHandle != before.pictureHandle || after.shown != before.shown) return kPictureChanged;
  if (after.scrollBars != before.scrollBars) return kScrollBarsChanged;
  if (after.selection != before.selection) return kSelectionChanged;
  return kAsExpected;
}

// The control as a host leaves it before the call: a picture with a pixel
// drawn on it, scrolled, and a part of it marked.
void setUp(Hosted& h, const Picture& picture) {
  h.control.setPicture(picture);
  h.call("PSet_", {std::int16_t{kDrawnX}, std::int16_t{kDrawnY}, kDrawn});
  h.control.hscroll1().setValue16(100);
  h.control.vscroll1().setValue16(50);
  h.let("shapemaxwidth", std::int16_t{60});
  h.let("shapemaxheight", std::int16_t{40});
  h.call("selviewport");
}

struct Row {
  const char* call;
  int side;  // of the square picture
  std::function<void(Hosted&)> prepare;
  std::function<void(Hosted&, const Picture& other)> member;
  std::size_t headroom = kHeadroom;
  // True: done without needing memory for an image. False: refused with
  // error 7, leaving the control as it was.
  bool done = false;
};

// How a row's call is tried. The host keeps what the control showed unless
// told otherwise, so that drawing must copy the pixels. The call is given
// another picture of otherSide x otherSide pixels. `unlimited`, when given,
// is the control as the call leaves it without a limit, which it may then
// leave under the limit too instead of raising 7.
struct Trial {
  std::size_t headroom;
  bool hostKeepsShown = true;
  int otherSide = 1990;
  std::optional<ControlState> unlimited = std::nullopt;
};

int outcomeInChild(const Row& row, const Trial& trial) {
  Hosted h;
  // The host keeps its picture, so that a new picture cannot take the old
  // one's memory.
  const Picture picture = stripedPicture(row.side, row.side);
  setUp(h, picture);
  const Variant shown = trial.hostKeepsShown ? h.get("image") : Variant();
  const Picture other = stripedPicture(trial.otherSide, trial.otherSide);
  row.prepare(h);
  const ControlState before = ControlState::of(h);
  std::optional<ErrorNumber> error;
  {
    const testsupport::MemoryLimit limit(trial.headroom);
    if (!limit.applied()) return 127;
    error = errorOf([&] { row.member(h, other); });
  }
  if (!h.control.picture3().picture().isNothing() || !h.control.picture4().picture().isNothing())
    return kWorkPicturesKept;
  if (row.done) {
    if (error) return error == ErrorNumber::OutOfMemory ? kNotAssigned : kOtherError;
    return h.control.Picture().sameAs(other) && h.control.picwidth() == other.width() ? kAsExpected : kNotAssigned;
  }
  if (!error && trial.unlimited)
    return drawnAlike(*trial.unlimited, ControlState::of(h)) ? kDrawnAsWithoutLimit : kDrawnOtherwise;
  if (!error) return kNoError;
  if (error != ErrorNumber::OutOfMemory) return kOtherError;
  return differenceBetween(before, ControlState::of(h));
}

int outcomeInChild(const Row& row) { return outcomeInChild(row, {row.headroom}); }

void nothing(Hosted&) {}

// Drawings whose ends, corners or centres lie far beyond a 600 x 600
// picture.
std::vector<Row> farDrawings() {
  return {
      {"Line -1e30, -1e30 - 1e30, 1e30", 600, nothing,
       [](Hosted& h, const Picture&) {
         h.call("Line", {std::int16_t{0}, -1e30f, -1e30f, 1e30f, 1e30f, std::int32_t{0}});
       }},
      {"Line -1e19, -1e19 - 1e19, 1e19 with DrawWidth 9", 600, [](Hosted& h) { h.let("DrawWidth", std::int16_t{9}); },
       [](Hosted& h, const Picture&) {
         h.call("Line", {std::int16_t{0}, -1e19f, -1e19f, 1e19f, 1e19f, std::int32_t{0}});
       }},
      {"PaintPicture at -1e20, 0 of width 3e20", 600, nothing,
       [](Hosted& h, const Picture& other) {
         h.call("PaintPicture", {other, -1e20f, 0.0f, 3e20f});
       }},
      {"circleRED -1e30, 300, 1e30", 600, nothing,
       [](Hosted& h, const Picture&) {
         h.call("circleRED", {-1e30f, 300.0f, 1e30f});
       }},
      {"circleRED 1e20, 1e20, 1.4142136e20 filled", 600,
       [](Hosted& h) {
         h.let("FillStyle", std::int16_t{0});
         h.let("FillColor", std::int32_t{0xFF0000});
       },
       [](Hosted& h, const Picture&) {
         h.call("circleRED", {1e20f, 1e20f, 1.4142136e20f});
       }},
  };
}

TEST(OutOfMemoryTest, AMemberThatCannotGetItsMemoryRaisesSevenAndLeavesTheControlAsItWas) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  const Row rows[] = {
      {"PSetS_ 10, 10, 0 with DrawWidth 9", 2000, [](Hosted& h) { h.let("DrawWidth", std::int16_t{9}); },
       [](Hosted& h, const Picture&) {
         h.call("PSetS_", {10.0f, 10.0f, std::int32_t{0}});
       }},
      {"PSetFAST_ 10, 10, 0", 2000, nothing,
       [](Hosted& h, const Picture&) {
         h.call("PSetFAST_", {std::int16_t{10}, std::int16_t{10}, std::int32_t{0}});
       }},
      {"Line 0, 0 - 300, 200", 2000, nothing,
       [](Hosted& h, const Picture&) {
         h.call("Line", {std::int16_t{0}, 0.0f, 0.0f, 300.0f, 200.0f, std::int32_t{0}});
       }},
      {"PaintPicture at 20, 20", 2000, nothing,
       [](Hosted& h, const Picture& other) {
         h.call("PaintPicture", {other, 20.0f, 20.0f});
       }},
      {"circleRED 100, 100, 50", 2000, nothing,
       [](Hosted& h, const Picture&) {
         h.call("circleRED", {100.0f, 100.0f, 50.0f});
       }},
      {"filtersmooth on 1400 x 1400", 1400, nothing, [](Hosted& h, const Picture&) { h.call("filtersmooth"); }},
      {"colnorm3 100 on 1400 x 1400", 1400, nothing,
       [](Hosted& h, const Picture&) { h.call("colnorm3", {std::int16_t{100}}); }},
      {"picwidth = 6000", 2000, nothing, [](Hosted& h, const Picture&) { h.let("picwidth", std::int32_t{6000}); }},
      {"picheight = 6000", 2000, nothing, [](Hosted& h, const Picture&) { h.let("picheight", std::int32_t{6000}); }},
      {"setwh 9000, 9000", 2000, nothing,
       [](Hosted& h, const Picture&) {
         h.call("setwh", {std::int16_t{9000}, std::int16_t{9000}});
       }},
      // Room for the new width's image, but not for the new size's.
      {"setwh 2100, 9000", 2000, nothing,
       [](Hosted& h, const Picture&) {
         h.call("setwh", {std::int16_t{2100}, std::int16_t{9000}});
       },
       24 << 20},
      {"BorderStyle = 1", 2000, nothing, [](Hosted& h, const Picture&) { h.let("BorderStyle", std::int16_t{1}); }},
      {"getselpart of a 1500 x 1500 selection", 2000,
       [](Hosted& h) {
         h.control.setExtent(1540 * 15, 1540 * 15);
         h.let("shapemaxwidth", std::int16_t{1500});
         h.let("shapemaxheight", std::int16_t{1500});
         h.call("selviewport");
       },
       [](Hosted& h, const Picture&) { h.call("getselpart"); }},
      // Assigning a picture needs no image of its own: the drawing is
      // dropped, not copied.
      {"Picture assignment over the drawing", 2000, nothing,
       [](Hosted& h, const Picture& other) { h.let("Picture", other); }, kHeadroom, true},
  };
  std::vector<Row> table(std::begin(rows), std::end(rows));
  for (const Row& far : farDrawings()) table.push_back(far);
  for (const Row& row : table) {
    const int outcome = testsupport::resultInChild([&] { return outcomeInChild(row); });
    EXPECT_EQ(outcome, kAsExpected) << row.call << ": " << meaningOf(outcome);
  }
}

// The control as a row's call leaves it without a limit.
ControlState unlimitedOutcome(const Row& row) {
  Hosted h;
  setUp(h, stripedPicture(row.side, row.side));
  row.prepare(h);
  row.member(h, stripedPicture(row.side, row.side));
  return ControlState::of(h);
}

// A far drawing's outcome under every headroom from none to 64 KiB, in steps
// of 1 KiB, and of 256 bytes between two steps that ended differently: its
// arithmetic must need no memory that can run out half-way.
std::map<std::size_t, int> sweptOutcomes(const Row& row, bool hostKeepsShown) {
  const ControlState unlimited = unlimitedOutcome(row);
  std::map<std::size_t, int> outcomes;
  auto at = [&](std::size_t headroom) {
    if (!outcomes.count(headroom))
      outcomes[headroom] = testsupport::resultInChild([&] {
        return outcomeInChild(row, {headroom, hostKeepsShown, row.side, unlimited});
      });
    return outcomes[headroom];
  };
  constexpr std::size_t kKiB = 1024;
  for (std::size_t headroom = 0; headroom <= 64 * kKiB; headroom += kKiB) at(headroom);
  for (std::size_t headroom = 0; headroom < 64 * kKiB; headroom += kKiB)
    if (at(headroom) != at(headroom + kKiB))
      for (std::size_t finer = headroom + 256; finer < headroom + kKiB; finer += 256) at(finer);
  return outcomes;
}

TEST(OutOfMemoryTest, AFarDrawingRaisesSevenOrDrawsAsWithoutALimitWhateverTheHeadroom) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  for (const Row& row : farDrawings())
    for (const bool hostKeepsShown : {true, false})
      for (const auto& [headroom, outcome] : sweptOutcomes(row, hostKeepsShown))
        EXPECT_TRUE(outcome == kAsExpected || outcome == kDrawnAsWithoutLimit)
            << row.call << (hostKeepsShown ? "" : ", the shown image let go") << ", headroom " << headroom
            << " bytes: " << meaningOf(outcome);
}

}  // namespace
