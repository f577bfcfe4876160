/*
 * Checks ImgProc's automation member table through the shared Hosted fixture: the dispatch
 * identities, property lets with their notices and refusals, and the drawing, scaling and image
 * methods. Members are reached by name through id, let, get and call, or directly through
 * members().invoke with an argument vector. The tests pin down several ordering rules: a let
 * changes the value before onPropertyChanged fires, a refused let raises an error without changing
 * the value or sending a notice, and argument counts are checked before a member runs. Arguments
 * passed in a vector must come back unchanged in both type and value.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "imaging/imgproc.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/pictures.h"
#include "support/variant_checks.h"

namespace {

using imaging::ImgProc;
using platform::ErrorNumber;
using platform::MemberKind;
using platform::Variant;
using testsupport::errorOf;
using testsupport::Hosted;

// Property identities count down by one from 0x6803002F in table order, so BackColor gets
// 0x6803002F and shapemaxheight, the 48th, gets 0x68030000.
TEST(ImgProcMembersTest, PropertiesCountDownAndMethodsUpFromTheirBases) {
  const char* properties[] = {
      "BackColor",        "ForeColor",    "Enabled",      "Font",        "BorderStyle",    "CurrentX",
      "CurrentY",         "DrawMode",     "DrawStyle",    "DrawWidth",   "FillColor",      "FillStyle",
      "FontBold",         "FontItalic",   "FontName",     "FontSize",    "FontStrikethru", "FontTransparent",
      "FontUnderline",    "HasDC",        "hdc",          "image",       "Picture",        "ScaleHeight",
      "ScaleWidth",       "ScaleLeft",    "ScaleMode",    "Align",       "Appearance",     "AutoRedraw",
      "CausesValidation", "hWnd",         "LinkItem",     "LinkMode",    "LinkTimeout",    "LinkTopic",
      "MouseIcon",        "MousePointer", "OLEDragMode",  "OLEDropMode", "RightToLeft",    "ToolTipText",
      "picheight",        "picwidth",     "picbackcolor", "enableshape", "shapemaxwidth",  "shapemaxheight"};
  Hosted h;
  for (std::size_t i = 0; i < std::size(properties); ++i)
    EXPECT_EQ(h.id(properties[i]), 0x6803002F - static_cast<int>(i)) << properties[i];

  // Method identities are 0x60030000 plus an offset. Offsets are not contiguous, so each listed
  // pair fixes one member.
  const struct {
    const char* name;
    int m;
  } methods[] = {{"Refresh", 0x38},
                 {"Cls", 0x3E},
                 {"Line", 0x3F},
                 {"PaintPicture", 0x41},
                 {"PointI", 0x42},
                 {"PSetFAST_", 0x49},
                 {"Scale_", 0x4A},
                 {"LinkPoke", 0x4B},
                 {"LinkSend", 0x4D},
                 {"OLEDrag", 0x4F},
                 {"ScaleX", 0x55},
                 {"TextWidth", 0x58},
                 {"Circle1_", 0x5C},
                 {"Circle_", 0x61},
                 {"setwh", 0x62},
                 {"thin", 0x63},
                 {"colnorm3", 0x64},
                 {"scalesign", 0x65},
                 {"iscolorpresent", 0x68},
                 {"crop", 0x6C},
                 {"filtercust3", 0x6D},
                 {"filtersmooth", 0x75},
                 {"filtcreatecust5", 0x78},
                 {"About", 0x7B},
                 {"nopixall", 0x80},
                 {"givethicken", 0x84}};
  for (const auto& method : methods) EXPECT_EQ(h.id(method.name), 0x60030000 + method.m) << method.name;

  // Offsets that fall between members, plus one past the last listed method, must raise
  // MemberNotFound instead of reaching a neighbouring member.
  for (int gap : {0x37, 0x39, 0x3D, 0x40, 0x4E, 0x50, 0x54, 0x59, 0x5B, 0x85}) {
    std::vector<Variant> none;
    EXPECT_EQ(errorOf([&] { h.control.members().invoke(0x60030000 + gap, MemberKind::Method, none); }),
              ErrorNumber::MemberNotFound)
        << std::hex << gap;
  }
}

// For every writable property, one let must give exactly one notice naming it, and the new value
// must already be readable inside the notice handler.
TEST(ImgProcMembersTest, ALetReachesItsConstituentBeforeTheNotice) {
  const struct {
    const char* name;
    Variant value;
  } cases[] = {
      {"BackColor", platform::Colour{0x00FF00}},
      {"ForeColor", platform::Colour{0x0000FF}},
      {"BorderStyle", std::int16_t{1}},
      {"CurrentX", 5.5f},
      {"DrawMode", std::int16_t{6}},
      {"DrawStyle", std::int16_t{2}},
      {"DrawWidth", std::int16_t{3}},
      {"FillColor", platform::Colour{0x123456}},
      {"FillStyle", std::int16_t{0}},
      {"FontBold", true},
      {"FontName", "Arial"},
      {"FontSize", 12.0f},
      {"FontTransparent", false},
      {"ScaleLeft", 10.0f},
      {"ScaleMode", std::int16_t{1}},
      {"Align", std::int16_t{1}},
      {"Appearance", std::int16_t{0}},
      {"AutoRedraw", false},
      {"CausesValidation", false},
      {"LinkItem", "R1C1"},
      {"LinkMode", std::int16_t{2}},
      {"LinkTimeout", std::int16_t{10}},
      {"MousePointer", std::int16_t{11}},
      {"OLEDropMode", std::int16_t{1}},
      {"RightToLeft", true},
      {"ToolTipText", "the picture"},
      {"picwidth", std::int32_t{50}},
      {"picbackcolor", platform::Colour{0xC0C0C0}},
      {"enableshape", true},
      {"shapemaxwidth", std::int16_t{200}},
  };
  // Each case uses its own fixture, so earlier lets and notices cannot leak into the next case.
  for (const auto& c : cases) {
    Hosted h;
    Variant atNotice;
    // The handler reads the property back while the notice is still being handled. That read is
    // how the test proves the value was applied first.
    h.control.onPropertyChanged = [&](const QString& name) {
      h.notices << name;
      atNotice = h.get(c.name);
    };
    h.let(c.name, c.value);
    EXPECT_EQ(h.notices, QStringList({QLatin1String(c.name)}));
    EXPECT_TRUE(atNotice == c.value) << c.name << ": the value is applied before the notice";
    EXPECT_TRUE(h.get(c.name) == c.value) << c.name;
  }
}

// Each case names the error a refused value must raise. Out-of-range enumerations give
// InvalidPropertyValue. DrawMode 40000 is passed as a plain int that does not fit an int16, so it
// overflows. A string for a colour gives TypeMismatch, and members that cannot be let give
// MemberNotFound.
TEST(ImgProcMembersTest, ARefusedValueRaisesAndSendsNoNotice) {
  const struct {
    const char* name;
    Variant value;
    ErrorNumber error;
  } cases[] = {
      {"DrawMode", std::int16_t{17}, ErrorNumber::InvalidPropertyValue},
      {"DrawMode", 40000, ErrorNumber::Overflow},
      {"DrawWidth", std::int16_t{0}, ErrorNumber::InvalidPropertyValue},
      {"DrawStyle", std::int16_t{7}, ErrorNumber::InvalidPropertyValue},
      {"FillStyle", std::int16_t{8}, ErrorNumber::InvalidPropertyValue},
      {"BorderStyle", std::int16_t{2}, ErrorNumber::InvalidPropertyValue},
      {"ScaleWidth", 0.0f, ErrorNumber::InvalidPropertyValue},
      {"ScaleMode", std::int16_t{8}, ErrorNumber::InvalidPropertyValue},
      {"FontSize", 0.0f, ErrorNumber::InvalidPropertyValue},
      {"Align", std::int16_t{5}, ErrorNumber::InvalidPropertyValue},
      {"Appearance", std::int16_t{2}, ErrorNumber::InvalidPropertyValue},
      {"LinkMode", std::int16_t{4}, ErrorNumber::InvalidPropertyValue},
      {"MousePointer", std::int16_t{16}, ErrorNumber::InvalidPropertyValue},
      {"OLEDragMode", std::int16_t{2}, ErrorNumber::InvalidPropertyValue},
      {"OLEDropMode", std::int16_t{3}, ErrorNumber::InvalidPropertyValue},
      {"picheight", std::int32_t{-1}, ErrorNumber::InvalidPropertyValue},
      {"picwidth", std::int32_t{2147483647}, ErrorNumber::InvalidPropertyValue},  // no picture is that large
      {"picheight", std::int32_t{1 << 30}, ErrorNumber::InvalidPropertyValue},
      {"FillColor", "red", ErrorNumber::TypeMismatch},
      {"Font", "Arial", ErrorNumber::MemberNotFound},  // a font is set, not let
      {"hWnd", std::int32_t{1}, ErrorNumber::MemberNotFound},
  };
  for (const auto& c : cases) {
    Hosted h;
    // Members that cannot be let are not read beforehand either; only the missing notice is
    // checked for them.
    const bool readable = c.error != ErrorNumber::MemberNotFound;
    const Variant before = readable ? h.get(c.name) : Variant();
    EXPECT_EQ(errorOf([&] { h.let(c.name, c.value); }), c.error) << c.name;
    EXPECT_TRUE(h.notices.isEmpty()) << c.name;
    if (readable) {
      EXPECT_TRUE(h.get(c.name) == before) << c.name;
    }
  }
}

// Letting ScaleWidth 350 on a 700-pixel picture halves the horizontal scale but leaves ScaleHeight
// at the 557 pixel height, and only ScaleWidth is notified.
TEST(ImgProcMembersTest, ScaleWidthLetKeepsTheScaleHeight) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(700, 557, 0xFFFFFF));
  h.notices.clear();
  h.let("ScaleWidth", 350);
  EXPECT_EQ(h.get("ScaleWidth").toSingle(), 350.0f);
  EXPECT_EQ(h.get("ScaleHeight").toSingle(), 557.0f);
  EXPECT_EQ(h.notices, QStringList({"ScaleWidth"}));
}

// BackColor goes to picture2, the viewport, and picbackcolor goes to picture1, the working
// picture; neither one changes the other.
TEST(ImgProcMembersTest, TheViewportAndTheWorkingPictureHaveTheirOwnBackColours) {
  Hosted h;
  h.let("BackColor", platform::Colour{0x00FF00});
  EXPECT_EQ(h.control.picture2().backColor(), 0x00FF00);
  EXPECT_EQ(h.control.picture1().backColor(), platform::kButtonFace);
  h.let("picbackcolor", platform::Colour{0xC0C0C0});
  EXPECT_EQ(h.control.picture1().backColor(), 0xC0C0C0);
  EXPECT_EQ(h.get("BackColor").toInt32(), 0x00FF00);
}

// The picture is made large first, so the horizontal bar starts out enabled and its disabling can
// be seen.
TEST(ImgProcMembersTest, DisablingTheControlDisablesItsScrollBars) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(700, 557, 0));
  ASSERT_TRUE(h.control.hscroll1().isEnabled());
  h.let("Enabled", false);
  EXPECT_FALSE(h.get("Enabled").toBool());
  EXPECT_FALSE(h.control.hscroll1().isEnabled());
  EXPECT_FALSE(h.control.vscroll1().isEnabled());
  EXPECT_EQ(h.notices.last(), QStringLiteral("Enabled"));
}

// The Font property is set by reference. The control and the host then share one object, so a
// change made on either side shows on the other, and reading Font returns that same object.
TEST(ImgProcMembersTest, TheFontIsSharedWithWhoeverSetIt) {
  Hosted h;
  platform::Font hostFont;
  h.invoke("Font", MemberKind::PropertySet, {hostFont});
  EXPECT_EQ(h.notices, QStringList({"Font"}));
  hostFont.setItalic(true);
  EXPECT_TRUE(h.get("FontItalic").toBool()) << "the control uses the host's object";
  h.let("FontName", "Courier");
  EXPECT_EQ(hostFont.name(), QStringLiteral("Courier"));
  platform::Font read = h.get("Font").toFont();
  read.setBold(true);
  EXPECT_TRUE(hostFont.bold()) << "the property gives that same object back";
}

// Flags 0 and 7 must render identical images. The line always runs between its two given points,
// whatever the flags and the current drawing position.
TEST(ImgProcMembersTest, LineIgnoresItsFlags) {
  QImage drawn[2];
  const std::int16_t flags[] = {0, 7};  // 7 would be a filled box from the drawing position
  for (int i = 0; i < 2; ++i) {
    Hosted h;
    h.control.setPicture(testsupport::plainPicture(20, 20, 0xFFFFFF));
    h.control.picture1().setCurrentX(15);
    h.control.picture1().setCurrentY(15);
    h.call("Line", {flags[i], 2, 3, 12, 8, platform::Colour{0}});
    const platform::PictureBox& p1 = h.control.picture1();
    EXPECT_EQ(p1.getPixel(2, 3), 0) << "the line starts at its first point";
    EXPECT_EQ(p1.getPixel(2, 8), 0xFFFFFF) << "no box";
    EXPECT_EQ(p1.getPixel(15, 15), 0xFFFFFF) << "nothing from the drawing position";
    drawn[i] = p1.renderedImage().copy();
  }
  EXPECT_EQ(drawn[0], drawn[1]);
}

// With DrawStyle 2 a 30-pixel line repeats 3 pixels on and 3 off, so x 0 to 2 are black and x 3 to
// 5 are white. DrawStyle 5 draws nothing on row 0.
TEST(ImgProcMembersTest, LineFollowsTheDrawStyle) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(30, 3, 0xFFFFFF));
  h.let("DrawStyle", std::int16_t{2});  // dot: 3 pixels on, 3 off
  h.call("Line", {std::int16_t{0}, 0, 1, 30, 1, platform::Colour{0}});
  h.let("DrawStyle", std::int16_t{5});  // invisible
  h.call("Line", {std::int16_t{0}, 0, 0, 30, 0, platform::Colour{0}});
  const platform::PictureBox& p1 = h.control.picture1();
  for (int x = 0; x < 30; ++x) {
    EXPECT_EQ(p1.getPixel(x, 1), x % 6 < 3 ? 0 : 0xFFFFFF) << x;
    EXPECT_EQ(p1.getPixel(x, 0), 0xFFFFFF) << x;
  }
}

// The 3 by 2 picture drawn at (5, 4) covers x 5 to 7 and y 4 to 5. The checked window is one pixel
// larger on every side, so any spill shows as a wrong pixel.
TEST(ImgProcMembersTest, PaintPictureWithoutItsOptionalArgumentsCopiesTheWholePictureAtItsSize) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(20, 20, 0xFFFFFF));
  h.call("PaintPicture", {testsupport::plainPicture(3, 2, 0x0000FF), 5, 4});
  const platform::PictureBox& p1 = h.control.picture1();
  for (int y = 3; y <= 6; ++y)
    for (int x = 4; x <= 8; ++x) {
      const bool inside = x >= 5 && x <= 7 && y >= 4 && y <= 5;
      EXPECT_EQ(p1.getPixel(x, y), inside ? 0x0000FF : 0xFFFFFF) << x << "," << y;
    }
}

// The corners are left -50, top 10, right 50 and bottom 20, passed as a string, int, double and
// int16. They give a user scale (ScaleMode 0) with ScaleLeft -50, width 100 and height 10.
TEST(ImgProcMembersTest, ScaleGivesAUserScaleFromVariantCorners) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(100, 50, 0xFFFFFF));
  std::vector<Variant> corners{"-50", 10, 50.0, std::int16_t{20}};
  h.control.members().invoke(h.id("Scale_"), MemberKind::Method, corners);
  EXPECT_EQ(h.get("ScaleMode").toInt16(), 0);
  EXPECT_EQ(h.get("ScaleLeft").toSingle(), -50.0f);
  EXPECT_EQ(h.get("ScaleWidth").toSingle(), 100.0f);
  EXPECT_EQ(h.get("ScaleHeight").toSingle(), 10.0f);
  EXPECT_EQ(corners[0].toString(), QStringLiteral("-50")) << "the corners come back as they went";
}

// 2540 HIMETRIC units make one inch, which is 96 pixels. 96 pixels given in mode 3 make 1440 in
// mode 1. A missing source mode falls back to HIMETRIC, so 1 unit becomes 1440/2540. After
// ScaleMode 1, TextWidth is 15 times its pixel value, since 1440 / 96 = 15.
TEST(ImgProcMembersTest, ScaleConversionsAndTextMeasuresFollowTheScale) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(100, 50, 0xFFFFFF));
  EXPECT_EQ(h.call("ScaleX", {2540}).toSingle(), 96.0f) << "HIMETRIC to pixels by default";
  EXPECT_EQ(h.call("ScaleY", {96, std::int16_t{3}, std::int16_t{1}}).toSingle(), 1440.0f);
  EXPECT_FLOAT_EQ(h.call("ScaleX", {1, Variant::missing(), std::int16_t{1}}).toSingle(), 1440.0f / 2540.0f);

  const float widthInPixels = h.call("TextWidth", {"Tracewright"}).toSingle();
  const float lineInPixels = h.call("TextHeight", {"x"}).toSingle();
  EXPECT_GT(widthInPixels, 20.0f);
  // A CR LF pair splits the text into two lines, which doubles the height of one.
  EXPECT_EQ(h.call("TextHeight", {"two\r\nlines"}).toSingle(), 2 * lineInPixels);
  h.let("ScaleMode", std::int16_t{1});
  EXPECT_FLOAT_EQ(h.call("TextWidth", {"Tracewright"}).toSingle(), 15 * widthInPixels);
}

TEST(ImgProcMembersTest, DeviceHandlesAndTheImageCanBeRead) {
  // Two fixtures are needed to show that each control has its own device and window handles.
  Hosted a, b;
  EXPECT_TRUE(a.get("HasDC").toBool());
  EXPECT_NE(a.get("hdc").toInt32(), 0);
  EXPECT_NE(a.get("hdc").toInt32(), b.get("hdc").toInt32());
  EXPECT_NE(a.get("hWnd").toInt32(), b.get("hWnd").toInt32());
  a.control.setPicture(testsupport::plainPicture(10, 10, 0xFFFFFF));
  // A pixel drawn on picture1 shows in image, the rendered result, but not in Picture, which still
  // holds the loaded white picture.
  a.control.picture1().setPixelV(1, 1, 0);
  const platform::Picture image = a.get("image").toPicture();
  EXPECT_EQ(image.pixel(1, 1), 0) << "the rendered image, drawing included";
  EXPECT_EQ(a.get("Picture").toPicture().pixel(1, 1), 0xFFFFFF);
}

// filtersharpen is given two arguments, and the count is rejected before the member body runs.
TEST(ImgProcMembersTest, ArgumentsAreCheckedBeforeTheMemberRuns) {
  Hosted h;
  EXPECT_EQ(errorOf([&] {
              h.call("filtersharpen", {1, 2});
            }),
            ErrorNumber::WrongArgumentCount)
      << "arguments are checked first";
}

// The 10 by 3 picture has one red pixel at (2, 1). After scalesign the width is 20 and after
// scalesignheight the height is 3. Smoothing and then colnorm3 with its default threshold turn the
// spread red near x 4 black and leave x 15 white.
TEST(ImgProcMembersTest, TheImageOperationsAreReachedByTheirIdentities) {
  Hosted h;
  h.control.setPicture(testsupport::pictureFromRows({"..........", "..r.......", ".........."}));
  h.notices.clear();
  EXPECT_EQ(h.call("iscolorpresent", {Variant(), std::int16_t{255}}).toBool(), true)
      << "left-out arguments take their defaults: takeimage True, blue and green 0";
  // Called with no arguments, iscolorpresent looks for black, and the picture has none.
  EXPECT_EQ(h.call("iscolorpresent").toBool(), false) << "no black in the picture";
  h.call("scalesign", {2.0});
  EXPECT_EQ(h.control.picwidth(), 20);
  h.call("scalesignheight", {0.5});
  EXPECT_EQ(h.control.picheight(), 3);
  h.call("filtersmooth");
  h.call("colnorm3");  // default threshold 200: red's luminance 76.5 is black
  EXPECT_EQ(h.control.Picture().pixel(4, 1), 0);
  EXPECT_EQ(h.control.Picture().pixel(15, 1), 0xFFFFFF);
  EXPECT_EQ(errorOf([&] { h.call("scalesign"); }), ErrorNumber::WrongArgumentCount);
  EXPECT_TRUE(h.notices.isEmpty()) << "image operations send no notice";
}

TEST(ImgProcMembersTest, ByReferenceArgumentsKeepTheCallersTypeAndValue) {
  using testsupport::scatteredColour;
  // Colours are stored as 0xBBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
  static constexpr platform::Colour kRed = 0x0000FF, kBlue = 0xFF0000;
  // A 3 by 3 kernel with 1 only at its centre. With divisor 1, filtercust3 leaves each pixel as it
  // was.
  platform::Array<std::int16_t> identity({{0, 2}, {0, 2}});
  identity.set({1, 1}, 1);
  // Each case passes arguments of types other than the member's parameters: floats, doubles,
  // numeric strings or an array. Coordinates are rounded, so 2.7 becomes 3 and 5.5 becomes 6.
  const struct {
    const char* member;
    std::vector<Variant> args;
    // The member got the converted values: its result or its effect.
    std::function<void(Hosted&, const Variant& result)> expectEffect;
  } cases[] = {
      {"PointI",
       {2.7f, 0.4},
       [](Hosted&, const Variant& result) { EXPECT_EQ(result.toInt32(), scatteredColour(3, 0)); }},
      {"PointS",
       {"3", std::int16_t{1}},
       [](Hosted&, const Variant& result) { EXPECT_EQ(result.toInt32(), scatteredColour(3, 1)); }},
      {"PSetS_",
       {std::int32_t{4}, "1", 255.0},
       [](Hosted& h, const Variant&) { EXPECT_EQ(h.control.picture1().getPixel(4, 1), kRed); }},
      {"PSetI_",
       {2.7f, 5.5, std::int16_t{255}},
       [](Hosted& h, const Variant&) { EXPECT_EQ(h.control.picture1().getPixel(3, 6), kRed); }},
      {"PSet_",
       {std::int16_t{1}, std::int16_t{1}, "16711680"},
       [](Hosted& h, const Variant&) { EXPECT_EQ(h.control.picture1().getPixel(1, 1), kBlue); }},
      {"PSetFAST_",
       {std::int16_t{2}, std::int16_t{2}, 255.0f},
       [](Hosted& h, const Variant&) { EXPECT_EQ(h.control.picture1().getPixel(2, 2), kRed); }},
      {"setwh",
       {2.6f, 3.5},
       [](Hosted& h, const Variant&) {
         // setwh rounds 2.6 to 3 and 3.5 to 4.
         EXPECT_EQ(h.control.picwidth(), 3);
         EXPECT_EQ(h.control.picheight(), 4);
       }},
      {"Scale_",
       {std::int16_t{0}, 0.0f, "5", 5.0},
       [](Hosted& h, const Variant&) { EXPECT_EQ(h.control.ScaleWidth(), 5.0f); }},
      {"filtercust3",
       {identity, std::int16_t{1}},
       [](Hosted& h, const Variant&) { EXPECT_EQ(h.control.Picture().pixel(1, 1), scatteredColour(1, 1)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    Hosted h;
    h.control.setPicture(testsupport::pictureOf(10, 10, scatteredColour));
    // A copy is passed so the member could write to its arguments; the loop below compares each
    // one with the original case.
    std::vector<Variant> args = c.args;
    const Variant result = h.control.members().invoke(h.id(c.member), MemberKind::Method, args);
    c.expectEffect(h, result);
    for (std::size_t i = 0; i < args.size(); ++i)
      EXPECT_TRUE(testsupport::keptAsPassed(args[i], c.args[i])) << "argument " << i;
  }
}

// With no link set up, each Link method raises InvalidCall, while OLEDrag returns without an
// error.
TEST(ImgProcMembersTest, LinkMethodsFailForWantOfALink) {
  Hosted h;
  for (const char* name : {"LinkPoke", "LinkRequest", "LinkSend"})
    EXPECT_EQ(errorOf([&] { h.call(name); }), ErrorNumber::InvalidCall) << name;
  EXPECT_FALSE(errorOf([&] { h.call("OLEDrag"); }).has_value());
}

}  // namespace
