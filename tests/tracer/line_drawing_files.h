#pragma once

// Picture files that the loading tests write: GIFs through giflib, and line
// drawings of a few thousand pixels a side in every format, the same on
// every run.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "picture_files.h"
#include "platform/core/colour.h"

namespace picturetest {

// The colours, beside black and white, of the pictures that the files hold.
inline constexpr platform::Colour kRed = 0x0000FF;
inline constexpr platform::Colour kBlue = 0xFF0000;

// The first `keep` bytes of a file, as a file cut short.
inline QByteArray cut(const QByteArray& bytes, qsizetype keep) { return bytes.left(keep); }

// A GIF written with giflib: its screen, and its first frame (placed and
// sized on the screen, the frame's rows given by `entries`), optionally
// interlaced, with a transparent entry, with its own colour map, or followed
// by a second frame over the whole screen.
struct GifLayout {
  int screenWidth, screenHeight, background;
  int left, top, width, height;
  bool interlaced = false;
  int transparent = -1;
  bool ownColours = false;
  bool secondFrame = false;
};

inline ColorMapObject* gifColours(const std::vector<GifColorType>& colours) {
  return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

inline void writeGif(const QString& path, const GifLayout& layout, const std::vector<GifColorType>& colours,
                     const std::function<std::vector<GifPixelType>(int)>& entries) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
  ASSERT_NE(gif, nullptr);
  ColorMapObject* screenColours = gifColours(colours);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, layout.screenWidth, layout.screenHeight, 8, layout.background, screenColours);
  if (layout.transparent >= 0) {
    const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(layout.transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  ColorMapObject* frameColours =
      layout.ownColours ? gifColours({{1, 2, 3}, {40, 50, 60}, {7, 8, 9}, {250, 250, 250}}) : nullptr;
  EGifPutImageDesc(gif, layout.left, layout.top, layout.width, layout.height, layout.interlaced, frameColours);
  std::vector<int> rows;
  const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (layout.interlaced ? 4 : 1); ++pass)
    for (int y = layout.interlaced ? starts[pass] : 0; y < layout.height; y += layout.interlaced ? steps[pass] : 1)
      rows.push_back(y);
  for (const int y : rows) {
    std::vector<GifPixelType> row = entries(y);
    EGifPutLine(gif, row.data(), layout.width);
  }
  if (layout.secondFrame) {
    EGifPutImageDesc(gif, 0, 0, layout.screenWidth, layout.screenHeight, false, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(layout.screenWidth), 2);
    for (int y = 0; y < layout.screenHeight; ++y) EGifPutLine(gif, row.data(), layout.screenWidth);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(screenColours);
  GifFreeMapObject(frameColours);
}

// Whether pixel (x, y) of a line drawing is ink: strokes three pixels wide
// in two slants and a ring, the same on every run.
inline bool inkAt(int x, int y) {
  const int dx = x - 700, dy = y - 600, ring = dx * dx + dy * dy;
  return (x + 2 * y) % 173 < 3 || (3 * x + 7 * y) % 241 < 3 || (ring >= 400 * 400 && ring < 403 * 403);
}

// A line drawing as indexes: white paper, black ink (of the four colours
// that the GIFs built byte by byte take).
inline testfiles::IndexedPicture lineDrawing(int width, int height) {
  testfiles::IndexedPicture picture{width, height, {platform::kWhite, platform::kBlack, kRed, kBlue}, {}};
  picture.indexes.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.indexes.push_back(inkAt(x, y) ? 1 : 0);
  return picture;
}

inline QImage lineDrawingImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = inkAt(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  return image;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The size of the line drawings that the reader decodes itself: a few
// thousand pixels a side, 12 MB in the picture's pixel format.
inline constexpr int kDrawingWidth = 2000, kDrawingHeight = 1500;

// A line drawing as the first frame of a GIF written with giflib, row by
// row, placed on the screen of the layout.
inline void writeLineDrawingGif(const QString& path, const GifLayout& layout) {
  writeGif(path, layout, {{255, 255, 255}, {0, 0, 0}}, [&layout](int y) {
    std::vector<GifPixelType> row(static_cast<std::size_t>(layout.width));
    for (int x = 0; x < layout.width; ++x) row[static_cast<std::size_t>(x)] = inkAt(x, y) ? 1 : 0;
    return row;
  });
}

}  // namespace picturetest
