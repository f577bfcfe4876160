/*
 * Tests the ruler's four stored properties through a RulerHost: their starting values, the notice
 * each let raises, how a let converts the variant it is passed, and how writeProperties and
 * readProperties carry them through a PropertyBag. Each test and each case builds its own host, so
 * every ruler starts from a fresh registration and default state. Properties are reached by
 * dispatch identity, through the ruler:: constants or raw numbers, so the last test also pins
 * those numbers and the errors for an unknown identity or a wrong argument count.
 */
#include <gtest/gtest.h>

#include "ruler_host.h"
#include "support/errors.h"
#include "support/variant_checks.h"

namespace {

using platform::MemberKind;
using platform::PropertyBag;
using platform::Variant;
using rulertest::RulerHost;

// Expected BackColor and ForeColor values; the unsigned literals are cast so they compare equal to
// the signed 32-bit Variants the ruler returns.
constexpr std::int32_t kInfoBackground = static_cast<std::int32_t>(0x80000018u);
constexpr std::int32_t kButtonText = static_cast<std::int32_t>(0x80000012u);

// Keeps the bag's own entry order, so tests check both which properties were written and the order
// they were written in.
QStringList namesIn(const PropertyBag& bag) {
  QStringList names;
  for (const auto& entry : bag.entries()) names.append(entry.name);
  return names;
}

TEST(RulerPropertiesTest, ANewRulerStartsInModeOneWithTheSystemColours) {
  RulerHost host;
  EXPECT_EQ(host.get(ruler::kRulerModeId), Variant(std::int32_t{1}));
  EXPECT_EQ(host.get(ruler::kOrientationId), Variant(std::int32_t{0}));
  EXPECT_EQ(host.get(ruler::kBackColorId), Variant(kInfoBackground));
  EXPECT_EQ(host.get(ruler::kForeColorId), Variant(kButtonText));
  // Only the mode differs from what is stored by default.
  const PropertyBag bag = host.writeProperties();
  // Comparing the whole list also rules out extra entries: orientation 0 and the two system
  // colours match the stored defaults and are left out.
  EXPECT_EQ(namesIn(bag), QStringList{"RulerMode"});
  EXPECT_EQ(bag.readProperty(QStringLiteral("RulerMode")), Variant(std::int32_t{1}));
}

TEST(RulerPropertiesTest, EachPropertyReportsItsChangeOnce) {
  struct Case {
    platform::DispId id;
    const char* name;
    Variant value;
  };
  const Case cases[] = {{ruler::kRulerModeId, "RulerMode", std::int32_t{3}},
                        {ruler::kOrientationId, "Orientation", std::int32_t{-2}},
                        {ruler::kBackColorId, "BackColor", std::int32_t{0x123456}},
                        {ruler::kForeColorId, "ForeColor", std::int32_t{0x654321}}};
  // A fresh host per case keeps one case's notice or stored value from reaching the next.
  for (const Case& c : cases) {
    RulerHost host;
    // Drops whatever was recorded while the host was built, so only the let's own notice is
    // checked.
    host.notices.clear();
    host.let(c.id, c.value);
    EXPECT_EQ(host.notices, QStringList{QLatin1String(c.name)});
    EXPECT_EQ(host.get(c.id), c.value) << c.name;
  }
}

// The passed values are of other kinds than the stored Int32: the string "3" becomes 3, the Single
// -2.5 becomes -2, the Double 1193046.0 becomes 0x123456 (the same number in hex), and the Int16
// 255 becomes 255.
TEST(RulerPropertiesTest, ALetTakesTheConvertedValueAndLeavesTheHostsVariableAsItWas) {
  const struct {
    platform::DispId id;
    Variant passed;
    std::int32_t stored;
  } cases[] = {{ruler::kRulerModeId, "3", 3},
               {ruler::kOrientationId, -2.5f, -2},
               {ruler::kBackColorId, 1193046.0, 0x123456},
               {ruler::kForeColorId, std::int16_t{255}, 255}};
  for (const auto& c : cases) {
    RulerHost host;
    std::vector<Variant> args{c.passed};
    platform::com::callMember(host.ruler(), c.id, MemberKind::PropertyLet, args);
    EXPECT_EQ(host.get(c.id), Variant(c.stored)) << std::hex << c.id;
    // args is kept in a variable so the test can see that callMember left the caller's argument as
    // passed instead of rewriting it with the converted value.
    EXPECT_TRUE(testsupport::keptAsPassed(args[0], c.passed)) << std::hex << c.id;
  }
}

TEST(RulerPropertiesTest, AllFourRoundTripThroughTheBagInOrder) {
  PropertyBag bag;
  {
    RulerHost host;
    host.let(ruler::kForeColorId, std::int32_t{0x0000FF});
    host.let(ruler::kBackColorId, std::int32_t{0xFFFFFF});
    host.let(ruler::kRulerModeId, std::int32_t{3});
    host.let(ruler::kOrientationId, std::int32_t{1});
    bag = host.writeProperties();
  }
  // The bag order is fixed and differs from the let order above (ForeColor, BackColor, RulerMode,
  // Orientation).
  EXPECT_EQ(namesIn(bag), (QStringList{"Orientation", "RulerMode", "BackColor", "ForeColor"}));
  RulerHost host;
  host.readProperties(bag);
  EXPECT_EQ(host.get(ruler::kOrientationId), Variant(std::int32_t{1}));
  EXPECT_EQ(host.get(ruler::kRulerModeId), Variant(std::int32_t{3}));
  EXPECT_EQ(host.get(ruler::kBackColorId), Variant(std::int32_t{0xFFFFFF}));
  EXPECT_EQ(host.get(ruler::kForeColorId), Variant(std::int32_t{0x0000FF}));
}

TEST(RulerPropertiesTest, AnEmptyBagGivesModeZeroAndTheDefaultColours) {
  RulerHost host;
  host.let(ruler::kOrientationId, std::int32_t{1});
  host.notices.clear();
  // An empty bag resets each property rather than keeping it: the orientation let to 1 goes back
  // to 0, and the mode becomes 0, not the 1 a new ruler starts with.
  host.readProperties(PropertyBag());
  EXPECT_EQ(host.get(ruler::kRulerModeId), Variant(std::int32_t{0}));
  EXPECT_EQ(host.get(ruler::kOrientationId), Variant(std::int32_t{0}));
  EXPECT_EQ(host.get(ruler::kBackColorId), Variant(kInfoBackground));
  // Orientation changed from 1 to 0 here yet, like the colours, raises no notice; only RulerMode
  // does.
  EXPECT_EQ(host.notices, QStringList{"RulerMode"}) << "the colours are set without notices";
}

TEST(RulerPropertiesTest, StoredKeysMatchWithoutCaseAndTheScaleShowsInTheStoredColours) {
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("orientation"), std::int32_t{1});
  bag.writeProperty(QStringLiteral("RULERMODE"), std::int32_t{2});
  bag.writeProperty(QStringLiteral("backcolor"), std::int32_t{0xFF0000});  // blue
  bag.writeProperty(QStringLiteral("Forecolor"), std::int32_t{0x00FFFF});  // yellow
  RulerHost host;
  host.readProperties(bag);
  EXPECT_EQ(host.get(ruler::kRulerModeId), Variant(std::int32_t{2}));
  EXPECT_EQ(host.get(ruler::kOrientationId), Variant(std::int32_t{1}));

  // No redraw is asked for after readProperties, so the surface shows the scale as the read left
  // it.
  const QImage image = host.control().surfaceImage();
  EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::blue));
  // The vertical ruler's labelled line at 500 twips spans row 33.
  EXPECT_EQ(QColor(image.pixel(1, 33)), QColor(Qt::yellow));
}

TEST(RulerPropertiesTest, ABagValueOfTheWrongKindFailsAndChangesNothing) {
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("Orientation"), std::int32_t{1});
  bag.writeProperty(QStringLiteral("ForeColor"), QStringLiteral("red"));
  RulerHost host;
  // A string for ForeColor fails the whole read, and Orientation, a valid entry written before it,
  // is not applied either.
  EXPECT_EQ(testsupport::errorOf([&] { host.readProperties(bag); }), platform::ErrorNumber::TypeMismatch);
  EXPECT_EQ(host.get(ruler::kOrientationId), Variant(std::int32_t{0}));
}

TEST(RulerPropertiesTest, MembersAreReachedByTheirDispatchIdentities) {
  RulerHost host;
  std::vector<Variant> args{std::int32_t{2}};
  // 0x68030003 is RulerMode's identity in the type library; let and get reach the same property
  // through it.
  platform::com::callMember(host.ruler(), 0x68030003, MemberKind::PropertyLet, args);
  std::vector<Variant> none;
  EXPECT_EQ(platform::com::callMember(host.ruler(), 0x68030003, MemberKind::PropertyGet, none),
            Variant(std::int32_t{2}));

  std::vector<Variant> gap;
  EXPECT_EQ(
      testsupport::errorOf([&] { platform::com::callMember(host.ruler(), 0x68030004, MemberKind::PropertyGet, gap); }),
      platform::ErrorNumber::MemberNotFound);
  std::vector<Variant> three{1.0f, 2.0f, 3.0f};
  // 0x60030005 is MouseMoved, which takes four Singles; three arguments are rejected.
  EXPECT_EQ(
      testsupport::errorOf([&] { platform::com::callMember(host.ruler(), 0x60030005, MemberKind::Method, three); }),
      platform::ErrorNumber::WrongArgumentCount);
}

}  // namespace
