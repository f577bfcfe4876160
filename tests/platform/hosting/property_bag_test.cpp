/*
 * Checks PropertyBag, an ordered store of named values. Names match without regard to case, and
 * reading a name not stored gives the caller's default, or Empty when none is given. Writing a
 * value equal to its default skips or removes the entry, so only differences are kept. Equality
 * ignores numeric type, so Int16 13 equals Int32 13. Entries keep the order of their first write,
 * and a stored Font is independent of the objects written and read.
 */
#include "platform/hosting/property_bag.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/pictures.h"

namespace {

using platform::PropertyBag;
using platform::Variant;

QStringList namesOf(const PropertyBag& bag) {
  QStringList names;
  // entries() gives the stored entries in write order, and only their names are collected here.
  for (const PropertyBag::Entry& entry : bag.entries()) names << entry.name;
  return names;
}

TEST(PropertyBagTest, ReadingGivesTheDefaultForANameNotStoredAndIgnoresCase) {
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("BackColor"), std::int32_t{0xFFFFFF}, std::int32_t{0});
  bag.writeProperty(QStringLiteral("fontname"), "MS Sans Serif", "");
  EXPECT_EQ(bag.readProperty(QStringLiteral("backcolor"), std::int32_t{1}).toInt32(), 0xFFFFFF);
  EXPECT_EQ(bag.readProperty(QStringLiteral("FontName"), "ARIAL").toString(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(bag.readProperty(QStringLiteral("ForeColor"), std::int32_t{7}).toInt32(), 7);
  EXPECT_EQ(bag.readProperty(QStringLiteral("ForeColor")).type(), platform::VariantType::Empty);
}

TEST(PropertyBagTest, AValueEqualToItsDefaultIsNotStored) {
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("DrawMode"), std::int16_t{13}, std::int32_t{13});
  bag.writeProperty(QStringLiteral("FontSize"), 8.0f, 8.0);
  bag.writeProperty(QStringLiteral("Picture"), platform::Picture(), platform::Picture());
  bag.writeProperty(QStringLiteral("FontName"), "", "");
  EXPECT_TRUE(bag.entries().empty());

  // 8.25 differs from its default 0, and a picture with pixels differs from an empty one, so both
  // are stored.
  bag.writeProperty(QStringLiteral("FontSize"), 8.25f, 0.0f);
  bag.writeProperty(QStringLiteral("Picture"), testsupport::plainPicture(2, 2, 0), platform::Picture());
  bag.writeProperty(QStringLiteral("Note"), Variant());  // no default: stored whatever the value
  EXPECT_EQ(namesOf(bag), QStringList({"FontSize", "Picture", "Note"}));
}

TEST(PropertyBagTest, RewritingKeepsTheOrderAndADefaultValueRemovesTheEntry) {
  PropertyBag bag;
  for (const char* name : {"a", "b", "c"}) bag.writeProperty(QLatin1String(name), std::int16_t{1}, std::int16_t{0});
  // B matches b, so the value is replaced in place and the name keeps its first spelling.
  bag.writeProperty(QStringLiteral("B"), std::int16_t{2}, std::int16_t{0});
  EXPECT_EQ(namesOf(bag), QStringList({"a", "b", "c"}));
  EXPECT_EQ(bag.readProperty(QStringLiteral("b")).toInt16(), 2);
  // Writing the default removes a's entry, and reading it again falls back to the given default.
  bag.writeProperty(QStringLiteral("a"), std::int16_t{0}, std::int16_t{0});
  EXPECT_EQ(namesOf(bag), QStringList({"b", "c"}));
  EXPECT_EQ(bag.readProperty(QStringLiteral("a"), std::int16_t{0}).toInt16(), 0);
}

TEST(PropertyBagTest, AStoredFontIsAValueNotASharedObject) {
  PropertyBag bag;
  platform::Font font;
  bag.writeProperty(QStringLiteral("Font"), font);
  font.setName(QStringLiteral("Arial"));  // a later change to the written font
  // The later setName didn't reach what was stored, so the bag holds the font's values, not the
  // object.
  platform::Font first = bag.readProperty(QStringLiteral("Font")).toFont();
  EXPECT_EQ(first.name(), QStringLiteral("MS Sans Serif"));
  first.setBold(true);  // a reader refines what it read
  // Setting bold on a read font doesn't change what the bag holds.
  EXPECT_FALSE(bag.readProperty(QStringLiteral("Font")).toFont().bold());
}

}  // namespace
