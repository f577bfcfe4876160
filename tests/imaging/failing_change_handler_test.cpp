// A host whose property-change handler fails: every let, set and the reading
// of stored settings must end as they do for a host whose handler works.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <functional>
#include <set>
#include <string>

#include "platform/hosting/property_bag.h"
#include "support/errors.h"
#include "support/failing_handlers.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/qt_printers.h"

namespace {

using platform::MemberKind;
using platform::Picture;
using platform::Variant;
using testsupport::escapedFrom;
using testsupport::HandlerFailure;
using testsupport::Hosted;

// Turns a property's value into text for stateOf: a picture by its handle number, so two states
// match only when they hold the same handle, and anything else by its string form.
std::string valueText(const Variant& value) {
  switch (value.type()) {
    case platform::VariantType::Picture:
      return "picture " + std::to_string(value.toPicture().handle());
    case platform::VariantType::Font:
      return "font";  // its attributes are properties of their own
    default:
      return value.toString().toStdString();
  }
}

// Everything a host can see of the control, apart from the numbers that
// tell one control from another (hdc, hWnd).
std::string stateOf(Hosted& h) {
  // One string for the whole state: each named property read through the host, both scroll bars,
  // picture1's position and a hash of what picture1 renders, so any difference in drawing or
  // scrolling shows as unequal text.
  std::string state;
  for (const char* name :
       {"BackColor",     "ForeColor",   "Enabled",          "BorderStyle",    "CurrentX",        "CurrentY",
        "DrawMode",      "DrawStyle",   "DrawWidth",        "FillColor",      "FillStyle",       "FontBold",
        "FontItalic",    "FontName",    "FontSize",         "FontStrikethru", "FontTransparent", "FontUnderline",
        "Picture",       "ScaleHeight", "ScaleWidth",       "ScaleLeft",      "ScaleMode",       "Align",
        "Appearance",    "AutoRedraw",  "CausesValidation", "LinkItem",       "LinkMode",        "LinkTimeout",
        "LinkTopic",     "MouseIcon",   "MousePointer",     "OLEDragMode",    "OLEDropMode",     "RightToLeft",
        "ToolTipText",   "picheight",   "picwidth",         "picbackcolor",   "enableshape",     "shapemaxwidth",
        "shapemaxheight"})
    state += std::string(name) + "=" + valueText(h.get(name)) + " ";
  imaging::ImgProc& c = h.control;
  // Each bar appears as value/maximum, with " off" added when the bar is disabled.
  for (const platform::ScrollBar* bar : {&c.hscroll1(), &c.vscroll1()})
    state += "bar=" + std::to_string(bar->value16()) + "/" + std::to_string(bar->max()) +
             (bar->isEnabled() ? "" : " off") + " ";
  state += "at=" + std::to_string(c.picture1().left()) + "," + std::to_string(c.picture1().top()) + " ";
  // The rendered size plus a hash of its bytes catch a pixel drawn or lost without keeping the
  // image itself.
  const QImage shown = c.picture1().renderedImage();
  state += "shown=" + std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + "#" +
           std::to_string(qHashBits(shown.constBits(), static_cast<std::size_t>(shown.sizeInBytes())));
  return state;
}

// One change a host can make: what labels the trace, make applies it to a hosted control, and
// member with kind names the entry that the coverage test looks up. A change with no member, such
// as the ReadProperties one, is only run and never looked up.
struct Change {
  std::string what;
  std::function<void(Hosted&)> make;
  // The member it goes through, if any.
  const char* member = nullptr;
  MemberKind kind = MemberKind::PropertyLet;
};

// A property let by name, labelled "<name> let", keeping the default kind PropertyLet.
Change let(const char* name, Variant value) {
  return {std::string(name) + " let", [name, value](Hosted& h) { h.let(name, value); }, name};
}

// A property set through invoke with PropertySet, labelled with what describes the value.
Change set(const char* name, Variant value, const char* what) {
  return {std::string(name) + " set to " + what,
          [name, value](Hosted& h) { h.invoke(name, MemberKind::PropertySet, {value}); }, name,
          MemberKind::PropertySet};
}

// A function-local static, so every call returns the same 400 × 300 picture; otherPicture differs
// in both sides, which the "another size" Picture change relies on.
const Picture& firstPicture() {
  static const Picture picture = testsupport::pictureOf(400, 300, testsupport::scatteredColour);
  return picture;
}

const Picture& otherPicture() {
  static const Picture picture = testsupport::pictureOf(260, 330, testsupport::scatteredColour);
  return picture;
}

platform::Font boldFont() {
  platform::Font font;
  font.setBold(true);
  return font;
}

// Every let and set of the control.
std::vector<Change> everyLetAndSet() {
  // Picture appears three times: set to another size, set to no picture, and let. Entries with the
  // same member and kind collapse into one pair in the coverage test's set.
  return {
      let("BackColor", platform::Colour{0x00FF00}),
      let("ForeColor", platform::Colour{0x0000FF}),
      let("Enabled", false),
      set("Font", boldFont(), "a bold font"),
      let("BorderStyle", std::int16_t{1}),
      let("CurrentX", 5.5f),
      let("CurrentY", 6.5f),
      let("DrawMode", std::int16_t{6}),
      let("DrawStyle", std::int16_t{2}),
      let("DrawWidth", std::int16_t{3}),
      let("FillColor", platform::Colour{0x123456}),
      let("FillStyle", std::int16_t{0}),
      let("FontBold", true),
      let("FontItalic", true),
      let("FontName", "Courier"),
      let("FontSize", 12.0f),
      let("FontStrikethru", true),
      let("FontTransparent", false),
      let("FontUnderline", true),
      set("Picture", otherPicture(), "a picture of another size"),
      set("Picture", Picture(), "no picture"),
      let("Picture", otherPicture()),
      let("ScaleHeight", 50.0f),
      let("ScaleWidth", 70.0f),
      let("ScaleLeft", 10.0f),
      let("ScaleMode", std::int16_t{1}),
      let("Align", std::int16_t{1}),
      let("Appearance", std::int16_t{0}),
      let("AutoRedraw", false),
      let("CausesValidation", false),
      let("LinkItem", "R1C1"),
      let("LinkMode", std::int16_t{2}),
      let("LinkTimeout", std::int16_t{10}),
      let("LinkTopic", "Sheet1"),
      set("MouseIcon", otherPicture(), "a picture"),
      let("MousePointer", std::int16_t{11}),
      let("OLEDragMode", std::int16_t{1}),
      let("OLEDropMode", std::int16_t{1}),
      let("RightToLeft", true),
      let("ToolTipText", "the picture"),
      let("picheight", std::int32_t{500}),
      let("picwidth", std::int32_t{450}),
      let("picbackcolor", platform::Colour{0xC0C0C0}),
      let("enableshape", true),
      let("shapemaxwidth", std::int16_t{200}),
      let("shapemaxheight", std::int16_t{150}),
  };
}

// The control as a host leaves it before the change: a picture with a pixel
// drawn on it, scrolled.
void setUp(Hosted& h) {
  // Both controls of a comparison go through this, so they start alike: the first picture loaded,
  // one pixel drawn, the horizontal bar at 40, and the notices of that setup cleared, so that only
  // the change's own notices are compared.
  h.control.setPicture(firstPicture());
  h.call("PSetFAST_", {std::int16_t{3}, std::int16_t{4}, platform::Colour{0x0000FF}});
  h.control.hscroll1().setValue16(40);
  h.notices.clear();
}

void expectTheSameAsForAWorkingHandler(const Change& change, const HandlerFailure& failure) {
  SCOPED_TRACE(change.what + ", the handler throwing " + failure.name);
  Hosted working;
  Hosted failing;
  for (Hosted* h : {&working, &failing}) setUp(*h);
  // The failing handler records the notice before it fails, so its notice list stays comparable
  // with the working host's.
  failing.control.onPropertyChanged = [&](const QString& name) {
    failing.notices << name;
    failure.fail();
  };
  // The working control takes the change first and serves as the reference for notices and state.
  change.make(working);
  EXPECT_EQ(escapedFrom([&] { change.make(failing); }), "") << "the change returns normally";
  EXPECT_EQ(failing.notices, working.notices) << "every notice is sent";
  EXPECT_EQ(stateOf(failing), stateOf(working)) << "the change is made, and all of it";

  // The control goes on working, and the next notice goes out.
  failing.notices.clear();
  // After the failing handler, the control must still draw, read back its pixel, take a further
  // let and send exactly that one notice.
  EXPECT_EQ(escapedFrom([&] {
              failing.call("PSetFAST_", {std::int16_t{0}, std::int16_t{0}, platform::Colour{0xFF}});
            }),
            "");
  EXPECT_EQ(failing.call("PointFAST", {0.0f, 0.0f}).toInt32(), 0xFF);
  EXPECT_EQ(escapedFrom([&] { failing.let("shapemaxwidth", std::int16_t{77}); }), "");
  EXPECT_EQ(failing.get("shapemaxwidth").toInt16(), 77);
  EXPECT_EQ(failing.notices, QStringList({"shapemaxwidth"}));
}

// Every failure kind from kHandlerFailures is crossed with every change, each pair on two fresh
// controls.
TEST(FailingChangeHandlerTest, EveryLetAndSetEndsAsForAHostWhoseHandlerWorks) {
  for (const HandlerFailure& failure : testsupport::kHandlerFailures)
    for (const Change& change : everyLetAndSet()) expectTheSameAsForAWorkingHandler(change, failure);
}

TEST(FailingChangeHandlerTest, ReadingStoredSettingsAppliesEveryKey) {
  // Stored settings for six keys, with the picture sizes written as floats; the reading has no
  // member, so the coverage test does not see it.
  platform::PropertyBag bag;
  bag.writeProperty(QStringLiteral("Picture"), otherPicture());
  bag.writeProperty(QStringLiteral("MouseIcon"), otherPicture());
  bag.writeProperty(QStringLiteral("ScaleWidth"), 90.0f);
  bag.writeProperty(QStringLiteral("picheight"), 80.0f);
  bag.writeProperty(QStringLiteral("picwidth"), 120.0f);
  bag.writeProperty(QStringLiteral("shapemaxheight"), std::int16_t{33});
  const Change reading{"ReadProperties", [&bag](Hosted& h) { h.control.UserControl_ReadProperties(bag); }};
  for (const HandlerFailure& failure : testsupport::kHandlerFailures)
    expectTheSameAsForAWorkingHandler(reading, failure);
}

// The table above must hold every member a host assigns through.
TEST(FailingChangeHandlerTest, TheTableHoldsEveryLetAndSet) {
  Hosted h;
  // Collects the (id, kind) pair of each change, then tries both kinds on every id in the range
  // below. Any pair outside the table must be refused with MemberNotFound, so an assignable member
  // that is missing from the table fails here.
  std::set<std::pair<platform::DispId, MemberKind>> covered;
  for (const Change& change : everyLetAndSet()) covered.insert({h.id(change.member), change.kind});
  for (platform::DispId id = 0x68030000; id <= 0x6803002F; ++id)
    for (MemberKind kind : {MemberKind::PropertyLet, MemberKind::PropertySet}) {
      if (covered.contains({id, kind})) continue;
      std::vector<Variant> args{std::int16_t{1}};
      EXPECT_EQ(testsupport::errorOf([&] { h.control.members().invoke(id, kind, args); }),
                platform::ErrorNumber::MemberNotFound)
          << std::hex << id << (kind == MemberKind::PropertySet ? " set" : " let") << " is not in the table";
    }
}

}  // namespace
