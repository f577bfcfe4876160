/*
 * Tests the ruler's redraw through the draw records and surface that a RulerHost collects. It
 * covers tick places and lengths, label places and text, rounding of the spacing passed to
 * mouseMoved, bounds the ruler refuses, and colour changes. At the design size of 4800 x 1095
 * twips with the default spacing of 500, ticks stand every 50 twips and every tenth one carries a
 * label.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>

#include "ruler_host.h"

namespace {

using platform::DrawRecord;
using rulertest::RulerHost;

// The ruler's design size in twips, 320 x 73 pixels at 15 twips a pixel.
constexpr float kWidth = 4800, kHeight = 1095;

// Takes each line's place along the ruler: x1 for a horizontal ruler, y1 otherwise.
std::vector<float> positionsOf(const std::vector<DrawRecord>& lines, bool horizontal) {
  std::vector<float> positions;
  for (const DrawRecord& line : lines) positions.push_back(horizontal ? line.x1 : line.y1);
  return positions;
}

TEST(RulerScaleTest, TheDesignSizeShowsTenGroupsOfTicksFromFiftyTwips) {
  RulerHost host;
  host.redraw();
  ASSERT_FALSE(host.drawn.empty());
  EXPECT_EQ(host.drawn.front().kind, DrawRecord::Kind::Clear);

  const std::vector<DrawRecord> lines = host.drawnOf(DrawRecord::Kind::Line);
  // Whole groups of ten are drawn: the last group starts at 4550, inside the ruler, and runs on to
  // 5000, which gives 100 ticks rather than 96.
  ASSERT_EQ(lines.size(), 100u);
  for (int k = 1; k <= 100; ++k) {
    const DrawRecord& line = lines[k - 1];
    const float position = 50.0f * k;
    // Tick lengths: every tenth tick spans the full height from 0, every fifth spans half (top at
    // 547.5), and the rest span an eighth (top at 958.125).
    const float top = k % 10 == 0 ? 0.0f : k % 5 == 0 ? kHeight - kHeight * 0.5f : kHeight - kHeight * 0.125f;
    EXPECT_EQ(line.x1, position) << k;
    EXPECT_EQ(line.x2, position) << k;
    EXPECT_EQ(line.y1, top) << k;
    EXPECT_EQ(line.y2, kHeight) << k;
    EXPECT_EQ(line.drawMode, platform::kDrawCopyPen);
  }

  const std::vector<DrawRecord> texts = host.drawnOf(DrawRecord::Kind::Text);
  ASSERT_EQ(texts.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(texts[i].x1, 500.0f * (i + 1));
    EXPECT_EQ(texts[i].y1, 0.0f);
    // Numbers that are not negative get a leading space where a minus sign would go.
    EXPECT_EQ(texts[i].text, QStringLiteral(" 0")) << "before the host's first move every label reads 0";
  }
}

TEST(RulerScaleTest, AVerticalRulerRunsDownAndSpansItsWholeWidth) {
  RulerHost host;
  host.let(ruler::kOrientationId, std::int32_t{1});
  host.redraw();
  const std::vector<DrawRecord> lines = host.drawnOf(DrawRecord::Kind::Line);
  // 1095 twips: the group from 1050 on still starts inside.
  ASSERT_EQ(lines.size(), 30u);
  const DrawRecord& eighth = lines[0];
  // A vertical ruler hangs its ticks from the right edge: the first eighth tick spans x 4200 to
  // 4800 at y 50.
  EXPECT_EQ(eighth.x1, kWidth - kWidth * 0.125f);
  EXPECT_EQ(eighth.y1, 50.0f);
  EXPECT_EQ(eighth.x2, kWidth);
  EXPECT_EQ(lines[4].x1, kWidth * 0.5f) << "half tick";
  const DrawRecord& labelled = lines[9];
  EXPECT_EQ(labelled.x1, 0.0f);
  EXPECT_EQ(labelled.y1, 500.0f);
  EXPECT_EQ(labelled.x2, kWidth);
  EXPECT_EQ(labelled.y2, 500.0f);

  const std::vector<DrawRecord> texts = host.drawnOf(DrawRecord::Kind::Text);
  // The three groups start at 50, 550 and 1050, so there are three labels at y 500, 1000 and 1500.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].x1, 0.0f);
  EXPECT_EQ(texts[1].y1, 1000.0f);
}

TEST(RulerScaleTest, TheSpacingIsRoundedHalfToEvenAndNothingIsDrawnWithoutOne) {
  struct Case {
    float ccc;
    std::optional<float> firstTick;
  };
  // The fourth mouseMoved argument is the spacing between labelled ticks, rounded half to even,
  // and each tick lies a tenth of it apart. For example 2.5 becomes 2 (tick 0.2), 3.5 becomes 4
  // (tick 0.4), 0.5 becomes 0, and a spacing of 0 or less draws nothing.
  const Case cases[] = {{2.5f, 0.2f}, {3.5f, 0.4f}, {500.5f, 50.0f}, {0.5f, std::nullopt}, {-30.0f, std::nullopt}};
  for (const Case& c : cases) {
    RulerHost host;
    host.mouseMoved(100, 1, 0, c.ccc);
    host.redraw();
    const std::vector<DrawRecord> lines = host.drawnOf(DrawRecord::Kind::Line);
    if (!c.firstTick) {
      EXPECT_TRUE(lines.empty()) << c.ccc;
      EXPECT_TRUE(host.labels().isEmpty()) << c.ccc;
    } else {
      ASSERT_FALSE(lines.empty()) << c.ccc;
      EXPECT_EQ(lines.front().x1, *c.firstTick) << c.ccc;
    }
  }
}

TEST(RulerScaleTest, FarTicksStandOnExactMultiplesOfTheSpacing) {
  RulerHost host;
  // 4800 / 0.3 gives 16000 ticks, and each labelled tick must equal 3 times its number exactly,
  // which repeatedly adding 0.3 would not ensure.
  host.mouseMoved(100, 1, 0, 3);  // a step of 0.3 twip, not exact in binary
  host.redraw();
  const std::vector<float> positions = positionsOf(host.drawnOf(DrawRecord::Kind::Line), true);
  ASSERT_EQ(positions.size(), 16000u);
  for (std::size_t k = 10; k <= positions.size(); k += 10)
    ASSERT_EQ(positions[k - 1], 3.0f * static_cast<float>(k / 10)) << "labelled tick " << k / 10;
}

TEST(RulerScaleTest, AHugeRulerWithATinySpacingStillEndsItsDrawing) {
  RulerHost host;
  // 600000 twips with ticks 0.1 apart would be six million lines, yet the drawing must end with no
  // more than 100000.
  host.control().setBounds(0, 0, 600000, 150);
  host.mouseMoved(100, 1, 0, 1);
  host.redraw();
  const std::size_t lines = host.drawnOf(DrawRecord::Kind::Line).size();
  EXPECT_GT(lines, 1000u);
  EXPECT_LE(lines, 100000u);
}

TEST(RulerBoundsTest, BoundsThatNoBoxMayTakeLeaveTheRulerAsItWas) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    float left, top, width, height;
  } cases[] = {
      {"a width that is no number", 0, 0, nan, kHeight},
      {"a height that is no number", 0, 0, kWidth, nan},
      {"an infinite width", 0, 0, inf, kHeight},
      {"an infinitely negative height", 0, 0, kWidth, -inf},
      {"a width of 1e30 twips", 0, 0, 1e30f, kHeight},
      {"a place that is no number", nan, 0, kWidth, kHeight},
      {"a place 1e30 twips away", 0, -1e30f, kWidth, kHeight},
      {"a surface of about 10 GB", 0, 0, 5.4e8f, kHeight},
      {"more pixels than a picture holds", 0, 0, 1.5e8f, 4500},
  };
  RulerHost host;
  for (const auto& c : cases) {
    // Each case starts from the same valid bounds, and the geometry and surface are captured
    // before the refused call.
    host.control().setBounds(30, 45, 6000, 1200);
    const QRect place = host.control().widget()->geometry();
    const QImage surface = host.control().surfaceImage();
    host.drawn.clear();
    host.control().setBounds(c.left, c.top, c.width, c.height);
    EXPECT_EQ(host.control().widget()->geometry(), place) << c.name;
    EXPECT_TRUE(host.control().surfaceImage() == surface) << c.name;
    EXPECT_TRUE(host.drawn.empty()) << c.name << ": not redrawn";
  }
}

TEST(RulerScaleTest, EveryRedrawNumbersFromTheFirstLabelTheHostPassed) {
  RulerHost host;
  // Labels start at -5 and rise by 2.5 for each labelled tick.
  host.mouseMoved(100, 2.5f, -5, 500);
  host.redraw();
  const QStringList first = host.labels();
  EXPECT_EQ(first, (QStringList{"-5", "-2.5", " 0", " 2.5", " 5", " 7.5", " 10", " 12.5", " 15", " 17.5"}));
  host.control().setBounds(0, 0, kWidth, kHeight + 15);  // a resize redraws
  // The resize's redraw appends the same labels again, so every redraw restarts the numbering at
  // -5 rather than going on from 17.5.
  EXPECT_EQ(host.labels().mid(first.size()), first);
}

TEST(RulerScaleTest, LabelsUseTheUsersDecimalSeparatorAndSevenDigits) {
  const QLocale previous;
  // In the German locale a comma is the decimal separator.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1.5f, " 1,5"},      {-0.25f, "-0,25"}, {0.1f, " 0,1"}, {1234567.0f, " 1234567"}, {12345678.0f, " 1,234568E+07"},
      {0.00001f, " 1E-05"}};
  for (const Case& c : cases) {
    RulerHost host;
    // A step of 0 leaves only the first label mattering.
    host.mouseMoved(100, 0, c.value, 500);
    host.redraw();
    EXPECT_EQ(host.labels().value(0), QLatin1String(c.text)) << c.value;
  }
  // Puts back the default locale so later tests format as before.
  QLocale::setDefault(previous);
}

TEST(RulerScaleTest, AForeColorChangeShowsFromTheNextRedraw) {
  RulerHost host;
  host.drawn.clear();
  host.let(ruler::kForeColorId, std::int32_t{0x0000FF});
  // A fore colour change draws nothing at once.
  EXPECT_TRUE(host.drawn.empty());
  host.redraw();
  for (const DrawRecord& line : host.drawnOf(DrawRecord::Kind::Line)) ASSERT_EQ(line.colour, 0x0000FF);
  // 0x0000FF in this blue-green-red order is Qt::red. Pixel (3, 72) is the first tick at 50 twips
  // on the bottom row of 73.
  EXPECT_EQ(QColor(host.control().surfaceImage().pixel(3, 72)), QColor(Qt::red)) << "foot of the first tick";
}

TEST(RulerScaleTest, ABackColorChangeKeepsTheScaleOnTheNewBackground) {
  RulerHost host;
  host.drawn.clear();
  host.let(ruler::kBackColorId, std::int32_t{0x00FF00});
  // Unlike the fore colour, a back colour change redraws the whole scale right away.
  EXPECT_EQ(host.drawnOf(DrawRecord::Kind::Line).size(), 100u);
  EXPECT_EQ(QColor(host.control().surfaceImage().pixel(1, 1)), QColor(Qt::green));
}

}  // namespace
