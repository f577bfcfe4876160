#pragma once

// The main window with a folder of picture files to load, for the tests of
// loading a picture, and the files that many of them load.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <optional>

#include "picture_files.h"
#include "support/recorders.h"
#include "tracer/form1.h"

namespace picturetest {

// A picture file of the given size: red on the left half, blue on the right.
inline QByteArray halvesFile(int width, int height) {
  constexpr platform::Colour kRed = 0x0000FF, kBlue = 0xFF0000;
  testfiles::IndexedPicture picture{width, height, {kRed, kBlue}, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.indexes.push_back(x < width / 2 ? 0 : 1);
  return testfiles::bmpFile(picture, 8);
}

// A JPEG file of the image, written in one scan or in several.
inline QByteArray jpegFile(const QImage& image, bool progressive, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

class PictureLoadingTest : public testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The open dialog answers with this name, or is cancelled.
  void answerDialogWith(std::optional<QString> name) {
    form.CommonDialog1.setResponder([this, name](platform::CommonDialog::Kind, const QString&) {
      ++dialogsShown;
      return name;
    });
  }

  void loadImage(const QString& path) {
    answerDialogWith(path);
    form.loadimage->trigger();
  }

  QTemporaryDir dir;
  testsupport::MessageBoxRecorder messages;
  tracer::Globals globals;
  tracer::Form1 form{globals};
  int dialogsShown = 0;
};

}  // namespace picturetest
