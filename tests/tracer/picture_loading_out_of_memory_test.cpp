// A picture too large for the memory left, loaded in a forked child under a
// limit on its address space.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <cstdio>
#include <vector>

#include "picture_files.h"
#include "picture_loading_fixture.h"
#include "support/memory_limit.h"
#include "support/message_box_answer.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"

namespace {

using picturetest::halvesFile;
using picturetest::jpegFile;
using picturetest::PictureLoadingTest;
using platform::Picture;
using testfiles::IndexedPicture;
using testsupport::enabledApplyButtons;
using tracer::Form1;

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

}  // namespace
