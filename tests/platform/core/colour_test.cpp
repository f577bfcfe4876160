/*
 * Checks the colour helpers. A colour is an integer with red in the low byte, green next and blue
 * above it, so 0x123456 reads as red 0x56, green 0x34 and blue 0x12. Composing a colour clamps
 * each component above 255 and refuses negative ones. resolveColour turns a system colour into a
 * concrete one and leaves an ordinary colour as it is.
 */
#include "platform/core/colour.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"

namespace {

TEST(ColourTest, ComponentsFollowTheSignRules) {
  const struct {
    platform::Colour c;
    int r, g, b;
  } cases[] = {
      {0x000000, 0, 0, 0},   {0xFFFFFF, 255, 255, 255},    {0x0000FF, 255, 0, 0}, {0x00FF00, 0, 255, 0},
      {0xFF0000, 0, 0, 255}, {0x123456, 0x56, 0x34, 0x12}, {-1, -1, -1, 255},  // the failure value of a pixel read
  };
  for (const auto& c : cases) {
    // For -1 the expected red and green are -1 while blue is 255. Streaming the colour in hex
    // names the failing case.
    EXPECT_EQ(platform::redOf(c.c), c.r) << std::hex << c.c;
    EXPECT_EQ(platform::greenOf(c.c), c.g) << std::hex << c.c;
    EXPECT_EQ(platform::blueOf(c.c), c.b) << std::hex << c.c;
  }
}

TEST(ColourTest, ComposingClampsAboveTwoHundredFiftyFive) {
  // 300 and 256 both clamp to 255, so red and blue fill their bytes, giving 0xFF00FF.
  EXPECT_EQ(platform::rgb(300, 0, 256), 0xFF00FF);
  EXPECT_EQ(platform::rgb(1, 2, 3), 0x030201);
  // A negative component is an error rather than a clamp to zero.
  EXPECT_THROW(platform::rgb(-1, 0, 0), platform::RuntimeError);
}

TEST(ColourTest, SystemColoursStayRawUntilDrawn) {
  EXPECT_TRUE(platform::isSystemColour(platform::kButtonFace));
  EXPECT_FALSE(platform::isSystemColour(0xFFFFFF));
  EXPECT_EQ(platform::resolveColour(platform::kButtonText), 0x000000);
  EXPECT_EQ(platform::resolveColour(0x123456), 0x123456);
  EXPECT_EQ(platform::toQColor(0x0000FF), QColor(255, 0, 0));
}

}  // namespace
