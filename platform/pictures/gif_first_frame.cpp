#include "gif_first_frame.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "image_memory.h"
#include "picture.h"
#include "platform/core/error.h"

namespace platform {

namespace {

// The reader takes a GIF of fewer pixels only.
constexpr qint64 kPixelsBeyondTheReader = qint64{16384} * 16384;

int readFromDevice(GifFileType* gif, GifByteType* bytes, int count) {
  return static_cast<int>(static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(bytes), count));
}

struct GifCloser {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

[[noreturn]] void refuse(int gifError) {
  const char* why = GifErrorString(gifError);
  raise(gifError == D_GIF_ERR_NOT_ENOUGH_MEM ? ErrorNumber::OutOfMemory : ErrorNumber::InvalidPicture,
        QString::fromLatin1(why ? why : "the GIF cannot be decoded"));
}

std::uint32_t wordOf(const GifColorType& colour) {
  return wordOfColour(colour.Red | colour.Green << 8 | colour.Blue << 16);
}

// The transparent entry that a graphic control block names, or -1.
int transparentEntry(const GifByteType* block) { return block[0] >= 4 && (block[1] & 1) ? block[4] : -1; }

// The word of a colour map's entry; black for an entry that the map lacks.
std::uint32_t wordOfEntry(const ColorMapObject* map, int entry) {
  return map && entry >= 0 && entry < map->ColorCount ? wordOf(map->Colors[entry]) : wordOfColour(0);
}

// The colour of the screen where no frame pixel covers it.
std::uint32_t backgroundWord(const GifFileType* gif, int transparent) {
  if (transparent >= 0) return wordOfEntry(gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap, transparent);
  return wordOfEntry(gif->SColorMap, gif->SBackGroundColor);
}

// Skips an extension's blocks, noting the transparent entry of a graphic
// control block.
void readExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) refuse(gif->Error);
  if (code == GRAPHICS_EXT_FUNC_CODE && block) transparent = transparentEntry(block);
  while (block)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) refuse(gif->Error);
}

// The rows of an interlaced frame come in four passes: every eighth from row
// 0, every eighth from row 4, every fourth from row 2, every second from row 1.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  constexpr int kStarts[] = {0, 4, 2, 1}, kSteps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStarts[pass]; y < height; y += kSteps[pass]) order.push_back(y);
  return order;
}

// Decodes the frame whose descriptor was just read onto the screen.
void drawFrame(GifFileType* gif, QImage& screen, int transparent) {
  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  std::vector<GifPixelType> line(static_cast<std::size_t>(std::max(frame.Width, 0)));
  const int firstColumn = std::clamp(frame.Left, 0, screen.width());
  const int lastColumn = std::clamp(frame.Left + frame.Width, 0, screen.width());
  for (const int y : rowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) refuse(gif->Error);
    const int row = frame.Top + y;
    if (row < 0 || row >= screen.height()) continue;
    auto* words = reinterpret_cast<std::uint32_t*>(screen.scanLine(row));
    for (int x = firstColumn; x < lastColumn; ++x) {
      const int entry = line[static_cast<std::size_t>(x - frame.Left)];
      if (entry != transparent) words[x] = wordOfEntry(map, entry);
    }
  }
}

}  // namespace

QImage readGifFirstFrame(QIODevice& file) {
  int error = 0;
  const GifFile gif(DGifOpen(&file, readFromDevice, &error));
  if (!gif) refuse(error);
  int transparent = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) refuse(gif->Error);
    if (record == EXTENSION_RECORD_TYPE) {
      readExtension(gif.get(), transparent);
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif.get()) == GIF_ERROR) refuse(gif->Error);
      QImage screen = newImage(gif->SWidth, gif->SHeight);
      if (screen.isNull()) raise(ErrorNumber::InvalidPicture, QStringLiteral("the GIF's screen has no pixels"));
      screen.fill(backgroundWord(gif.get(), transparent));
      drawFrame(gif.get(), screen, transparent);
      return screen;
    } else {
      raise(ErrorNumber::InvalidPicture, QStringLiteral("the GIF holds no picture"));
    }
  }
}

std::optional<QImage> readGifBeyondReader(QIODevice& file) {
  if (!file.seek(0)) return std::nullopt;
  const QByteArray head = file.read(10);
  if (head.size() < 10 || !head.startsWith("GIF")) return std::nullopt;
  const auto width = static_cast<qint64>(static_cast<std::uint8_t>(head[6]) | static_cast<std::uint8_t>(head[7]) << 8);
  const auto height = static_cast<qint64>(static_cast<std::uint8_t>(head[8]) | static_cast<std::uint8_t>(head[9]) << 8);
  if (width * height < kPixelsBeyondTheReader || !file.seek(0)) return std::nullopt;
  return readGifFirstFrame(file);
}

}  // namespace platform
