#include <gif_lib.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "line_drawing_files.h"
#include "picture_files.h"
#include "picture_loading_fixture.h"
#include "platform/pictures/gif_first_frame.h"
#include "step_running_form.h"
#include "support/errors.h"
#include "support/memory_limit.h"
#include "support/message_box_answer.h"
#include "support/pictures.h"
#include "support/recorders.h"
#include "support/yield_probe.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"

namespace {

using picturetest::cut;
using picturetest::GifLayout;
using picturetest::halvesFile;
using picturetest::jpegFile;
using picturetest::lineDrawing;
using picturetest::PictureLoadingTest;
using picturetest::writeGif;
using platform::Colour;
using platform::Picture;
using testfiles::IndexedPicture;
using testsupport::enabledApplyButtons;
using testsupport::StepRunningForm;
using tracer::Form1;

using platform::kBlack;
using platform::kWhite;
using picturetest::kBlue;
using picturetest::kRed;
constexpr Colour kGreen = 0x00FF00;

// A BMP whose header leaves its file size 0, as some writers do.
QByteArray withoutFileSize(QByteArray bmp) {
  bmp.replace(2, 4, QByteArray(4, '\0'));
  return bmp;
}

// A BMP whose header gives the size of its pixel data as 0, as writers of
// run lengths may.
QByteArray withoutImageSize(QByteArray bmp) {
  bmp.replace(34, 4, QByteArray(4, '\0'));
  return bmp;
}

// A BMP whose header leaves its count of colours 0, as writers do for a full
// colour table.
QByteArray withoutColoursUsed(QByteArray bmp) {
  bmp.replace(46, 4, QByteArray(4, '\0'));
  return bmp;
}

// An RLE8 BMP of 4 x 3 pixels whose codes move up a row with the bytes 0 and
// 1, which stand for the end of the bitmap elsewhere in the codes. The row
// moved over is left black.
QByteArray rleWithAMove() {
  const IndexedPicture header{4, 3, {kBlack, kBlue, kGreen}, {}};
  // 4 x index 1 | move 0 right, 1 up | end of line | 4 x index 2 | end of bitmap
  return testfiles::bmpFileAround(header, 8, 1, QByteArray("\x04\x01\x00\x02\x00\x01\x00\x00\x04\x02\x00\x01", 12));
}

// Run lengths of 8 or 4 bits for 5 x 3 pixels that pass over most of them:
// two pixels of index 1 end the bottom row early, a move goes two pixels
// right, one pixel of index 2 follows and the bitmap ends. The pixels passed
// over take the first colour of the table.
QByteArray rleThatPassesOver(int bitsPerPixel) {
  const IndexedPicture header{5, 3, {kRed, kBlue, kGreen}, {}};
  const QByteArray codes = bitsPerPixel == 8 ? QByteArray("\x02\x01\x00\x00\x00\x02\x02\x00\x01\x02\x00\x01", 12)
                                             : QByteArray("\x02\x11\x00\x00\x00\x02\x02\x00\x01\x20\x00\x01", 12);
  return testfiles::bmpFileAround(header, bitsPerPixel, bitsPerPixel == 8 ? 1 : 2, codes);
}

// Run lengths of 8 or 4 bits for 5 x 2 pixels whose runs go on past the
// bottom row's end: three pixels of index 1, a run of 255 of index 2 of
// which two fit, and one of index 3 that lies wholly past the end. The top
// row is five pixels of index 3.
QByteArray rleWhoseRunsPassTheWidth(int bitsPerPixel) {
  const IndexedPicture header{5, 2, {kRed, kBlue, kGreen, kBlack}, {}};
  const auto run = [bitsPerPixel](int count, int index) {
    return QByteArray(1, static_cast<char>(count)) +
           QByteArray(1, static_cast<char>(bitsPerPixel == 8 ? index : index * 0x11));
  };
  const QByteArray codes =
      run(3, 1) + run(255, 2) + run(200, 3) + QByteArray("\x00\x00", 2) + run(5, 3) + QByteArray("\x00\x01", 2);
  return testfiles::bmpFileAround(header, bitsPerPixel, bitsPerPixel == 8 ? 1 : 2, codes);
}

// A picture of the given palette's colours in stripes that slant.
IndexedPicture slantedStripes(int width, int height, std::vector<Colour> palette) {
  IndexedPicture picture{width, height, std::move(palette), {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.indexes.push_back(static_cast<std::uint8_t>((x * 13 + y * 7) / 11 % picture.palette.size()));
  return picture;
}

// A JPEG file of a colour pattern.
QByteArray jpegFile(bool progressive) {
  QImage image(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(4 * x, 5 * y, (x * y) % 256));
  return jpegFile(image, progressive);
}

// The JPEG file with a comment right after its start marker that holds the
// bytes of an end marker, as a thumbnail inside a photograph's file does.
QByteArray withEndMarkerInAComment(const QByteArray& jpeg) {
  return jpeg.left(2) + QByteArray("\xFF\xFE\x00\x04\xFF\xD9", 6) + jpeg.mid(2);
}

// Where a JPEG file could end with nothing but whole parts: before the tables
// that open each scan after the first, before each scan, before each restart
// marker and before the end marker.
QList<qsizetype> scanBoundaries(const QByteArray& jpeg) {
  QList<qsizetype> cuts;
  const qsizetype firstScan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  for (qsizetype at = firstScan + 2; (at = jpeg.indexOf('\xFF', at)) >= 0 && at + 1 < jpeg.size(); ++at) {
    const auto code = static_cast<unsigned char>(jpeg[at + 1]);
    if (code == 0xC4 || code == 0xDA || code == 0xD9 || (code >= 0xD0 && code <= 0xD7)) cuts.append(at);
  }
  return cuts;
}

// A file of the tests' data folder.
QByteArray testFile(const char* name) {
  QFile file(QStringLiteral(TW_TEST_DATA_DIR "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The JPEG file cut short inside the header of its first scan, before the
// byte that ends the header (which the reader, making up an end marker, reads
// from that marker).
QByteArray withoutTheLastByteOfItsScanHeader(const QByteArray& jpeg) {
  const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  const int length = static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
  return jpeg.left(scan + 2 + length - 1);
}

// The JPEG file with three stray bytes before its first scan, which the
// decoder notes, and then notes nothing more.
QByteArray withStrayBytesBeforeItsScan(const QByteArray& jpeg) {
  const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  return jpeg.left(scan) + QByteArray(3, '\0') + jpeg.mid(scan);
}

// A file's first bytes: what is left of a file whose copy was cut short.


// The byte that every byte of row y of rowPatternBmp repeats: eight pixels
// that change from row to row.
std::uint8_t rowByte(int y) { return static_cast<std::uint8_t>(y * 37 + 11); }

// A 1-bit BMP of black and white written straight to the file, so that a
// large one costs no more memory than a row.
void writeRowPatternBmp(const QString& path, int width, int height) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(testfiles::bmpFileAround(IndexedPicture{width, height, {kBlack, kWhite}, {}}, 1, 0, QByteArray()));
  const int rowBytes = (width + 31) / 32 * 4;
  for (int y = height - 1; y >= 0; --y) file.write(QByteArray(rowBytes, static_cast<char>(rowByte(y))));
  ASSERT_TRUE(file.flush());
}

// The same picture as writeRowPatternBmp's in run lengths of 8-bit indexes:
// the first and the last eight pixels of each row one by one, runs of white
// between them.
void writeRowPatternRle8(const QString& path, int width, int height) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(testfiles::bmpFileAround(IndexedPicture{width, height, {kBlack, kWhite}, {}}, 8, 1, QByteArray()));
  for (int y = height - 1; y >= 0; --y) {
    QByteArray eight("\x00\x08", 2);
    for (int k = 0; k < 8; ++k) eight.append(static_cast<char>((rowByte(y) >> (7 - k)) & 1));
    QByteArray row = eight;
    for (int left = width - 16; left > 0; left -= 255) row.append(static_cast<char>(std::min(left, 255))).append('\1');
    row.append(eight).append(QByteArray("\x00\x00", 2));
    file.write(row);
  }
  file.write(QByteArray("\x00\x01", 2));
  ASSERT_TRUE(file.flush());
}

// The same picture as writeRowPatternBmp's as a GIF.
void writeRowPatternGif(const QString& path, int width, int height) {
  const GifLayout layout{width, height, 1, 0, 0, width, height};
  writeGif(path, layout, {{0, 0, 0}, {255, 255, 255}}, [width](int y) {
    std::vector<GifPixelType> row(static_cast<std::size_t>(width), 1);
    for (int k = 0; k < 8; ++k) row[k] = row[width - 8 + k] = (rowByte(y) >> (7 - k)) & 1;
    return row;
  });
}

// The rows of rowPatternBmp's picture whose first and last eight pixels are
// not as written.
int rowsNotAsWritten(const Picture& picture) {
  int wrong = 0;
  for (int y = 0; y < picture.height(); ++y) {
    bool right = true;
    for (int k = 0; k < 8; ++k) {
      const Colour expected = (rowByte(y) >> (7 - k)) & 1 ? kWhite : kBlack;
      right = right && picture.pixel(k, y) == expected && picture.pixel(picture.width() - 8 + k, y) == expected;
    }
    wrong += !right;
  }
  return wrong;
}

TEST_F(PictureLoadingTest, FileNameIsWhatFollowsTheLastSeparator) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\drawings\\part.bmp", "part.bmp"},   {"part.bmp", "part.bmp"},  {"C:\\drawings\\", ""},
      {"/home/ann/scans/part.bmp", "part.bmp"}, {"/home/ann/scans/", ""},  {"/home/ann/old\\part.gif", "part.gif"},
      {"C:\\drawings/part.jpg", "part.jpg"},    {"/home/me/plan", "plan"}, {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Form1::FileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

TEST_F(PictureLoadingTest, OnlyTheSixEndingsAreLoaded) {
  const struct {
    const char* name;
    const char* message;  // nothing: loaded, or silently passed over
    bool loaded;
  } cases[] = {
      {"scan.jpg", nullptr, true},
      {"scan.JPG", nullptr, true},
      {"scan.bmp", nullptr, true},
      {"scan.BMP", nullptr, true},
      {"scan.gif", nullptr, true},
      {"scan.GIF", nullptr, true},
      {"scan.Jpg", "Not a valid File___Jpg", false},
      {"scan.jpeg", "Not a valid File___peg", false},
      {"scan.Bmp", "Not a valid File___Bmp", false},
      {"scan.png", "Not a valid File___png", false},
  };
  for (const auto& c : cases) {
    messages.texts.clear();
    form.IPCH->setPicture(testsupport::plainPicture(30, 20, kGreen));
    const Picture before = form.IPCH->Picture();
    // Every file holds a BMP: the loader goes by the name's ending alone.
    const QString path = write(QString::fromUtf8(c.name), halvesFile(40, 10));
    loadImage(path);
    EXPECT_EQ(globals.ImagePath, path) << c.name;
    EXPECT_EQ(globals.ImageName, QString::fromUtf8(c.name));
    EXPECT_EQ(messages.texts, c.message ? QStringList({QString::fromUtf8(c.message)}) : QStringList()) << c.name;
    EXPECT_EQ(form.IPCH->Picture().sameAs(before), !c.loaded) << c.name;
    EXPECT_EQ(form.IPCH->picwidth(), c.loaded ? 40 : 30) << c.name;
  }
}

TEST_F(PictureLoadingTest, ReadsBmpOfEveryDepthAndTheFirstFrameOfAGif) {
  const IndexedPicture twoColours{9, 3, {kBlack, kWhite}, {0, 1, 1, 0, 0, 0, 1, 0, 1,  //
                                                           1, 0, 0, 0, 1, 1, 1, 1, 0,  //
                                                           0, 0, 1, 1, 0, 1, 0, 0, 1}};
  std::vector<Colour> sixteen = {kBlack, kWhite, kRed, kBlue, kGreen, 0x808080};
  for (int i = 6; i < 16; ++i) sixteen.push_back(platform::rgbUnchecked(i * 10, i, 255 - i));
  const IndexedPicture fewColours{5, 3, sixteen, {0, 1, 2, 3, 4, 5, 15, 14, 13, 12, 2, 2, 0, 1, 9}};
  const IndexedPicture runs{7, 3, sixteen, {2, 2, 2, 2, 3, 3, 0,  //
                                            1, 1, 1, 1, 1, 1, 1,  //
                                            4, 5, 5, 5, 5, 5, 4}};
  const IndexedPicture fourColours{4, 3, {kBlack, kWhite, kRed, kBlue}, {0, 1, 2, 3, 3, 2, 1, 0, 2, 2, 2, 2}};
  const IndexedPicture moved{4, 3, {kBlack, kBlue, kGreen}, {2, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 1}};
  const IndexedPicture passedOver{5, 3, {kRed, kBlue, kGreen}, {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 1, 0, 0, 0}};
  const IndexedPicture runsPastTheWidth{5, 2, {kRed, kBlue, kGreen, kBlack}, {3, 3, 3, 3, 3, 1, 1, 1, 2, 2}};
  const IndexedPicture laterFrame{4, 3, {kBlack, kWhite, kRed, kBlue}, std::vector<std::uint8_t>(12, 1)};
  IndexedPicture trueColour{5, 3, {}, {}};
  for (int i = 0; i < 15; ++i) {
    trueColour.palette.push_back(platform::rgbUnchecked(17 * i, 255 - 3 * i, (i * 97) % 256));
    trueColour.indexes.push_back(static_cast<std::uint8_t>(i));
  }
  // Pictures of more rows than the reader takes at once, in slanted stripes
  // so that a row out of place shows.
  const IndexedPicture twoColourStripes = slantedStripes(1100, 1000, {kBlack, kWhite});
  const IndexedPicture fourColourStripes = slantedStripes(1100, 1000, {kBlack, kWhite, kRed, kBlue});
  const struct {
    const char* name;
    QByteArray bytes;
    const IndexedPicture& picture;
  } cases[] = {
      {"one-bit.bmp", testfiles::bmpFile(twoColours, 1), twoColours},
      {"four-bit.bmp", testfiles::bmpFile(fewColours, 4), fewColours},
      {"eight-bit.bmp", testfiles::bmpFile(fewColours, 8), fewColours},
      {"eight-bit-rle.bmp", testfiles::bmpFile(runs, 8, true), runs},
      {"four-bit-rle.bmp", testfiles::bmpFile(runs, 4, true), runs},
      {"eight-bit-rle-one-by-one.bmp", testfiles::bmpFile(fewColours, 8, true), fewColours},
      {"four-bit-rle-one-by-one.bmp", testfiles::bmpFile(fewColours, 4, true), fewColours},
      {"four-bit-rle-full-table.bmp", withoutColoursUsed(testfiles::bmpFile(runs, 4, true)), runs},
      {"rle-moving-up.bmp", rleWithAMove(), moved},
      {"rle-passing-over.bmp", rleThatPassesOver(8), passedOver},
      {"rle4-passing-over.bmp", rleThatPassesOver(4), passedOver},
      {"rle-runs-past-the-width.bmp", rleWhoseRunsPassTheWidth(8), runsPastTheWidth},
      {"rle4-runs-past-the-width.bmp", rleWhoseRunsPassTheWidth(4), runsPastTheWidth},
      {"true-colour.bmp", testfiles::bmpFile(trueColour, 24), trueColour},
      {"large-one-bit.bmp", testfiles::bmpFile(twoColourStripes, 1), twoColourStripes},
      {"large-four-bit-top-row-first.bmp", testfiles::bmpFileTopRowFirst(fourColourStripes, 4), fourColourStripes},
      {"large-eight-bit-top-row-first.bmp", testfiles::bmpFileTopRowFirst(fourColourStripes, 8), fourColourStripes},
      {"large-true-colour.bmp", testfiles::bmpFile(fourColourStripes, 24), fourColourStripes},
      {"two-frames.gif", testfiles::gifFile({fourColours, laterFrame}), fourColours},
      // Complete pictures with endings that are no damage.
      {"trailing-bytes.bmp", testfiles::bmpFile(fewColours, 4) + QByteArray(7, 'x'), fewColours},
      {"no-file-size.bmp", withoutFileSize(testfiles::bmpFile(fewColours, 8)), fewColours},
      {"rle-without-size.bmp", withoutImageSize(testfiles::bmpFile(fewColours, 8, true)), fewColours},
      {"rle-trailing-bytes.bmp", testfiles::bmpFile(runs, 4, true) + QByteArray(5, '\0'), runs},
      {"no-trailer.gif", testfiles::gifFile({fourColours}).chopped(1), fourColours},
      // Run lengths whose rows are all there without the code that ends the
      // bitmap, or the last row's end-of-line code as well.
      {"rle-without-end.bmp", testfiles::bmpFile(runs, 8, true).chopped(2), runs},
      {"rle4-without-end.bmp", withoutImageSize(testfiles::bmpFile(runs, 4, true)).chopped(2), runs},
      {"rle-without-last-end-of-line.bmp", testfiles::bmpFile(fewColours, 8, true).chopped(4), fewColours},
      {"rle-moving-up-without-end.bmp", withoutImageSize(rleWithAMove()).chopped(2), moved},
  };
  for (const auto& c : cases) {
    messages.texts.clear();
    loadImage(write(QString::fromUtf8(c.name), c.bytes));
    EXPECT_TRUE(messages.texts.isEmpty()) << c.name << ": " << messages.texts.join(' ').toStdString();
    const Picture loaded = form.IPCH->Picture();
    ASSERT_EQ(loaded.width(), c.picture.width) << c.name;
    ASSERT_EQ(loaded.height(), c.picture.height) << c.name;
    for (int y = 0; y < c.picture.height; ++y)
      for (int x = 0; x < c.picture.width; ++x)
        EXPECT_EQ(loaded.pixel(x, y), c.picture.colourAt(x, y)) << c.name << " at " << x << ", " << y;
  }
}

TEST_F(PictureLoadingTest, ReadsAJpegPhotograph) {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(QColor(48, 96, 192));
  const QByteArray oneScan = jpegFile(image, false, 95);
  const QByteArray progressive = jpegFile(image, true, 95);
  // A file of one scan that lacks its end marker, or half of it, holds every
  // pixel.
  for (const QByteArray& file :
       {oneScan, progressive, withEndMarkerInAComment(progressive), oneScan + QByteArray("other bytes"),
        progressive + oneScan, oneScan.chopped(2), oneScan.chopped(1)}) {
    form.IPCH->setPicture(testsupport::plainPicture(3, 3, kGreen));
    loadImage(write(QStringLiteral("photo.JPG"), file));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(' ').toStdString();
    ASSERT_EQ(form.IPCH->picwidth(), 16);
    ASSERT_EQ(form.IPCH->picheight(), 8);
    const Colour c = form.IPCH->Picture().pixel(7, 4);
    EXPECT_NEAR(c & 0xFF, 48, 6);
    EXPECT_NEAR((c >> 8) & 0xFF, 96, 6);
    EXPECT_NEAR((c >> 16) & 0xFF, 192, 6);
  }
}

TEST_F(PictureLoadingTest, ReadsAPageScannedAt600Dpi) {
  // An A4 page at 600 dpi: more than Qt's readers take by default.
  QImage page(4960, 7016, QImage::Format_RGB32);
  page.fill(Qt::white);
  const QString path = dir.filePath(QStringLiteral("page.jpg"));
  ASSERT_TRUE(page.save(path, "JPEG", 50));
  page = QImage();
  loadImage(path);
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(' ').toStdString();
  EXPECT_EQ(form.IPCH->picwidth(), 4960);
  EXPECT_EQ(form.IPCH->picheight(), 7016);
}

TEST_F(PictureLoadingTest, ALoadedPictureShowsItsPathThumbnailAndSize) {
  const QString path = write(QStringLiteral("plan.bmp"), halvesFile(1024, 768));
  loadImage(path);
  EXPECT_EQ(form.Text5->text(), path);
  EXPECT_EQ(form.Stat(0).text(), QStringLiteral("Filename: ...plan.bmp"));
  EXPECT_EQ(form.Stat(1).text(), QStringLiteral("Original Image X: 1024 pixels"));
  EXPECT_EQ(form.Stat(2).text(), QStringLiteral("Original Image Y: 768 pixels"));
  EXPECT_EQ(form.Stat(3).text(), QStringLiteral("Adjusted Image X: 1 pixels")) << "step 1 has not run again";
  EXPECT_EQ(form.Stat(4).text(), QStringLiteral("Adjusted Image Y: 1 pixels"));
  // The whole picture is stretched over the thumbnail.
  EXPECT_FLOAT_EQ(form.Picture2.scaleWidth(), 1024);
  EXPECT_FLOAT_EQ(form.Picture2.scaleHeight(), 768);
  const int right = form.Picture2.clientPixelWidth() - 1, bottom = form.Picture2.clientPixelHeight() - 1;
  EXPECT_EQ(form.Picture2.getPixel(0, 0), kRed);
  EXPECT_EQ(form.Picture2.getPixel(right, bottom), kBlue);
}

TEST_F(PictureLoadingTest, LoadImageRefitsThePreviewToEachNewPicture) {
  loadImage(write(QStringLiteral("portrait.bmp"), halvesFile(300, 600)));
  EXPECT_FLOAT_EQ(form.Picture1.height(), 6000);
  EXPECT_FLOAT_EQ(form.Picture1.width(), 3000);
  EXPECT_FLOAT_EQ(form.Picture1.scaleWidth(), 300);
  loadImage(write(QStringLiteral("landscape.bmp"), halvesFile(600, 300)));
  EXPECT_FLOAT_EQ(form.Picture1.width(), 6000);
  EXPECT_FLOAT_EQ(form.Picture1.height(), 3000);
  EXPECT_FLOAT_EQ(form.Picture1.scaleHeight(), 300);
  const int right = form.Picture1.clientPixelWidth() - 1;
  EXPECT_EQ(form.Picture1.getPixel(right, 0), kBlue) << "the new picture covers the preview";
}

TEST_F(PictureLoadingTest, AnUnreadableFileIsNamedAndChangesNothingButThePreviewAndTheChain) {
  const QByteArray bmp = halvesFile(40, 10);  // 62 bytes of header and palette, then 400 of pixels
  const IndexedPicture runs{30, 4, {kRed, kBlue, kBlack, kWhite}, std::vector<std::uint8_t>(120, 1)};
  const QByteArray rle = testfiles::bmpFile(runs, 8, true);
  // Long enough that half the file holds codes.
  const IndexedPicture tall{30, 40, {kRed, kBlue, kBlack, kWhite}, std::vector<std::uint8_t>(1200, 2)};
  const QByteArray tallRle8 = withoutImageSize(testfiles::bmpFile(tall, 8, true));
  const QByteArray tallRle4 = withoutImageSize(testfiles::bmpFile(tall, 4, true));
  // Its top row, the last one stored, is five single pixels (padded to 8 and
  // to 4 bytes).
  const IndexedPicture lastRowApart{5, 2, {kRed, kBlue, kBlack, kWhite}, {0, 1, 2, 3, 0, 1, 1, 1, 1, 1}};
  const QByteArray jpeg = jpegFile(false);
  const QByteArray progressive = jpegFile(true);
  const QByteArray gif = testfiles::gifFile({runs});
  const struct {
    const char* name;
    QByteArray bytes;  // nothing: the file does not exist
  } cases[] = {
      {"damaged.bmp", QByteArray("BM this is not a bitmap at all")},
      {"notes.gif", QByteArray("shopping list: bread, milk")},
      {"empty.jpg", QByteArray("")},
      {"missing.bmp", QByteArray()},
      // Copies cut short: each would show its missing part in one colour.
      {"cut-rows.bmp", cut(bmp, bmp.size() - 120)},
      {"cut-one-byte.bmp", cut(bmp, bmp.size() - 1)},
      {"cut-runs.bmp", cut(rle, rle.size() - 10)},
      {"cut-runs-without-size.bmp", cut(tallRle8, tallRle8.size() / 2)},
      {"cut-4-bit-runs-without-size.bmp", cut(tallRle4, tallRle4.size() / 2)},
      {"cut-in-the-last-row.bmp", testfiles::bmpFile(lastRowApart, 8, true).chopped(6)},
      {"cut-in-the-last-row-4-bit.bmp", testfiles::bmpFile(lastRowApart, 4, true).chopped(6)},
      {"cut-scan.jpg", cut(jpeg, jpeg.size() * 2 / 3)},
      {"cut-in-the-scan-header.jpg", withoutTheLastByteOfItsScanHeader(jpeg)},
      {"cut-progressive.jpg", cut(progressive, progressive.size() * 9 / 10)},
      {"cut-data.gif", cut(gif, gif.size() - 40)},
      {"cut-last-block.gif", cut(gif, gif.size() - 3)},
  };
  for (const auto& c : cases) {
    messages.texts.clear();
    form.IPCH->setPicture(testsupport::plainPicture(40, 80, kGreen));  // not yet in the preview
    form.Text5->setText(QStringLiteral("earlier.bmp"));
    form.setstage(4);
    const Picture before = form.IPCH->Picture();
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    if (!c.bytes.isNull()) write(QString::fromUtf8(c.name), c.bytes);
    loadImage(path);
    ASSERT_EQ(messages.texts.size(), 1) << c.name;
    EXPECT_TRUE(messages.texts.front().contains(path)) << messages.texts.front().toStdString();
    const char* reason =
        c.bytes.isNull() ? "The file does not exist." : "The file is damaged or is not a BMP, JPEG or GIF picture.";
    EXPECT_TRUE(messages.texts.front().endsWith(QLatin1String(reason))) << messages.texts.front().toStdString();
    EXPECT_TRUE(form.IPCH->Picture().sameAs(before)) << c.name;
    EXPECT_EQ(form.Text5->text(), QStringLiteral("earlier.bmp"));
    EXPECT_EQ(globals.ImagePath, path);
    EXPECT_FLOAT_EQ(form.Picture1.height(), 6000) << "the preview is refit to IPCH's picture";
    EXPECT_FLOAT_EQ(form.Picture1.width(), 3000);
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, false, false, false, false, false}));
  }
}

TEST_F(PictureLoadingTest, AJpegCutInItsDataIsRefusedWhenTheDecodersWordForItGoesUnsaid) {
  const QByteArray jpeg = jpegFile(false);
  const struct {
    const char* name;
    QByteArray file;
    const char* logRules;
  } cases[] = {
      {"stray bytes before the scan, noted first", withStrayBytesBeforeItsScan(jpeg), ""},
      {"a log that lets nothing of Qt through", jpeg, "qt.*=false"},
  };
  for (const auto& c : cases) {
    QLoggingCategory::setFilterRules(QLatin1String(c.logRules));
    messages.texts.clear();
    loadImage(write(QStringLiteral("whole.jpg"), c.file));
    EXPECT_TRUE(messages.texts.isEmpty()) << c.name << " whole: " << messages.texts.join(' ').toStdString();
    messages.texts.clear();
    form.IPCH->setPicture(testsupport::plainPicture(5, 5, kGreen));
    const Picture before = form.IPCH->Picture();
    loadImage(write(QStringLiteral("cut.jpg"), cut(c.file, c.file.size() * 2 / 3)));
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(messages.texts.size(), 1) << c.name;
    EXPECT_TRUE(
        messages.texts.front().endsWith(QLatin1String("The file is damaged or is not a BMP, JPEG or GIF picture.")));
    EXPECT_TRUE(form.IPCH->Picture().sameAs(before)) << c.name;
  }
}

TEST_F(PictureLoadingTest, AJpegCutBetweenTwoScansOrAtARestartIsRefusedWhereOneLackingOnlyItsEndMarkerIsWhole) {
  const QByteArray progressive = jpegFile(true);
  const struct {
    const char* name;
    QByteArray file;
    int cuts;  // at least
    // Whether the file without its end marker holds every pixel: a
    // progressive one shows a blurred picture after each scan.
    bool wholeWithoutEndMarker;
  } cases[] = {
      {"progressive", progressive, 10, false},
      {"progressive with an end marker in a comment", withEndMarkerInAComment(progressive), 10, false},
      // Written with libjpeg: 64 x 48 pixels in one scan with a restart
      // marker after every block of 16 x 16 pixels, and in one sequential
      // scan per colour component.
      {"restarts", testFile("restart_after_every_block.jpg"), 12, true},
      {"a scan per component", testFile("scan_per_component.jpg"), 5, true},
  };
  for (const auto& c : cases) {
    messages.texts.clear();
    loadImage(write(QStringLiteral("whole.jpg"), c.file));
    EXPECT_TRUE(messages.texts.isEmpty()) << c.name << " whole: " << messages.texts.join(' ').toStdString();
    const Picture whole = form.IPCH->Picture();
    const QList<qsizetype> cuts = scanBoundaries(c.file);
    ASSERT_GE(cuts.size(), c.cuts) << c.name;
    for (const qsizetype at : cuts) {
      messages.texts.clear();
      form.IPCH->setPicture(testsupport::plainPicture(5, 5, kGreen));
      const Picture before = form.IPCH->Picture();
      loadImage(write(QStringLiteral("cut.jpg"), cut(c.file, at)));
      if (at == c.file.size() - 2 && c.wholeWithoutEndMarker) {
        EXPECT_TRUE(messages.texts.isEmpty()) << c.name << ": " << messages.texts.join(' ').toStdString();
        EXPECT_EQ(form.IPCH->Picture().image(), whole.image()) << c.name << " without its end marker";
        continue;
      }
      ASSERT_EQ(messages.texts.size(), 1) << c.name << " cut at " << at << " of " << c.file.size();
      EXPECT_TRUE(
          messages.texts.front().endsWith(QLatin1String("The file is damaged or is not a BMP, JPEG or GIF picture.")));
      EXPECT_TRUE(form.IPCH->Picture().sameAs(before)) << "cut at " << at;
    }
  }
}

TEST_F(PictureLoadingTest, ACancelledDialogChangesNothing) {
  const QString loaded = write(QStringLiteral("a.bmp"), halvesFile(30, 10));
  const struct {
    const char* situation;
    QString nameInTheDialog;  // what an earlier choice left there
  } cases[] = {
      {"nothing chosen yet", QString()},
      {"a picture chosen before", loaded},
      {"a drawing exported before", dir.filePath(QStringLiteral("plan.dxf"))},
  };
  for (const auto& c : cases) {
    form.CommonDialog1.setFileName(c.nameInTheDialog);
    form.IPCH->setPicture(testsupport::plainPicture(5, 8, kGreen));  // not the file's picture
    const Picture before = form.IPCH->Picture();
    globals.ImagePath = QStringLiteral("earlier path");
    globals.ImageName = QStringLiteral("earlier name");
    form.setstage(3);
    const float previewWidth = form.Picture1.width();
    answerDialogWith(std::nullopt);
    form.loadimage->trigger();
    EXPECT_EQ(dialogsShown, 1);
    dialogsShown = 0;
    EXPECT_TRUE(messages.texts.isEmpty()) << c.situation;
    EXPECT_TRUE(form.IPCH->Picture().sameAs(before)) << c.situation;
    EXPECT_EQ(globals.ImagePath, QStringLiteral("earlier path")) << c.situation;
    EXPECT_EQ(globals.ImageName, QStringLiteral("earlier name")) << c.situation;
    EXPECT_EQ(form.Picture1.width(), previewWidth) << c.situation << ": the preview is not refit";
    EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, true, true, false, false, false})) << c.situation;
  }
}

TEST(FileMenuDuringAStepTest, LoadRestoreAndExportWaitUntilNoStepRuns) {
  QTemporaryDir dir;
  const QString picturePath = dir.filePath(QStringLiteral("drawing.bmp"));
  QFile file(picturePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(halvesFile(60, 30));
  file.close();
  const struct {
    const char* name;
    QAction* Form1::*item;
    bool asksForAName;
  } cases[] = {
      {"Load image", &Form1::loadimage, true},
      {"Restore", &Form1::Restormenu, false},
      {"Export DXF", &Form1::exportimage, true},
  };
  for (const auto& c : cases) {
    tracer::Globals globals;
    StepRunningForm form(globals);
    int dialogsShown = 0;
    QString answer = picturePath;
    form.CommonDialog1.setResponder([&](platform::CommonDialog::Kind, const QString&) {
      ++dialogsShown;
      return std::optional<QString>(answer);
    });
    form.loadimage->trigger();  // a picture to restore
    answer = dir.filePath(QStringLiteral("plan"));
    dialogsShown = 0;
    form.IPCH->setPicture(testsupport::plainPicture(30, 20, kGreen));
    const Picture shown = form.IPCH->Picture();
    testsupport::MessageBoxRecorder messages;
    QAction* action = form.*c.item;
    // Chosen while a step of the chain yields to the event loop.
    bool chosen = false;
    const testsupport::YieldProbe probe([&] {
      if (chosen || form.runGate().running() != tracer::RunGate::Run::StepChain) return;
      chosen = true;
      action->trigger();
    });
    form.Command8->click();
    EXPECT_TRUE(chosen) << c.name;
    EXPECT_EQ(dialogsShown, 0) << c.name;
    EXPECT_TRUE(form.IPCH->Picture().sameAs(shown)) << c.name;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plan.dxf")))) << c.name;
    EXPECT_TRUE(messages.texts.isEmpty()) << c.name << ": " << messages.texts.join(' ').toStdString();
    EXPECT_TRUE(form.Command15->isEnabled()) << c.name << ": the chain ran to its end";

    ASSERT_FALSE(form.runGate().anythingRuns());
    action->trigger();
    if (c.asksForAName)
      EXPECT_EQ(dialogsShown, 1) << c.name << " once no step runs";
    else
      EXPECT_EQ(form.IPCH->picwidth(), 60) << c.name << " once no step runs";
  }
}

TEST_F(PictureLoadingTest, TheGetButtonLoadsWithoutTouchingThePreviewOrTheChain) {
  form.setstage(3);
  answerDialogWith(write(QStringLiteral("tall.bmp"), halvesFile(100, 400)));
  form.Command3->click();
  EXPECT_EQ(form.IPCH->picwidth(), 100);
  EXPECT_FLOAT_EQ(form.Picture1.width(), 6000) << "the preview still fits the sample";
  EXPECT_TRUE(form.Command10->isEnabled());
}

TEST_F(PictureLoadingTest, RestoreDoesNothingBeforeAPictureIsLoaded) {
  const Picture sample = form.IPCH->Picture();
  form.setstage(3);
  // A refused name is no picture to restore.
  loadImage(write(QStringLiteral("scan.png"), halvesFile(20, 20)));
  messages.texts.clear();
  form.setstage(3);
  form.Restormenu->trigger();
  EXPECT_TRUE(form.IPCH->Picture().sameAs(sample));
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_TRUE(form.Command10->isEnabled()) << "the chain goes on where it was";
}

TEST_F(PictureLoadingTest, RestoreReloadsTheLastLoadedFileAsLoadImageDoes) {
  const QString path = write(QStringLiteral("drawing.bmp"), halvesFile(60, 20));
  loadImage(path);
  loadImage(write(QStringLiteral("drawing.png"), halvesFile(20, 20)));  // refused
  ASSERT_EQ(messages.texts, QStringList({QStringLiteral("Not a valid File___png")}));
  messages.texts.clear();
  write(QStringLiteral("drawing.bmp"), halvesFile(20, 80));  // changed on disk since
  form.setstage(4);
  form.Restormenu->trigger();
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(form.IPCH->picwidth(), 20);
  EXPECT_EQ(form.IPCH->picheight(), 80);
  EXPECT_EQ(globals.ImagePath, path);
  EXPECT_EQ(form.Stat(0).text(), QStringLiteral("Filename: ...drawing.bmp"));
  EXPECT_EQ(form.Stat(1).text(), QStringLiteral("Original Image X: 20 pixels"));
  EXPECT_FLOAT_EQ(form.Picture1.height(), 6000) << "the preview is refit to the restored picture";
  EXPECT_FLOAT_EQ(form.Picture1.width(), 1500);
  EXPECT_FLOAT_EQ(form.Picture1.scaleHeight(), 80);
  EXPECT_EQ(enabledApplyButtons(form), std::vector<bool>({true, false, false, false, false, false}));

  const Picture restored = form.IPCH->Picture();
  QFile::remove(path);
  form.Command4->click();
  EXPECT_TRUE(form.IPCH->Picture().sameAs(restored));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts.front().contains(path));
}

TEST_F(PictureLoadingTest, APictureOf16384By16384PixelsOrMoreLoadsWhole) {
  // 1 GB in the picture's pixel format. The smallest pictures beyond what
  // the reader takes cost about a second each here and under
  // AddressSanitizer a few, so they run in both builds.
  const struct {
    const char* name;
    void (*write)(const QString&, int, int);
    int width, height;
  } cases[] = {
      {"scan.bmp", writeRowPatternBmp, 16384, 16385},       // 34 MB as a file
      {"scan-rle.bmp", writeRowPatternRle8, 16384, 16385},  // 2.5 MB
      {"scan.gif", writeRowPatternGif, 16384, 16385},       // 0.8 MB
      // The reader takes a GIF of fewer pixels only.
      {"square.gif", writeRowPatternGif, 16384, 16384},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QLatin1String(c.name));
    c.write(path, c.width, c.height);
    messages.texts.clear();
    loadImage(path);
    QFile::remove(path);
    EXPECT_TRUE(messages.texts.isEmpty()) << c.name << ": " << messages.texts.join(' ').toStdString();
    ASSERT_EQ(form.IPCH->picwidth(), c.width) << c.name;
    ASSERT_EQ(form.IPCH->picheight(), c.height) << c.name;
    EXPECT_EQ(form.Stat(2).text(), QStringLiteral("Original Image Y: %1 pixels").arg(c.height));
    EXPECT_EQ(rowsNotAsWritten(form.IPCH->Picture()), 0) << c.name;
    form.IPCH->setPicture(testsupport::plainPicture(3, 3, kGreen));
  }
}

TEST_F(PictureLoadingTest, AGifBeyondTheReaderIsDecodedAsTheReaderDecodesASmallerOne) {
  // Whatever lies outside the first frame, or is transparent in it, takes
  // the colour that the reader gives it; a frame's own colour map counts
  // for its pixels.
  const struct {
    const char* name;
    GifLayout layout;
  } cases[] = {
      {"whole screen", {9, 7, 0, 0, 0, 9, 7}},
      {"frame inside the screen", {12, 10, 2, 3, 2, 5, 4}},
      {"transparent entry", {9, 7, 3, 0, 0, 9, 7, false, 1}},
      {"frame inside the screen, transparent entry", {12, 10, 2, 3, 2, 5, 4, false, 1}},
      {"interlaced", {9, 19, 0, 0, 0, 9, 19, true}},
      {"frame's own colours", {9, 7, 1, 0, 0, 9, 7, false, -1, true}},
      {"a second frame", {9, 7, 0, 1, 1, 4, 4, false, -1, false, true}},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QStringLiteral("small.gif"));
    writeGif(path, c.layout, {{10, 20, 30}, {200, 0, 0}, {0, 200, 0}, {0, 0, 200}}, [&](int y) {
      std::vector<GifPixelType> row;
      for (int x = 0; x < c.layout.width; ++x) row.push_back(static_cast<GifPixelType>((x * 7 + y * 3) % 4));
      return row;
    });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage decoded = platform::readGifFirstFrame(file);
    EXPECT_EQ(decoded, QImage(path).convertToFormat(platform::kPixelFormat)) << c.name;
  }
}

// Thread creation fails for want of memory when a thread's stack cannot be
// mapped; a stack larger than the whole address space makes it fail every
// time.
void noThreadCanStart() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, std::size_t{1} << 47);
  pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
}

TEST_F(PictureLoadingTest, APictureLoadsWhenNoOtherThreadCanStart) {
  // Large enough that Qt would convert them on a pool of threads.
  const IndexedPicture stripes = slantedStripes(1100, 1000, {kBlack, kWhite, kRed, kBlue});
  QImage photo(500, 400, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {
      {"one-bit.bmp", testfiles::bmpFile(slantedStripes(1100, 1000, {kBlack, kWhite}), 1)},
      {"eight-bit.bmp", testfiles::bmpFile(stripes, 8)},
      {"true-colour.bmp", testfiles::bmpFile(stripes, 24)},
      {"colour.jpg", jpegFile(photo, false)},
      {"grey.jpg", jpegFile(photo.convertToFormat(QImage::Format_Grayscale8), false)},
      {"frame.gif", testfiles::gifFile({stripes})},
  };
  for (const auto& c : cases) {
    const QImage whole = Picture::fromFileData(c.file).image();
    const int outcome = testsupport::resultInChild([&] {
      noThreadCanStart();
      alarm(10);
      try {
        return Picture::fromFileData(c.file).image() == whole ? 0 : 1;
      } catch (const platform::RuntimeError&) {
        return 2;
      }
    });
    EXPECT_EQ(outcome, 0) << c.name << ": 1 other pixels, 2 refused, 128 + 14 still waiting after 10 s";
  }
}


TEST_F(PictureLoadingTest, APictureReadOffTheApplicationsThreadIsRefusedLoudly) {
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {
      {"bmp", halvesFile(40, 10)},
      {"jpeg", jpegFile(false)},
      {"gif", testfiles::gifFile({lineDrawing(30, 20)})},
  };
  for (const auto& c : cases) {
    std::optional<platform::ErrorNumber> error;
    std::thread reader([&] { error = testsupport::errorOf([&] { Picture::fromFileData(c.file); }); });
    reader.join();
    EXPECT_EQ(error, platform::ErrorNumber::InvalidCall) << c.name;
    EXPECT_FALSE(Picture::fromFileData(c.file).isNothing()) << c.name << " on the application's thread";
  }
}

TEST_F(PictureLoadingTest, WhatAnotherThreadLogsMeanwhileIsNotTakenForTheReadersWords) {
  // Whole but for its end marker: refused once the decoder is heard to say
  // that its data ended early.
  const QByteArray jpeg = jpegFile(false).chopped(2);
  ASSERT_FALSE(Picture::fromFileData(jpeg).isNothing());
  QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
  std::atomic<bool> reading = true;
  std::atomic<int> said = 0;
  std::thread talker([&] {
    const QLoggingCategory jpegWords("qt.gui.imageio.jpeg");
    while (reading) {
      qCWarning(jpegWords, "Corrupt JPEG data: premature end of data segment");
      ++said;
    }
  });
  while (said == 0) std::this_thread::yield();
  int refused = 0;
  for (int read = 0; read < 50; ++read)
    refused += testsupport::errorOf([&] { Picture::fromFileData(jpeg); }).has_value();
  reading = false;
  talker.join();
  QLoggingCategory::setFilterRules(QString());
  EXPECT_EQ(refused, 0);
}

}  // namespace
