// A picture too large for the memory left, loaded in a forked child under a
// limit on its address space.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "line_drawing_files.h"
#include "picture_files.h"
#include "picture_loading_fixture.h"
#include "support/errors.h"
#include "support/memory_limit.h"
#include "support/memory_sweep.h"
#include "support/message_box_answer.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"

namespace {

using picturetest::cut;
using picturetest::GifLayout;
using picturetest::halvesFile;
using picturetest::jpegFile;
using picturetest::kBlue;
using picturetest::kDrawingHeight;
using picturetest::kDrawingWidth;
using picturetest::kRed;
using picturetest::lineDrawing;
using picturetest::lineDrawingImage;
using picturetest::PictureLoadingTest;
using picturetest::writeFile;
using picturetest::writeLineDrawingGif;
using platform::Picture;
using testfiles::IndexedPicture;
using testsupport::enabledApplyButtons;
using tracer::Form1;

using platform::kBlack;
using platform::kWhite;

// An 8-bit BMP of a white page written straight to the file, so that the
// test's memory holds no more of it than a row.
void writeWhitePageBmp(const QString& path, int width, int height) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(testfiles::bmpFileAround(IndexedPicture{width, height, {platform::kWhite}, {}}, 8, 0, QByteArray()));
  const QByteArray row((width + 3) / 4 * 4, '\0');
  for (int y = 0; y < height; ++y) file.write(row);
  ASSERT_TRUE(file.flush());
}

// The six lines of the statistics.
QStringList statistics(const Form1& form) {
  QStringList lines;
  for (int i = 0; i < 6; ++i) lines << form.Stat(i).text();
  return lines;
}

TEST_F(PictureLoadingTest, APictureTooLargeForTheMemoryLeftIsRefusedAndTheOldOneStaysShown) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space and ends the process on a failed "
                    "allocation, so a limit on the address space cannot make the picture's allocation fail";
  const QString large = dir.filePath(QStringLiteral("large.bmp"));
  writeWhitePageBmp(large, 5000, 5000);
  // Decoded straight into 32-bit pixels, 12 MB that the room left takes,
  // but not the preview's own image at the new picture's shape.
  QImage colours(2000, 1500, QImage::Format_RGB32);
  colours.fill(QColor(200, 120, 40));
  const QString wide = write(QStringLiteral("wide.jpg"), jpegFile(colours, false));
  const struct {
    const char* name;
    QString path;
    std::size_t headroom;
  } cases[] = {
      // 25 MB as the reader decodes it, 100 MB in the picture's pixel format:
      // the limit leaves room for the first, not for the second, nor can the
      // allocator find that much in the 64 MB heaps that it reserves for
      // threads.
      {"a picture whose pixels do not fit", large, 40u << 20},
      {"a picture that leaves no room to show it", wide, 2000u * 1500u * 4u + (256u << 10)},
  };
  loadImage(write(QStringLiteral("drawing.bmp"), halvesFile(300, 200)));
  ASSERT_TRUE(messages.texts.isEmpty());
  form.setstage(3);
  const Picture shown = form.IPCH->Picture();
  const QStringList shownStatistics = statistics(form);
  const QImage preview = form.Picture1.renderedImage();
  const QImage thumbnail = form.Picture2.renderedImage();
  const QString shownPath = form.Text5->text();
  for (const auto& c : cases) {
    const QString refusal =
        QStringLiteral("Cannot load the picture %1\n\nThe picture is too large for the memory.").arg(c.path);
    const int faults = testsupport::resultUnderMemoryLimit(c.headroom, [&] {
      testsupport::MessageBoxAnswer answer(QMessageBox::Ok);
      loadImage(c.path);
      if (answer.texts != QStringList{refusal}) std::fprintf(stderr, "%s\n", qPrintable(answer.texts.join(" | ")));
      return (answer.texts == QStringList{refusal} ? 0 : 1) | (form.IPCH->Picture().sameAs(shown) ? 0 : 2) |
             (statistics(form) == shownStatistics ? 0 : 4) | (form.Picture1.renderedImage() == preview ? 0 : 8) |
             (enabledApplyButtons(form) == std::vector<bool>({true, false, false, false, false, false}) ? 0 : 16) |
             (form.Picture2.renderedImage() == thumbnail && form.Text5->text() == shownPath ? 0 : 32);
    });
    EXPECT_EQ(faults, 0) << c.name
                         << ": 1: another message, 2: another picture in IPCH, 4: other statistics, 8: another "
                            "preview, 16: the chain not reset, 32: another thumbnail or path; 128 + n: the child "
                            "ended by signal n";
  }
}

void writeGifThroughTheReader(const QString& path) {
  writeLineDrawingGif(path, GifLayout{kDrawingWidth, kDrawingHeight, 0, 0, 0, kDrawingWidth, kDrawingHeight});
}

// A sheet too large for the reader, which giflib decodes into 1 GB, with the
// drawing in one part of it.
void writeSheetBeyondTheReader(const QString& path) {
  writeLineDrawingGif(path, GifLayout{16384, 16384, 0, 7000, 9000, kDrawingWidth, kDrawingHeight});
}

// A GIF whose logical screen has no size: the reader takes the frame's.
void writeGifWithoutAScreenSize(const QString& path) {
  writeLineDrawingGif(path, GifLayout{0, 0, 0, 0, 0, kDrawingWidth, kDrawingHeight});
}

void writeBaselineJpeg(const QString& path) {
  writeFile(path, jpegFile(lineDrawingImage(kDrawingWidth, kDrawingHeight), false));
}

void writeProgressiveJpeg(const QString& path) {
  writeFile(path, jpegFile(lineDrawingImage(kDrawingWidth, kDrawingHeight), true));
}

void writeProgressiveGreyJpeg(const QString& path) {
  const QImage grey = lineDrawingImage(kDrawingWidth, kDrawingHeight).convertToFormat(QImage::Format_Grayscale8);
  writeFile(path, jpegFile(grey, true));
}

void writePlainBmp(const QString& path) {
  writeFile(path, testfiles::bmpFile(lineDrawing(kDrawingWidth, kDrawingHeight), 1));
}

void writeRunLengthBmp(const QString& path) {
  writeFile(path, testfiles::bmpFile(lineDrawing(kDrawingWidth, kDrawingHeight), 8, true));
}

// How a read under a memory limit ended.
enum ReadOutcome : int {
  kAsWithoutLimit = 0,  // the picture, pixel for pixel as read without a limit
  kTooLarge = 1,        // error 7, "too large for the memory"
  kDamaged = 2,         // error 481, "damaged"
  kOtherPicture = 3,    // another picture, or one where none should be
  kOtherError = 4,
  kBadAllocLeft = 5,  // std::bad_alloc came out of the read
};

std::string meaningOf(int outcome) {
  switch (outcome) {
    case kAsWithoutLimit:
      return "read as without a limit";
    case kTooLarge:
      return "too large for the memory";
    case kDamaged:
      return "damaged";
    case kOtherPicture:
      return "another picture";
    case kOtherError:
      return "another error or message";
    case kBadAllocLeft:
      return "std::bad_alloc left the read";
    case 127:
      return "the limit could not be set";
    default:
      return testsupport::howChildEnded(outcome);
  }
}

int outcomeOf(platform::ErrorNumber number) {
  switch (number) {
    case platform::ErrorNumber::OutOfMemory:
      return kTooLarge;
    case platform::ErrorNumber::InvalidPicture:
      return kDamaged;
    default:
      return kOtherError;
  }
}

// Whether two pictures hold the same pixels, compared byte for byte: QImage
// compares pictures of 32-bit pixels other than its own kinds pixel by pixel,
// seconds for a large one.
bool samePixels(const QImage& one, const QImage& other) {
  return one.format() == other.format() && one.size() == other.size() &&
         std::memcmp(one.constBits(), other.constBits(), static_cast<std::size_t>(one.sizeInBytes())) == 0;
}

// How loading the file ends, beside the picture it gives without a limit (a
// null image for a file that gives none).
int loadOutcome(const QString& path, const QImage& withoutLimit) {
  try {
    return samePixels(Picture::load(path).image(), withoutLimit) ? kAsWithoutLimit : kOtherPicture;
  } catch (const platform::RuntimeError& error) {
    return outcomeOf(error.number());
  } catch (const std::bad_alloc&) {
    return kBadAllocLeft;
  }
}

// The headrooms whose outcome is none of `allowed`, and what happened there;
// empty when there are none.
std::string unexpectedOutcomes(const testsupport::SweepOutcomes& outcomes, std::initializer_list<int> allowed) {
  std::string found;
  int listed = 0;
  for (const auto& [headroom, outcome] : outcomes) {
    if (std::find(allowed.begin(), allowed.end(), outcome) != allowed.end()) continue;
    if (listed++ < 12) found += std::to_string(headroom) + " bytes: " + meaningOf(outcome) + "; ";
  }
  return listed > 12 ? found + std::to_string(listed - 12) + " more" : found;
}

bool anyOutcomeIs(const testsupport::SweepOutcomes& outcomes, int wanted) {
  return std::any_of(outcomes.begin(), outcomes.end(), [wanted](const auto& entry) { return entry.second == wanted; });
}

// A valid picture file and how finely to sweep the memory left for reading
// it: every `coarse` bytes up to `most`, past the room that it needs, and
// every 4 KiB up to `above` past where it is first read.
struct ValidFile {
  const char* name;
  void (*write)(const QString& path);
  std::size_t coarse;
  std::size_t most;
  std::size_t above = std::size_t{128} << 10;
};

void PrintTo(const ValidFile& file, std::ostream* out) { *out << file.name; }

const ValidFile kLineDrawingFiles[] = {
    {"gif-through-the-reader.gif", writeGifThroughTheReader, std::size_t{1} << 20, std::size_t{64} << 20},
    {"baseline.jpg", writeBaselineJpeg, std::size_t{1} << 20, std::size_t{64} << 20},
    // Decoded whole before any pixel shows, their coefficients held
    // meanwhile: in grey these take twice the room of the picture.
    {"progressive.jpg", writeProgressiveJpeg, std::size_t{1} << 20, std::size_t{96} << 20},
    {"progressive-grey.jpg", writeProgressiveGreyJpeg, std::size_t{1} << 20, std::size_t{64} << 20},
    {"plain.bmp", writePlainBmp, std::size_t{1} << 20, std::size_t{64} << 20},
    {"run-lengths.bmp", writeRunLengthBmp, std::size_t{1} << 20, std::size_t{64} << 20},
};

// GIFs whose logical screen the reader does not take as it is. The window
// shows them as it shows any picture.
const ValidFile kGifScreens[] = {
    // Each read of its 1 GB takes seconds: read as few times as the sweep
    // allows. Nothing that giflib's decoding asks for after the picture takes
    // more than a few KiB.
    {"gif-beyond-the-reader.gif", writeSheetBeyondTheReader, std::size_t{64} << 20, std::size_t{1280} << 20,
     std::size_t{16} << 10},
    {"gif-without-a-screen-size.gif", writeGifWithoutAScreenSize, std::size_t{1} << 20, std::size_t{64} << 20},
};

class ValidFileUnderMemoryLimitTest : public PictureLoadingTest, public testing::WithParamInterface<ValidFile> {
 protected:
  // The file written, read once without a limit: which also loads the
  // reader of its format, so that a child has it already.
  QImage writeAndReadWithoutLimit() {
    path = dir.filePath(QLatin1String(GetParam().name));
    GetParam().write(path);
    return Picture::load(path).image();
  }

  testsupport::SweepOutcomes sweep(const std::function<int()>& read) {
    return testsupport::sweepHeadrooms(
        {.coarse = GetParam().coarse, .most = GetParam().most, .above = GetParam().above, .done = kAsWithoutLimit},
        [&](std::size_t headroom) { return testsupport::resultUnderMemoryLimit(headroom, read); });
  }

  QString path;
};

TEST_P(ValidFileUnderMemoryLimitTest, IsReadAsWithoutALimitOrTooLargeForTheMemoryNeverDamaged) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  const QImage withoutLimit = writeAndReadWithoutLimit();
  ASSERT_FALSE(withoutLimit.isNull());
  const testsupport::SweepOutcomes outcomes = sweep([&] { return loadOutcome(path, withoutLimit); });
  EXPECT_TRUE(anyOutcomeIs(outcomes, kAsWithoutLimit)) << "read at no headroom swept";
  EXPECT_EQ(unexpectedOutcomes(outcomes, {kAsWithoutLimit, kTooLarge}), "");
}

INSTANTIATE_TEST_SUITE_P(LineDrawings, ValidFileUnderMemoryLimitTest, testing::ValuesIn(kLineDrawingFiles));
INSTANTIATE_TEST_SUITE_P(GifScreens, ValidFileUnderMemoryLimitTest, testing::ValuesIn(kGifScreens));

// The window refuses what the platform finds too large alike for every
// format: a picture of a few MB shows it.
class ValidFileInTheWindowTest : public ValidFileUnderMemoryLimitTest {};

TEST_P(ValidFileInTheWindowTest, ShowsItOrSaysItIsTooLargeForTheMemoryAndKeepsTheOldPicture) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  const QImage withoutLimit = writeAndReadWithoutLimit();
  ASSERT_FALSE(withoutLimit.isNull());
  loadImage(write(QStringLiteral("drawing.bmp"), halvesFile(300, 200)));
  ASSERT_TRUE(messages.texts.isEmpty());
  const Picture shown = form.IPCH->Picture();
  const QString refusal =
      QStringLiteral("Cannot load the picture %1\n\nThe picture is too large for the memory.").arg(path);
  const testsupport::SweepOutcomes outcomes = sweep([&] {
    testsupport::MessageBoxAnswer answer(QMessageBox::Ok);
    loadImage(path);
    if (answer.texts.isEmpty())
      return samePixels(form.IPCH->Picture().image(), withoutLimit) ? kAsWithoutLimit : kOtherPicture;
    if (answer.texts == QStringList{refusal}) return form.IPCH->Picture().sameAs(shown) ? kTooLarge : kOtherPicture;
    std::fprintf(stderr, "%s\n", qPrintable(answer.texts.join(QLatin1String(" | "))));
    return answer.texts.join(QString()).endsWith(QLatin1String("damaged or is not a BMP, JPEG or GIF picture."))
               ? kDamaged
               : kOtherError;
  });
  EXPECT_TRUE(anyOutcomeIs(outcomes, kAsWithoutLimit)) << "shown at no headroom swept";
  EXPECT_EQ(unexpectedOutcomes(outcomes, {kAsWithoutLimit, kTooLarge}), "");
}

INSTANTIATE_TEST_SUITE_P(LineDrawings, ValidFileInTheWindowTest, testing::ValuesIn(kLineDrawingFiles));

// A GIF through the reader whose codes are said to start wider than the 12
// bits that GIF codes take at most: the reader refuses them only once it has
// made its picture.
QByteArray gifOfTooWideCodes() {
  const IndexedPicture screen{kDrawingWidth, kDrawingHeight, {kWhite, kBlack, kRed, kBlue}, {}};
  QByteArray data = testfiles::gifImageData(std::vector<std::uint8_t>(kDrawingWidth, 1));
  data[0] = 13;  // the codes' starting width, less one
  return testfiles::gifHead(screen) + testfiles::gifFrame(screen, data) + ";";
}

// A GIF whose screen and frame have no width.
QByteArray gifWithoutWidth() {
  const IndexedPicture frame{0, kDrawingHeight, {kWhite, kBlack, kRed, kBlue}, {}};
  return testfiles::gifHead(frame) + testfiles::gifFrame(frame, testfiles::gifImageData({})) + ";";
}

// A GIF through the reader with a block of no known kind before its frame.
QByteArray gifWithAStrayBlock() {
  const IndexedPicture screen = lineDrawing(kDrawingWidth, 4);
  return testfiles::gifHead(screen) + "\x99" + testfiles::gifFrame(screen, testfiles::gifImageData(screen.indexes)) +
         ";";
}

QByteArray lineDrawingJpeg() { return jpegFile(lineDrawingImage(kDrawingWidth, kDrawingHeight), false); }

// A JPEG whose first Huffman table counts more codes than a table holds.
QByteArray jpegWithABogusHuffmanTable() {
  QByteArray jpeg = lineDrawingJpeg();
  jpeg[jpeg.indexOf(QByteArray("\xFF\xC4", 2)) + 5] = static_cast<char>(255);
  return jpeg;
}

QByteArray lineDrawingRle() { return testfiles::bmpFile(lineDrawing(kDrawingWidth, kDrawingHeight), 8, true); }

// A BMP of pixels 7 bits deep, which no reader takes.
QByteArray bmpOfSevenBitPixels() {
  QByteArray bmp = testfiles::bmpFile(lineDrawing(kDrawingWidth, kDrawingHeight), 8);
  bmp[28] = 7;
  return bmp;
}

struct DamagedFile {
  const char* name;
  QByteArray (*bytes)();
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

const DamagedFile kDamagedFiles[] = {
    {"too-wide-codes.gif", gifOfTooWideCodes},
    {"stray-block.gif", gifWithAStrayBlock},
    {"without-width.gif", gifWithoutWidth},
    {"cut-in-its-scan.jpg", [] { return cut(lineDrawingJpeg(), lineDrawingJpeg().size() * 2 / 3); }},
    {"bogus-huffman-table.jpg", jpegWithABogusHuffmanTable},
    {"cut-runs.bmp", [] { return cut(lineDrawingRle(), lineDrawingRle().size() / 2); }},
    {"seven-bit-pixels.bmp", bmpOfSevenBitPixels},
};

class DamagedFileUnderMemoryLimitTest : public PictureLoadingTest, public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileUnderMemoryLimitTest, IsDamagedOrTooLargeForTheMemoryNeverRead) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  const QString path = write(QLatin1String(GetParam().name), GetParam().bytes());
  ASSERT_EQ(testsupport::errorOf([&] { Picture::load(path); }), platform::ErrorNumber::InvalidPicture);
  const testsupport::SweepOutcomes outcomes =
      testsupport::sweepHeadrooms({.most = std::size_t{64} << 20, .done = kDamaged}, [&](std::size_t headroom) {
        return testsupport::resultUnderMemoryLimit(headroom, [&] { return loadOutcome(path, QImage()); });
      });
  EXPECT_TRUE(anyOutcomeIs(outcomes, kDamaged)) << "damaged at no headroom swept";
  EXPECT_EQ(unexpectedOutcomes(outcomes, {kDamaged, kTooLarge}), "");
}

INSTANTIATE_TEST_SUITE_P(LineDrawings, DamagedFileUnderMemoryLimitTest, testing::ValuesIn(kDamagedFiles));

}  // namespace
