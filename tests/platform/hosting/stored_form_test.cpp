/*
 * Checks the text form that StoredForm writes and reads for named controls, each holding a
 * PropertyBag. Every value kind written with writeProperty must come back from fromText with its
 * name, type and value, and writing what was read must give the same bytes. Malformed text is
 * refused with InvalidFileFormat and bad picture data with InvalidPicture, the message naming the
 * line at fault. Further tests cover comment and blank lines, values and names that toText
 * refuses, the twips extent that storedExtent derives, and lookups of missing controls and files.
 */
#include "platform/hosting/stored_form.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "support/errors.h"
#include "support/pictures.h"

namespace {

using platform::ErrorNumber;
using platform::PropertyBag;
using platform::StoredForm;
using platform::Variant;
using platform::VariantType;
using testsupport::errorOf;
using testsupport::errorTextOf;

// Saves the picture, converted to an 8-bit indexed image, as BMP into a memory buffer, giving raw
// file bytes for Picture::fromFileData; the round trip later compares these bytes, not pixels.
QByteArray bmpFileOf(const platform::Picture& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.image().convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP");
  return bytes;
}

// Sizes are compared first so the loop never reads outside the smaller picture; the loop stops at
// the first pixel that differs.
bool samePixels(const platform::Picture& a, const platform::Picture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

TEST(StoredFormTest, EveryKindOfValueReadsBackAsItWasWritten) {
  const platform::Picture drawn = testsupport::pictureFromRows({"#.r", "b.#"});
  const QByteArray file = bmpFileOf(testsupport::pictureFromRows({"#..#", ".##."}));
  platform::Font font;
  font.setName(QStringLiteral("Arial \"Narrow\""));
  font.setSize(9.75f);
  font.setWeight(600);
  font.setCharset(2);
  font.setUnderline(true);
  // Holds the characters the string syntax has to carry: a quote, a backslash, a line feed, a tab,
  // a non-ASCII letter, a control character, and the '#' and '=' that the format uses for comments
  // and assignments.
  const QString awkward = QStringLiteral("quote \" back \\ line\nfeed\ttab \u00e9 \u0001 # = end");

  PropertyBag bag;
  // The values sit at awkward points: a negative extent, the least Int16, and 0.1f and 1/3, which
  // binary floats cannot hold exactly, so they read back equal only if written with enough digits.
  bag.writeProperty(QStringLiteral("_extentx"), std::int32_t{-4471});
  bag.writeProperty(QStringLiteral("Nothing"), Variant());
  bag.writeProperty(QStringLiteral("Flag"), false);
  bag.writeProperty(QStringLiteral("Mode"), std::int16_t{-32768});
  bag.writeProperty(QStringLiteral("Tenth"), 0.1f);
  bag.writeProperty(QStringLiteral("Third"), 1.0 / 3);
  bag.writeProperty(QStringLiteral("Text"), awkward);
  bag.writeProperty(QStringLiteral("Font"), font);
  bag.writeProperty(QStringLiteral("Drawn"), drawn);
  bag.writeProperty(QStringLiteral("Loaded"), platform::Picture::fromFileData(file));
  bag.writeProperty(QStringLiteral("NoPicture"), platform::Picture());
  StoredForm form;
  form.addControl(QStringLiteral("First"), bag);
  form.addControl(QStringLiteral("Second"), PropertyBag());

  const QByteArray text = form.toText();
  const StoredForm read = StoredForm::fromText(text);
  EXPECT_EQ(read.toText(), text) << "writing what was read gives the same text";
  ASSERT_EQ(read.controls().size(), 2u);
  // The control was added as Second; finding it as second shows that bagOf matches names without
  // regard to case.
  EXPECT_TRUE(read.bagOf(QStringLiteral("second")).entries().empty());
  const PropertyBag& back = read.bagOf(QStringLiteral("First"));
  // Entries are compared by index, so the read bag must keep the order the properties were written
  // in.
  ASSERT_EQ(back.entries().size(), bag.entries().size());
  for (std::size_t i = 0; i < bag.entries().size(); ++i) {
    EXPECT_EQ(back.entries()[i].name, bag.entries()[i].name);
    EXPECT_EQ(back.entries()[i].value.type(), bag.entries()[i].value.type()) << back.entries()[i].name.toStdString();
  }
  EXPECT_EQ(back.readProperty(QStringLiteral("_extentx")).toInt32(), -4471);
  EXPECT_EQ(back.readProperty(QStringLiteral("Mode")).toInt16(), -32768);
  EXPECT_EQ(back.readProperty(QStringLiteral("Tenth")).toSingle(), 0.1f);
  EXPECT_EQ(back.readProperty(QStringLiteral("Third")).toDouble(), 1.0 / 3);
  EXPECT_EQ(back.readProperty(QStringLiteral("Text")).toString(), awkward);
  EXPECT_TRUE(back.readProperty(QStringLiteral("Font")).toFont().hasSameAttributes(font));
  EXPECT_TRUE(samePixels(back.readProperty(QStringLiteral("Drawn")).toPicture(), drawn));
  // A picture made from file data reads back with that file's exact bytes, while the drawn one is
  // compared pixel by pixel.
  EXPECT_EQ(back.readProperty(QStringLiteral("Loaded")).toPicture().fileData(), file) << "the file's own bytes";
  EXPECT_TRUE(back.readProperty(QStringLiteral("NoPicture")).toPicture().isNothing());
}

// Lines count from 1. Text cut off inside a control reports the line after its last; a duplicate,
// x then X or controls A then a, reports the second. Font errors name the line inside the font
// block, picture errors the line declaring the picture: AAAA decodes to 3 bytes, not the 4
// declared, and AAA* holds a character outside Base64.
TEST(StoredFormTest, MalformedTextIsRefusedWithTheLineAtFault) {
  const QByteArray header = "Tracewright stored form 1\n";
  const struct {
    QByteArray text;
    int line;
  } cases[] = {
      {"", 1},
      {"Tracewright stored form 2\n", 1},
      {header + "IPCH\n", 2},
      {header + "begin\n", 2},
      {header + "begin 1st\nend\n", 2},
      {header + "begin A\n  x = int16 1\n", 4},  // the file ends inside the control
      {header + "begin A\n  x int16 1\nend\n", 3},
      {header + "begin A\n  my name = int16 1\nend\n", 3},
      {header + "begin A\n  x = colour 1\nend\n", 3},
      {header + "begin A\n  x = int16 40000\nend\n", 3},
      {header + "begin A\n  x = int32 12abc\nend\n", 3},
      {header + "begin A\n  x = single 1.5.2\nend\n", 3},
      {header + "begin A\n  x = bool yes\nend\n", 3},
      {header + "begin A\n  x = empty 3\nend\n", 3},
      {header + "begin A\n  x = string \"open\nend\n", 3},
      {header + "begin A\n  x = string \"a\"b\"\nend\n", 3},
      {header + "begin A\n  x = string \"\\q\"\nend\n", 3},
      {header + "begin A\n  x = string \"\\u12\"\nend\n", 3},
      {header + "begin A\n  x = int16 1\n  X = int16 2\nend\n", 4},
      {header + "begin A\nend\nbegin a\nend\n", 4},
      {header + "begin A\n  f = font\n    colour = 3\n  end\nend\n", 4},
      {header + "begin A\n  f = font\n    size = 0\n  end\nend\n", 4},
      {header + "begin A\n  f = font\n    italic = 1\n  end\nend\n", 4},
      {header + "begin A\n  p = picture 3\n    AAA*\n  end\nend\n", 3},
      {header + "begin A\n  p = picture 4\n    AAAA\n  end\nend\n", 3},
      {header + "begin A\n  p = picture -1\n  end\nend\n", 3},
  };
  // fromText runs twice per case, once for the error number and once for the message, which must
  // contain "line N:" for the expected N.
  for (const auto& bad : cases) {
    const QString text = errorTextOf([&] { StoredForm::fromText(bad.text); });
    EXPECT_EQ(errorOf([&] { StoredForm::fromText(bad.text); }), ErrorNumber::InvalidFileFormat)
        << bad.text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("line %1:").arg(bad.line))) << bad.text.toStdString() << "\n"
                                                                         << text.toStdString();
  }
}

// A stored form whose control A holds the file as its picture "p", on line 3.
QByteArray formHoldingPicture(const QByteArray& file) {
  return "Tracewright stored form 1\nbegin A\n  p = picture " + QByteArray::number(file.size()) + "\n    " +
         file.toBase64() + "\n  end\nend\n";
}

TEST(StoredFormTest, AStoredPictureIsRefusedAsTheSameFileWouldBe) {
  QFile sampleFile(QStringLiteral(":/sample.bmp"));
  ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
  const QByteArray sample = sampleFile.readAll();
  // The size is pinned so that the cuts below, 804 bytes kept or 700 removed, fall at the same
  // places in the file.
  ASSERT_EQ(sample.size(), 390696);
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(QColor(48, 96, 192));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "JPEG"));
  const struct {
    const char* what;
    QByteArray file;
  } cases[] = {
      {"the sample drawing cut to 804 bytes", sample.left(804)},
      {"the sample drawing without its last row", sample.chopped(700)},
      {"half a JPEG", jpeg.left(jpeg.size() / 2)},
      {"three zero bytes", QByteArray(3, '\0')},
  };
  for (const auto& c : cases) {
    const QByteArray text = formHoldingPicture(c.file);
    EXPECT_EQ(errorOf([&] { StoredForm::fromText(text); }), ErrorNumber::InvalidPicture) << c.what;
    EXPECT_TRUE(errorTextOf([&] { StoredForm::fromText(text); }).contains(QStringLiteral("line 3:"))) << c.what;
  }
  // The uncut sample decodes to a picture 700 pixels wide, so the refusals above come from the
  // damage alone.
  EXPECT_EQ(StoredForm::fromText(formHoldingPicture(sample))
                .bagOf(QStringLiteral("A"))
                .readProperty(QStringLiteral("p"))
                .toPicture()
                .width(),
            700)
      << "the whole drawing";
}

// A comment before the header, blank lines, an indented comment inside a control and CR LF line
// ends are all accepted.
TEST(StoredFormTest, CommentsAndBlankLinesAreSkippedOnReading) {
  const StoredForm form = StoredForm::fromText(
      "# a layout\n\nTracewright stored form 1\r\n# note\nbegin A\n\n  # inside\n  x = int16 5\r\nend\n");
  EXPECT_EQ(form.bagOf(QStringLiteral("A")).readProperty(QStringLiteral("x")).toInt16(), 5);

  StoredForm commented;
  // setComment puts each line after the header with a "# " prefix, and such comment lines give no
  // controls on reading.
  commented.setComment({QStringLiteral("regenerate with make_form1_layout")});
  EXPECT_TRUE(commented.toText().startsWith("Tracewright stored form 1\n# regenerate with make_form1_layout\n"));
  EXPECT_TRUE(StoredForm::fromText(commented.toText()).controls().empty());
}

// toText refuses an array value with TypeMismatch and a name containing a space with InvalidCall;
// adding them raised nothing.
TEST(StoredFormTest, WritingRefusesWhatTheFormatCannotHold) {
  StoredForm form;
  PropertyBag arrays;
  arrays.writeProperty(QStringLiteral("Kernel"), platform::Array<std::int16_t>({{0, 2}}));
  form.addControl(QStringLiteral("A"), arrays);
  EXPECT_EQ(errorOf([&] { form.toText(); }), ErrorNumber::TypeMismatch);

  StoredForm badName;
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("two words"), std::int16_t{1});
  badName.addControl(QStringLiteral("A"), bag);
  EXPECT_EQ(errorOf([&] { badName.toText(); }), ErrorNumber::InvalidCall);
}

// The extents are in hundredths of a millimetre and the results in twips at 1440 per inch: 4471 ×
// 1440 / 2540 ≈ 2534.7, expected as 2535, and 2990 gives ≈ 1695.1, expected as 1695. Every
// expected value listed is also a multiple of 15.
TEST(StoredFormTest, AControlsExtentIsItsHimetricSizeInWholeTwips) {
  const struct {
    std::int32_t himetricX, himetricY;
    double twipsX, twipsY;
  } cases[] = {{4471, 3625, 2535, 2055},
               {2990, 2408, 1695, 1365},
               {2884, 2408, 1635, 1365},
               {3466, 2461, 1965, 1395},
               {4683, 3625, 2655, 2055}};
  for (const auto& c : cases) {
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("_extentx"), c.himetricX);
    bag.writeProperty(QStringLiteral("_extenty"), c.himetricY);
    const platform::StoredExtent extent = platform::storedExtent(bag);
    EXPECT_EQ(extent.widthTwips, c.twipsX);
    EXPECT_EQ(extent.heightTwips, c.twipsY);
  }
  PropertyBag noHeight;
  noHeight.writeProperty(QStringLiteral("_extentx"), std::int32_t{100});
  // With only _extentx present, storedExtent refuses the bag as InvalidFileFormat instead of
  // assuming a height.
  EXPECT_EQ(errorOf([&] { platform::storedExtent(noHeight); }), ErrorNumber::InvalidFileFormat);
}

TEST(StoredFormTest, MissingControlsAndFilesAreReported) {
  // bagOf raises InvalidFileFormat for a control that is not there rather than giving an empty
  // bag; load raises FileNotFound for a path that does not exist.
  EXPECT_EQ(errorOf([] { StoredForm().bagOf(QStringLiteral("IPCH")); }), ErrorNumber::InvalidFileFormat);
  EXPECT_EQ(errorOf([] { StoredForm::load(QStringLiteral("/nonexistent/form.layout")); }), ErrorNumber::FileNotFound);
}

}  // namespace
