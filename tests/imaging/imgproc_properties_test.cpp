/*
 * Tests how ImgProc loads, saves and applies its persisted properties. The Placed helper hosts a
 * control with a chosen ambient font and records every property-change notice. Each test runs one
 * of three paths: InitProperties for a new instance, ReadProperties from a PropertyBag, or
 * WriteProperties followed by a read back through a StoredForm's text form. The tests check which
 * keys are written, the order in which stored keys are applied, where reading stops on a bad
 * value, and which notices are sent.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "imaging/imgproc.h"
#include "platform/hosting/stored_form.h"
#include "support/errors.h"
#include "support/pictures.h"

namespace {

using imaging::ImgProc;
using platform::ErrorNumber;
using platform::PropertyBag;
using platform::Variant;
using testsupport::errorOf;

// A control placed on a host whose ambient font is given.
struct Placed {
  // The font defaults to a plain platform::Font, so hosts that only need the control can construct
  // Placed with no arguments.
  explicit Placed(platform::Font font = platform::Font()) : hostFont(font) {
    // Gives the control a fixed size before any property is read. Scale and picture sizes in these
    // tests depend on this extent.
    control.setExtent(2400, 1800);
    // Both lambdas capture this, so a Placed must stay where it was built: a copy would still
    // report to the original's font and notice list.
    control.ambientFont = [this] { return hostFont; };
    control.onPropertyChanged = [this](const QString& name) { notices << name; };
  }
  ImgProc control;
  platform::Font hostFont;
  QStringList notices;
};

// Keeps the bag's entry order, so comparing two results also checks that keys were written in the
// same order.
QStringList namesOf(const PropertyBag& bag) {
  QStringList names;
  for (const PropertyBag::Entry& entry : bag.entries()) names << entry.name;
  return names;
}

// Writes the entries in the order given. The per-case key order, including lower-case spellings,
// therefore reaches ReadProperties unchanged.
PropertyBag bagOf(std::initializer_list<std::pair<const char*, Variant>> entries) {
  PropertyBag bag;
  for (const auto& [name, value] : entries) bag.writeProperty(QLatin1String(name), value);
  return bag;
}

// InitProperties alone must set the marker bounds to 480 x 480, with no bag involved.
TEST(ImgProcPropertiesTest, ANewInstanceHasTheDefaultMarkerBounds) {
  Placed p;
  p.control.UserControl_InitProperties();
  EXPECT_EQ(p.control.shapemaxwidth(), 480);
  EXPECT_EQ(p.control.shapemaxheight(), 480);
}

TEST(ImgProcPropertiesTest, AnEmptyBagGivesTheReadingDefaults) {
  platform::Font host;
  // A charset and weight that differ from the font defaults. This lets the checks below tell which
  // font fields come from the host and which come from the font keys.
  host.setCharset(2);
  host.setWeight(300);
  Placed p(host);
  // A picture and a visible shape are set up first so that the empty read can be seen to clear the
  // picture and hide the shape. Clearing the notices leaves only those sent by the read itself.
  p.control.setPicture(testsupport::plainPicture(30, 20, 0));
  p.control.shape1().show();
  p.notices.clear();
  p.control.UserControl_ReadProperties(PropertyBag());
  ImgProc& c = p.control;

  // With no keys stored, the picture becomes nothing and the working picture ends at 0 x 0 instead
  // of keeping 30 x 20.
  EXPECT_TRUE(c.Picture().isNothing());
  EXPECT_EQ(c.picwidth(), 0);
  EXPECT_EQ(c.picheight(), 0);
  EXPECT_EQ(c.ScaleMode(), 3);
  EXPECT_EQ(c.shapemaxwidth(), 480);
  EXPECT_EQ(c.shapemaxheight(), 480);
  EXPECT_FALSE(c.enableshape());
  EXPECT_EQ(c.BackColor(), platform::kButtonFace);
  EXPECT_EQ(c.ForeColor(), platform::kButtonText);
  EXPECT_EQ(c.picbackcolor(), platform::kButtonFace);
  EXPECT_TRUE(c.Enabled());
  EXPECT_EQ(c.DrawMode(), 13);
  EXPECT_EQ(c.FillStyle(), 1);
  EXPECT_TRUE(c.FontTransparent());
  EXPECT_FALSE(c.AutoRedraw());
  EXPECT_EQ(c.LinkTimeout(), 50);
  EXPECT_EQ(c.Appearance(), 1);
  // The host's font, refined by the font keys' own defaults.
  EXPECT_EQ(c.FontName(), QStringLiteral("ARIAL"));
  EXPECT_EQ(c.FontSize(), 8.0f);
  EXPECT_FALSE(c.FontBold());
  EXPECT_EQ(c.Font().charset(), 2);
  EXPECT_EQ(p.hostFont.name(), QStringLiteral("MS Sans Serif")) << "the host's own font is left alone";
  // Setting italic on the object returned by Font() shows up in FontItalic(), so Font() hands out
  // the control's live font rather than a detached copy.
  platform::Font controlFont = c.Font();
  controlFont.setItalic(true);
  EXPECT_TRUE(c.FontItalic());
  EXPECT_FALSE(p.hostFont.italic()) << "the control's font is an object of its own";
  // Fields read from keys are assigned directly, with no notice. Picture and MouseIcon go through
  // their setters, and the picture setter adds its two size notices.
  EXPECT_EQ(p.notices, QStringList({"Picture", "Picwidth", "Picheight", "MouseIcon"}))
      << "only the picture and the mouse icon go through the control's properties";
}

// When every setting is at its default, the host font's name and size are still written. The only
// other keys written are the two scale keys.
TEST(ImgProcPropertiesTest, NameAndSizeOfTheFontAreAlwaysStored) {
  platform::Font arial;
  arial.setName(QStringLiteral("ARIAL"));
  arial.setSize(8);
  Placed p(arial);
  p.control.UserControl_ReadProperties(PropertyBag());
  PropertyBag saved;
  p.control.UserControl_WriteProperties(saved);
  // A working picture of 0 x 0 has a scale of 0 x 0, not the default 107.
  EXPECT_EQ(namesOf(saved), QStringList({"FontName", "FontSize", "ScaleHeight", "ScaleWidth"}));
  // The name is written out even though it matches the host font.
  EXPECT_EQ(saved.readProperty(QStringLiteral("FontName")).toString(), QStringLiteral("ARIAL"));
}

// The stored Font object is applied first, and the FontName, FontSize and FontUnderline keys then
// override it. For example, Times 12 becomes Courier 10.5. Italic is a field that a key covers but
// that was not stored, so it reverts to its default. Charset has no key, so it keeps the object's
// 161.
TEST(ImgProcPropertiesTest, TheFontObjectComesBeforeTheKeysThatRefineIt) {
  platform::Font stored;
  stored.setName(QStringLiteral("Times"));
  stored.setSize(12);
  stored.setItalic(true);
  stored.setCharset(161);
  Placed p;
  p.control.UserControl_ReadProperties(
      bagOf({{"Font", stored}, {"FontName", "Courier"}, {"FontSize", 10.5f}, {"FontUnderline", true}}));
  EXPECT_EQ(p.control.FontName(), QStringLiteral("Courier"));
  EXPECT_EQ(p.control.FontSize(), 10.5f);
  EXPECT_TRUE(p.control.FontUnderline());
  EXPECT_FALSE(p.control.FontItalic()) << "a font key not stored reads its default";
  EXPECT_EQ(p.control.Font().charset(), 161) << "what no key covers stays as the object had it";
}

// Covers lower-case keys, the default and user scale modes, and a missing size. In the first case
// the stored scale of 1 x 1 is replaced by the picture's 70 x 55 pixels. In the second, ScaleMode
// 0 keeps 35 x 10 while the working picture still becomes 70 x 55.
TEST(ImgProcPropertiesTest, ThePictureSizesTheWorkingPictureBeforeScaleAndSizeKeys) {
  const platform::Picture picture = testsupport::plainPicture(70, 55, 0xFFFFFF);
  const struct {
    const char* what;
    PropertyBag bag;
    float scaleWidth, scaleHeight;
    std::int32_t width, height;
  } cases[] = {
      {"a stored scale of 1 with the default mode ends in pixels",
       bagOf({{"picture", picture},
              {"scaleheight", 1.0f},
              {"scalewidth", 1.0f},
              {"picheight", 55.0f},
              {"picwidth", 70.0f}}),
       70, 55, 70, 55},
      {"a user scale mode keeps the stored scale",
       bagOf({{"Picture", picture},
              {"ScaleHeight", 10.0f},
              {"ScaleWidth", 35.0f},
              {"ScaleMode", std::int16_t{0}},
              {"picheight", 55.0f},
              {"picwidth", 70.0f}}),
       35, 10, 70, 55},
      {"the stored size holds at the end", bagOf({{"Picture", picture}, {"picheight", 20.0f}, {"picwidth", 30.0f}}), 30,
       20, 30, 20},
      {"without a stored size the working picture ends 0 x 0", bagOf({{"Picture", picture}}), 0, 0, 0, 0},
  };
  // Each case gets a fresh control, so no state from one bag carries into the next.
  for (const auto& c : cases) {
    Placed p;
    p.control.UserControl_ReadProperties(c.bag);
    EXPECT_TRUE(p.control.Picture().sameAs(picture)) << c.what;
    EXPECT_EQ(p.control.ScaleWidth(), c.scaleWidth) << c.what;
    EXPECT_EQ(p.control.ScaleHeight(), c.scaleHeight) << c.what;
    EXPECT_EQ(p.control.picwidth(), c.width) << c.what;
    EXPECT_EQ(p.control.picheight(), c.height) << c.what;
  }
}

// Sets almost every property to a value other than its default. It then writes them, passes the
// bag through a stored form's text, reads it into a second control and writes again. Both bags
// must match key for key.
TEST(ImgProcPropertiesTest, WrittenSettingsReadBackTheSameThroughAStoredForm) {
  Placed original;
  ImgProc& c = original.control;
  // Starts from InitProperties so the values that follow are the only changes from a new instance.
  c.UserControl_InitProperties();
  platform::Font font;
  font.setName(QStringLiteral("Courier"));
  font.setSize(11);
  font.setWeight(600);
  font.setStrikethru(true);
  c.setFont(font);
  c.setBackColor(0x102030);
  c.setForeColor(0x0000FF);
  c.setBorderStyle(1);
  c.setDrawMode(7);
  c.setDrawStyle(2);
  c.setDrawWidth(4);
  c.setFillColor(0x00FF00);
  c.setFillStyle(0);
  c.setFontTransparent(false);
  c.setPicture(testsupport::pictureFromRows({"#.r.", ".b.#", "rr##"}));
  c.setScaleMode(1);
  c.setAlign(2);
  c.setAppearance(0);
  c.setAutoRedraw(true);
  c.setCausesValidation(false);
  c.setLinkItem(QStringLiteral("item"));
  c.setLinkMode(3);
  c.setLinkTimeout(-1);
  c.setLinkTopic(QStringLiteral("topic|sheet"));
  c.setMouseIcon(testsupport::plainPicture(16, 16, 0x0000FF));
  c.setMousePointer(99);
  c.setOLEDragMode(1);
  c.setOLEDropMode(2);
  c.setRightToLeft(true);
  c.setToolTipText(QStringLiteral("a \"tip\"\non two lines"));
  c.setPicwidth(5);
  c.setPicbackcolor(0xC0C0C0);
  c.setEnableshape(true);
  c.setShapemaxwidth(100);
  c.setShapemaxheight(-1);
  c.setEnabled(false);
  c.setCurrentX(3.25f);  // after the back colour, which clears the drawing position
  PropertyBag written;
  c.UserControl_WriteProperties(written);

  // Going through toText and fromText checks the text encoding as well, including the quote and
  // the line break in the tooltip.
  platform::StoredForm form;
  form.addControl(QStringLiteral("IPC"), written);
  const PropertyBag stored = platform::StoredForm::fromText(form.toText()).bagOf(QStringLiteral("IPC"));
  Placed restored;
  restored.control.UserControl_ReadProperties(stored);
  PropertyBag rewritten;
  restored.control.UserControl_WriteProperties(rewritten);

  // The rewritten bag must hold the same keys in the same order.
  EXPECT_EQ(namesOf(rewritten), namesOf(written));
  // Forty keys are written for this set of values. If the count fails, the message lists the
  // names.
  EXPECT_EQ(namesOf(written).size(), 40) << namesOf(written).join(QLatin1Char(' ')).toStdString();
  for (const PropertyBag::Entry& entry : written.entries()) {
    const Variant again = rewritten.readProperty(entry.name);
    // Pictures are compared by width and by their first and last pixels rather than by ==, so a
    // picture rebuilt from text can still match.
    if (entry.value.type() == platform::VariantType::Picture) {
      const platform::Picture a = entry.value.toPicture(), b = again.toPicture();
      EXPECT_EQ(a.width(), b.width());
      EXPECT_EQ(a.pixel(0, 0), b.pixel(0, 0));
      EXPECT_EQ(a.pixel(a.width() - 1, a.height() - 1), b.pixel(b.width() - 1, b.height() - 1));
    } else {
      EXPECT_TRUE(again == entry.value) << entry.name.toStdString();
    }
  }
  EXPECT_FALSE(restored.control.Enabled());
  EXPECT_TRUE(restored.control.enableshape());
  EXPECT_EQ(restored.control.picwidth(), 5);
  EXPECT_EQ(restored.control.picheight(), 7) << "the picture's 3 rows and the border";
}

// In each bag, ForeColor is valid, one key fails (by type, by value, or by range) and ToolTipText
// comes after it. The expected error differs for each kind of failure.
TEST(ImgProcPropertiesTest, ReadingStopsAtTheFirstValueThatDoesNotFitAndKeepsWhatWentBefore) {
  const struct {
    const char* what;
    PropertyBag bag;
    ErrorNumber error;
  } cases[] = {
      {"a value that cannot be converted", bagOf({{"ForeColor", 0xFF}, {"FontSize", "large"}, {"ToolTipText", "tip"}}),
       ErrorNumber::TypeMismatch},
      {"a value that cannot be applied",
       bagOf({{"ForeColor", 0xFF}, {"DrawMode", std::int16_t{99}}, {"ToolTipText", "tip"}}),
       ErrorNumber::InvalidPropertyValue},
      {"a value out of range", bagOf({{"ForeColor", 0xFF}, {"DrawStyle", 1e6}, {"ToolTipText", "tip"}}),
       ErrorNumber::Overflow},
  };
  for (const auto& c : cases) {
    Placed p;
    // A picture is set first. Because picwidth stays at 30, the failed read must not have reached
    // the point where the picture is replaced.
    p.control.setPicture(testsupport::plainPicture(30, 20, 0));
    EXPECT_EQ(errorOf([&] { p.control.UserControl_ReadProperties(c.bag); }), c.error) << c.what;
    EXPECT_EQ(p.control.ForeColor(), 0xFF) << c.what << ": earlier keys stay applied";
    EXPECT_EQ(p.control.ToolTipText(), QString()) << c.what << ": later keys are not read";
    EXPECT_EQ(p.control.picwidth(), 30) << c.what;
  }
}

// Each of the control's own setters updates the constituent it stands for and sends a notice under
// its lower-case name.
TEST(ImgProcPropertiesTest, OwnPropertiesReachTheirConstituentAndNotify) {
  Placed p;
  p.control.setPicbackcolor(0x00FFFF);
  EXPECT_EQ(p.control.picture1().backColor(), 0x00FFFF);
  // picbackcolor colours only picture1, not the picture2 viewport around it.
  EXPECT_EQ(p.control.picture2().backColor(), platform::kButtonFace) << "the viewport keeps its colour";
  p.control.setEnableshape(true);
  EXPECT_FALSE(p.control.shape1().isHidden());
  p.control.setShapemaxwidth(123);
  p.control.setShapemaxheight(45);
  EXPECT_EQ(p.control.shapemaxwidth(), 123);
  EXPECT_EQ(p.control.shapemaxheight(), 45);
  EXPECT_EQ(p.notices, QStringList({"picbackcolor", "enableshape", "shapemaxwidth", "shapemaxheight"}));
}

}  // namespace
