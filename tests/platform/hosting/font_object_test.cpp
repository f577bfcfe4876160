/*
 * Checks Font as a shared object. A copied Font is another handle to the same attributes, while
 * clone makes an independent one that hasSameAttributes compares. A new font has fixed standard
 * attributes. Bold follows the weight, with 600 counting as bold and 500 not. setBold changes the
 * weight only when boldness flips, setting 700 or 400.
 */
#include "platform/hosting/font_object.h"

#include <gtest/gtest.h>

#include "support/errors.h"

namespace {

using platform::ErrorNumber;
using platform::Font;
using testsupport::errorOf;

TEST(FontObjectTest, CopiesShareOneObjectAndClonesDoNot) {
  Font hostFont;
  Font controlFont = hostFont;  // the control is given its host's font
  controlFont.setName(QStringLiteral("Arial"));
  controlFont.setSize(12);
  EXPECT_EQ(hostFont.name(), QStringLiteral("Arial"));
  EXPECT_EQ(hostFont.size(), 12.0f);

  // A clone has attributes equal to the host's but changes to it don't reach the host.
  Font copy = hostFont.clone();
  copy.setItalic(true);
  EXPECT_FALSE(hostFont.italic());
  EXPECT_FALSE(copy.hasSameAttributes(hostFont));
  copy.setItalic(false);
  EXPECT_TRUE(copy.hasSameAttributes(hostFont));
}

TEST(FontObjectTest, StartsAsTheStandardFontAndTiesBoldToTheWeight) {
  Font font;
  EXPECT_EQ(font.name(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(font.size(), 8.25f);
  EXPECT_EQ(font.weight(), 400);
  EXPECT_EQ(font.charset(), 0);
  EXPECT_FALSE(font.bold());
  font.setBold(true);
  EXPECT_EQ(font.weight(), 700);
  font.setWeight(600);
  EXPECT_TRUE(font.bold());
  font.setBold(true);
  EXPECT_EQ(font.weight(), 600) << "already bold";
  font.setWeight(500);
  EXPECT_FALSE(font.bold());
  font.setBold(false);
  EXPECT_EQ(font.weight(), 500) << "already plain";
  font.setWeight(800);
  font.setBold(false);
  // 800 is bold, so clearing bold sets the plain 400.
  EXPECT_EQ(font.weight(), 400);
}

TEST(FontObjectTest, RefusesSizesAndWeightsOutsideTheirRange) {
  Font font;
  for (float size : {0.0f, -1.0f, 2161.0f})
    EXPECT_EQ(errorOf([&] { font.setSize(size); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(errorOf([&] { font.setWeight(1001); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(errorOf([&] { font.setWeight(-1); }), ErrorNumber::InvalidPropertyValue);
  // The refused values leave the starting size and weight in place.
  EXPECT_EQ(font.size(), 8.25f);
  EXPECT_EQ(font.weight(), 400);
}

TEST(FontObjectTest, GivesTheQtFontOfItsAttributes) {
  Font font;
  font.setName(QStringLiteral("Arial"));
  font.setSize(10.5f);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  font.setStrikethru(true);
  const QFont q = font.toQFont();
  EXPECT_EQ(q.family(), QStringLiteral("Arial"));
  // The half point survives, so the size is not rounded to whole points.
  EXPECT_EQ(q.pointSizeF(), 10.5);
  EXPECT_EQ(q.weight(), QFont::Bold);
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  EXPECT_TRUE(q.strikeOut());
}

}  // namespace
