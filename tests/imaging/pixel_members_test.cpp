/*
 * Tests the pixel members of a hosted control, reaching each one by name through the Hosted helper
 * and checking the results against the working picture (picture1) and the loaded Picture. Reads
 * must return the pixel, or -1 off the picture. Writes must land on the working picture only,
 * leave the caller's argument vector unchanged and raise no property-change notice. Plain members
 * follow ScaleWidth and ScaleHeight, while the FAST ones address device pixels. Non-finite or huge
 * coordinates must read -1 and draw nothing for any DrawWidth. Circle_ draws only whole circles,
 * and setwh sets the width before the height.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/colour.h"
#include "support/errors.h"
#include "support/hosted_control.h"
#include "support/pictures.h"

namespace {

using platform::Colour;
using platform::ErrorNumber;
using platform::Variant;
using testsupport::errorOf;
using testsupport::Hosted;

// Colour values keep red in the low byte and blue in the high byte, which is why kRed and kBlue
// look swapped against the usual hex order.
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;

TEST(PixelMembersTest, ReadsGiveThePixelOrMinusOne) {
  Hosted h;
  // A 5 x 3 picture with red at column 2, row 0 and blue at column 4, row 2; the cases below read
  // every other character as white.
  h.control.setPicture(testsupport::pictureFromRows({"..r..", ".....", "....b"}));
  // The PointFAST cases show halves rounding to the even neighbour: 2.5 reads column 2, 0.5 row 0,
  // 3.5 column 4, 1.5 row 2, and -0.5 rounds to column 0, so it reads white rather than -1. Point
  // at x = 5 reads -1 because the picture's columns run 0..4.
  const struct {
    const char* member;
    std::vector<Variant> args;
    Colour expected;
  } cases[] = {
      {"Point", {-1.0f, 0.0f}, -1},         {"PointFAST", {-1.0f, 0.0f}, -1},
      {"Point", {5.0f, 0.0f}, -1},          {"PointI", {std::int16_t{2}, std::int16_t{0}}, kRed},
      {"PointS", {2.0f, 0.0f}, kRed},       {"Point", {2.0f, 0.0f}, kRed},
      {"PointFAST", {2.0f, 0.0f}, kRed},    {"PointFAST", {2.5f, 0.5f}, kRed},  // column 2, row 0
      {"PointFAST", {3.5f, 1.5f}, kBlue},                                       // column 4, row 2
      {"PointFAST", {-0.5f, 0.0f}, kWhite},
  };
  for (const auto& c : cases) {
    // The failure message prints both coordinates as singles, so every case must carry exactly two
    // arguments.
    EXPECT_EQ(h.call(c.member, c.args).toInt32(), c.expected)
        << c.member << "(" << c.args[0].toSingle() << ", " << c.args[1].toSingle() << ")";
  }
  // 3e9 is too large for an integer coordinate, so PointFAST raises Overflow instead of reading
  // -1; Point with the same kind of value reads -1 (see the test below).
  EXPECT_EQ(errorOf([&] { h.call("PointFAST", {3e9f, 0.0f}); }), ErrorNumber::Overflow);
}

TEST(PixelMembersTest, WritesLandOnTheWorkingPictureAndLeaveTheArgumentsAsTheyWere) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(10, 10, kWhite));
  // Cleared after setPicture so that only notices raised by the writes below are counted at the
  // end.
  h.notices.clear();
  const struct {
    const char* member;
    Variant x, y;
    int px, py;
  } cases[] = {
      {"PSetS_", 1.0f, 1.0f, 1, 1},
      {"PSetI_", std::int16_t{2}, std::int16_t{3}, 2, 3},
      {"PSet_", std::int16_t{4}, std::int16_t{5}, 4, 5},
      {"PSetFAST_", std::int16_t{3}, std::int16_t{4}, 3, 4},
  };
  for (const auto& c : cases) {
    // The colour is the third argument; x and y keep the case's Variant type, whether single or
    // 16-bit integer.
    std::vector<Variant> args{c.x, c.y, kBlue};
    // invoke is handed this vector itself, so the check two lines down sees anything a member
    // writes back into its arguments.
    h.control.members().invoke(h.id(c.member), platform::MemberKind::Method, args);
    // px, py is the device pixel each write is expected to reach; PointFAST reads device pixels
    // whatever the scale.
    EXPECT_EQ(h.call("PointFAST", {static_cast<float>(c.px), static_cast<float>(c.py)}).toInt32(), 0xFF0000)
        << c.member;
    EXPECT_TRUE(args[0] == c.x && args[1] == c.y && args[2] == Variant(kBlue)) << c.member;
  }
  // (3, 4) was the PSetFAST_ target, yet the loaded Picture is still white there: writes change
  // only the working picture.
  EXPECT_EQ(h.control.Picture().pixel(3, 4), kWhite) << "drawn, not loaded";
  EXPECT_TRUE(h.notices.isEmpty());
}

// ScaleWidth and ScaleHeight of 5 on a 10 x 10 picture make one scale unit two pixels, so unit (1,
// 1) maps to pixel (2, 2).
TEST(PixelMembersTest, PlainMembersFollowTheScaleAndFastOnesDoNot) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(10, 10, kWhite));
  h.let("ScaleWidth", 5.0f);
  h.let("ScaleHeight", 5.0f);
  h.call("PSet_", {std::int16_t{1}, std::int16_t{1}, kRed});
  EXPECT_EQ(h.call("PointFAST", {2.0f, 2.0f}).toInt32(), kRed) << "scale unit (1, 1) is device pixel (2, 2)";
  EXPECT_EQ(h.call("Point", {1.0f, 1.0f}).toInt32(), kRed);
  // PSetFAST_ ignores the scale and turns device pixel (1, 1) blue; the scaled readers below still
  // look at pixel (2, 2) and see red.
  h.call("PSetFAST_", {std::int16_t{1}, std::int16_t{1}, kBlue});
  EXPECT_EQ(h.call("PointI", {std::int16_t{1}, std::int16_t{1}}).toInt32(), kRed);
  EXPECT_EQ(h.call("PointS", {1.0f, 1.0f}).toInt32(), kRed);
  EXPECT_EQ(h.call("PointFAST", {1.0f, 1.0f}).toInt32(), kBlue);
}

TEST(PixelMembersTest, PointsBeyondAnyPictureReadMinusOneAndDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x, y;
  } points[] = {{1e30f, 0}, {-3e9f, 5}, {0, 3e9f}, {nan, 0}, {0, nan}, {inf, 0}, {0, -inf}, {-inf, inf}};
  // A pen as wide as 32767 must still not reach into the picture from a point that is far off or
  // not a number.
  for (const std::int16_t width : {1, 3, 32767}) {
    Hosted h;
    h.control.setPicture(testsupport::plainPicture(10, 10, kWhite));
    h.let("DrawWidth", width);
    for (const auto& p : points) {
      EXPECT_EQ(h.call("Point", {p.x, p.y}).toInt32(), -1) << p.x << ", " << p.y;
      EXPECT_EQ(h.call("PointS", {p.x, p.y}).toInt32(), -1) << p.x << ", " << p.y;
      h.call("PSetS_", {p.x, p.y, Colour{0}});
      h.call("Line", {std::int16_t{0}, p.x, p.y, p.x, p.y, Colour{0}});
    }
    // The working picture equals the loaded one after every read and draw, so nothing was drawn
    // for any point.
    EXPECT_EQ(h.control.picture1().image().image(), h.control.Picture().image()) << "width " << width;
  }
}

TEST(PixelMembersTest, AWidePenIsCutToThePicture) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(10, 10, kWhite));
  // A 32767-wide pen dwarfs the 10 x 10 picture; the draw must be cut to it, not refused.
  h.let("DrawWidth", std::int16_t{32767});
  h.call("PSetS_", {5.0f, 5.0f, kRed});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(h.control.picture1().getPixel(x, y), kRed) << x << ", " << y;
  // With the same pen, a diagonal line still covers the far corner (9, 0), which lies off the line
  // itself.
  h.call("Line", {std::int16_t{0}, 0.0f, 0.0f, 9.0f, 9.0f, kBlue});
  EXPECT_EQ(h.control.picture1().getPixel(9, 0), kBlue);
}

TEST(PixelMembersTest, PSetFastShowsThePixelAtOnce) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(10, 10, kWhite));
  int shows = 0;
  // Counts each time the working picture reports a change, so exactly one means PSetFAST_ shows
  // its pixel at once.
  h.control.picture1().onChanged = [&] { ++shows; };
  h.call("PSetFAST_", {std::int16_t{3}, std::int16_t{4}, kBlue});
  EXPECT_EQ(shows, 1);
}

// Circle_ draws only a whole circle: an aspect of exactly 1 (or none) and no start or end angle. A
// colour of -1 or a missing one falls back to ForeColor. 1.0000001f is a single just above 1, so
// even the smallest departure from 1 draws nothing.
TEST(PixelMembersTest, OnlyWholeCirclesAreDrawn) {
  // (15, 10) lies on the ring of radius 5 around (10, 10).
  const struct {
    std::vector<Variant> args;
    Colour ringColour;
  } cases[] = {
      {{10.0f, 10.0f, 5.0f}, 0x00FF00},  // the fore colour
      {{10.0f, 10.0f, 5.0f, kRed}, kRed},
      {{10.0f, 10.0f, 5.0f, Colour{-1}}, 0x00FF00},
      {{10.0f, 10.0f, 5.0f, Variant::missing(), 0.0f, 0.0f, 1.0f}, 0x00FF00},
      {{10.0f, 10.0f, 5.0f, kRed, 0.0f, 0.0f, 0.5f}, kWhite},  // an ellipse
      {{10.0f, 10.0f, 5.0f, kRed, 0.0f, 0.0f, 1.0000001f}, kWhite},
      {{10.0f, 10.0f, 5.0f, kRed, 1.0f}, kWhite},  // arcs
      {{10.0f, 10.0f, 5.0f, kRed, 0.0f, 1.0f}, kWhite},
  };
  for (const auto& c : cases) {
    Hosted h;
    h.control.setPicture(testsupport::plainPicture(30, 30, kWhite));
    h.let("ForeColor", Colour{0x00FF00});
    h.call("Circle_", c.args);
    EXPECT_EQ(h.control.picture1().getPixel(15, 10), c.ringColour) << c.args.size();
    if (c.ringColour == kWhite) {
      // A white ring pixel alone would not prove nothing was drawn, so the whole rendered image is
      // compared with the loaded picture.
      EXPECT_EQ(h.control.picture1().renderedImage(), h.control.Picture().image()) << "nothing drawn";
    }
  }
}

TEST(PixelMembersTest, FixedColourCirclesIgnoreTheForeColour) {
  const struct {
    const char* member;
    Colour colour;
  } cases[] = {{"circleRED", kRed},
               {"circleGREEN", 0x00FF00},
               {"circleBLUE", kBlue},
               {"circleBLACK", 0},
               {"Circle1_", 0x123456}};
  for (const auto& c : cases) {
    Hosted h;
    h.control.setPicture(testsupport::plainPicture(30, 30, kWhite));
    // ForeColor is set to 0x123456, so a ring in any other colour shows that the member kept its
    // own colour.
    h.let("ForeColor", Colour{0x123456});
    h.call(c.member, {10.0f, 10.0f, 5.0f});
    EXPECT_EQ(h.control.picture1().getPixel(15, 10), c.colour) << c.member;
    // The centre stays white, so these members draw an outline and do not fill it.
    EXPECT_EQ(h.control.picture1().getPixel(10, 10), kWhite) << c.member << ": an outline only";
  }
}

TEST(PixelMembersTest, SetwhSizesTheWorkingPictureAndResetsTheScrolling) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(700, 557, kWhite));
  // Scrolling 100 columns moves the working picture 100 pixels to the left, as the assertion below
  // confirms.
  h.control.hscroll1().setValue16(100);
  ASSERT_EQ(h.control.picture1().left(), -100);
  h.notices.clear();
  std::vector<Variant> size{std::int16_t{100}, std::int16_t{50}};
  // Invoked with the vector itself so the last check can see that setwh leaves its arguments as
  // they were.
  h.control.members().invoke(h.id("setwh"), platform::MemberKind::Method, size);
  EXPECT_EQ(h.get("picwidth").toInt32(), 100);
  EXPECT_EQ(h.get("picheight").toInt32(), 50);
  EXPECT_EQ(h.control.picture1().left(), 0);
  EXPECT_EQ(h.control.hscroll1().value16(), 0);
  // A 100-column working picture fits the viewport, so there is nothing to scroll and the bar is
  // disabled.
  EXPECT_FALSE(h.control.hscroll1().isEnabled()) << "100 columns fit the viewport";
  // Only the working picture is resized; the loaded Picture stays 700 wide.
  EXPECT_EQ(h.control.Picture().width(), 700) << "the picture keeps its size";
  EXPECT_TRUE(h.notices.isEmpty());
  EXPECT_TRUE(size[0] == Variant(std::int16_t{100}));

  // 300 columns no longer fit the viewport, so the horizontal bar is enabled again with a range.
  h.call("setwh", {std::int16_t{300}, std::int16_t{50}});
  EXPECT_TRUE(h.control.hscroll1().isEnabled());
  EXPECT_EQ(h.control.hscroll1().max(), 164);
}

// setwh sets the width and then the height, and does not undo the width when the height is
// refused.
TEST(PixelMembersTest, SetwhSetsTheWidthFirstAndStopsAtARefusedSize) {
  const struct {
    std::int16_t w, h;
    int width, height;  // the working picture's size after the refusal
  } cases[] = {
      {-1, 50, 700, 557},   // the height is never set
      {100, -1, 100, 557},  // the width is set before the height fails
  };
  for (const auto& c : cases) {
    Hosted h;
    h.control.setPicture(testsupport::plainPicture(700, 557, kWhite));
    // A width of -1 is refused before the height is set; a height of -1 is refused after the width
    // has already become 100.
    EXPECT_EQ(errorOf([&] { h.call("setwh", {c.w, c.h}); }), ErrorNumber::InvalidPropertyValue) << c.w << ", " << c.h;
    EXPECT_EQ(h.control.picwidth(), c.width) << c.w << ", " << c.h;
    EXPECT_EQ(h.control.picheight(), c.height) << c.w << ", " << c.h;
  }
}

}  // namespace
