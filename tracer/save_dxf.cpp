#include "save_dxf.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/number_text.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/nonblocking_write.h"

namespace tracer {

namespace {

// The text is built with "|" for every line end, as the literals below are
// written; no value can contain one.
std::string dxfheader() {
  static const char* const kPieces[] = {
      "  0|SECTION|  2|HEADER|  9",
      "$ACADVER|  1|AC1009|  9",
      "$INSBASE| 10|0.0| 20|0.0| 30|0.0|  9",
      "$EXTMIN| 10|  0| 20|  0| 30|  0|  9",
      "$EXTMAX| 10|368| 20|326| 30|0.0|  9",
      "$LIMMIN| 10|0.0| 20|0.0|  9",
      "$LIMMAX| 10|100.0| 20|100.0|  9",
      "$ORTHOMODE| 70|     1|  9",
      "$DIMSCALE| 40|8.0|  9",
      "$DIMSTYLE|  2|STANDARD|  9",
      "$FILLETRAD| 40|0.0|  9",
      "$PSLTSCALE| 70|     1|  0",
      "ENDSEC|  0",
      "SECTION|  2|TABLES|  0",
      "TABLE|  2|VPORT| 70|     2|  0|VPORT|  2|*ACTIVE| 70|     0| 10|0.0| 20|0.0| 11|1.0| 21|1.0| 12|50.0| 22|50.0"
      "| 13|0.0| 23|0.0| 14|1.0| 24|1.0| 15|0.0| 25|0.0| 16|0.0| 26|0.0| 36|1.0| 17|0.0| 27|0.0| 37|0.0| 40|100.0"
      "| 41|1.55| 42|50.0| 43|0.0| 44|0.0| 50|0.0| 51|0.0| 71|     0| 72|   100| 73|     1| 74|     1| 75|     0"
      "| 76|     0| 77|     0| 78|     0|  0|ENDTAB|  0",
      "TABLE|  2|LTYPE| 70|     1|  0|LTYPE|  2|CONTINUOUS|  70|     0|  3|Solid Line| 72|    65| 73|     0| 40|0.0"
      "|  0|ENDTAB|  0",
      "TABLE|  2|LAYER| 70|     3|  0|LAYER|  2|0| 70|     0| 62|     7|  6|CONTINUOUS|  0|LAYER|  2|CLOCK_FACE"
      "| 70|     0| 62|     7|  6|CONTINUOUS|  0|LAYER|  2|DEFPOINTS| 70|     0| 62|     7| 6|CONTINUOUS"
      "|  0|ENDTAB|  0",
      "TABLE|  2|VIEW| 70|     0|  0|ENDTAB|  0",
      "TABLE|  2|DIMSTYLE| 70|     1|  0|DIMSTYLE|  2|STANDARD| 70|     0|  3||  4||  5||  6||  7|| 40|1.0| 41|0.18"
      "| 42|0.0625| 43|0.38| 44|0.18| 45|0.0| 46|0.0| 47|0.0| 48|0.0|140|0.18|141|0.09|142|0.0|143|25.4|144|1.0"
      "|145|0.0|146|1.0|147|0.09| 71|     0| 72|     0| 73|     1| 74|     1| 75|     0| 76|     0| 77|     0"
      "| 78|     0|170|     0|171|     2|172|     0|173|     0|174|     0|175|     0|176|     0|177|     0|178|     0"
      "|  0|ENDTAB|  0",
      "ENDSEC|  0|",
  };
  std::string text;
  for (const char* piece : kPieces) {
    if (!text.empty()) text += '|';
    text += piece;
  }
  return text;
}

std::string dxfblocksbegin() { return "SECTION|  2|BLOCKS|  0|"; }
std::string dxfblocksend() { return "ENDSEC|  0|"; }
std::string dxfentitiesbegin() { return "SECTION|  2|ENTITIES|  0|"; }
std::string dxfentitiesend() { return "ENDSEC|  0|"; }
std::string dxfeof() { return "EOF"; }

std::string number(float value) { return platform::singleText(value).toStdString(); }

// Appends the text with every "|" turned into a line end, a slice at a time
// between yields.
void appendLines(QByteArray& bytes, std::string_view text, platform::PacedYield& pace) {
  constexpr std::size_t kSlice = 4096;
  for (std::size_t start = 0; start < text.size(); start += kSlice) {
    for (const char c : text.substr(start, kSlice)) {
      if (c == '|')
        bytes.append("\r\n", 2);
      else
        bytes.append(c);
    }
    pace.tick();
  }
}

// The sections of one file as they are built.
class DxfDrawing {
 public:
  void dxfline(const std::string& layer, float x1, float y1, float z1, float x2, float y2, float z2) {
    dxfentities_ += "LINE|8|" + layer + "| 10|" + number(x1) + "| 20|" + number(y1) + "| 30|" + number(z1) + "| 11|" +
                    number(x2) + "| 21|" + number(y2) + "| 31|" + number(z2) + "|0|";
  }

  void dxfdimension(const std::string& layer, float x13, float y13, float x14, float y14, float x10, float y10,
                    float x11, float y11, float angle, const std::string& text) {
    const std::string pieces[] = {
        "DIMENSION|  8|" + layer + "|  6|CONTINUOUS|  2|*D" + std::to_string(dxfblockcount_),
        " 10|" + number(x10) + "| 20|" + number(y10) + "| 30|0.0",
        " 11|" + number(x11) + "| 21|" + number(y11) + "| 31|0.0",
        text == "None" ? std::string(" 70|     0") : " 70|     0|  1|" + text,
        " 13|" + number(x13) + "| 23|" + number(y13) + "| 33|0.0",
        " 14|" + number(x14) + "| 24|" + number(y14) + "| 34|0.0" + (angle != 0 ? "| 50|" + number(angle) : ""),
        "1001|ACAD|1000|DSTYLE|1002|{|1070|   287|1070|     3|1070|    40|1040|8.0|1070|   271|1070|     3"
        "|1070|   272|1070|     3|1070|   279|1070|     0|1002|}|  0|",
    };
    for (const std::string& piece : pieces) {
      if (&piece != &pieces[0]) dxfentities_ += '|';
      dxfentities_ += piece;
    }
    dxfblock();
  }

  // The file's bytes: every "|" of the text a line end, and the last line
  // ends too. The text is converted part by part, never joined first: the
  // entities of a long list take hundreds of megabytes.
  QByteArray bytes(platform::PacedYield& pace) const {
    const std::string head = dxfheader() + dxfblocksbegin();
    const std::string middle = dxfblocksend() + dxfentitiesbegin();
    const std::string tail = dxfentitiesend() + dxfeof();
    const std::string* const parts[] = {&head, &dxfblocks_, &middle, &dxfentities_, &tail};
    std::size_t size = 0;
    for (const std::string* part : parts) size += part->size();
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size + size / 4 + 2));
    for (const std::string* part : parts) appendLines(bytes, *part, pace);
    bytes.append("\r\n", 2);
    return bytes;
  }

 private:
  // An empty anonymous block for the dimension just written.
  void dxfblock() {
    const std::string k = std::to_string(dxfblockcount_);
    dxfblocks_ +=
        "BLOCK|  8|0|  2|*D" + k + "|70|     1| 10|0.0| 20|0.0| 30|0.0|  3|*D" + k + "|  1||0|ENDBLK|  8|0|0|";
    ++dxfblockcount_;
  }

  std::string dxfentities_;
  std::string dxfblocks_;
  std::int16_t dxfblockcount_ = 0;
};

// Opens the file unbuffered and writes every byte, a slice at a time between
// yields. Unbuffered, every failure shows at the write that meets it, with its
// reason; a buffered write can fail later, in a flush that names no reason or
// in a commit that misses it. A write can take only part of the bytes (a disk
// that fills up); writing the rest then fails with the reason.
bool writeAll(QFileDevice& file, const QByteArray& bytes, platform::PacedYield& pace) {
  constexpr qsizetype kSlice = qsizetype{1} << 20;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  for (qsizetype done = 0; done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, std::min(kSlice, bytes.size() - done));
    if (written <= 0) return false;
    done += written;
    pace.tick();
  }
  return true;
}

bool dxffile(const QByteArray& bytes, const QString& fileName, const std::function<bool()>& stopWaiting,
             platform::PacedYield& pace, QString& error) {
  const QFileInfo target(fileName);
  if (target.exists() && !target.isFile() && !target.isDir()) {
    // A device or a pipe is written to directly: a finished copy renamed over
    // it would replace it with a plain file. Its reader may be slow or
    // missing, which must not hold up the window.
    return platform::writeWithoutBlocking(fileName, bytes, stopWaiting, error);
  }
  // Written beside the target and renamed over it once complete, so that a
  // failed write leaves no partial drawing.
  QSaveFile file(fileName);
  if (!writeAll(file, bytes, pace) || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace

bool writedxf(const SegRecList& segList, const QString& fileName, const std::function<bool()>& stopWaiting,
              QString& error) {
  const std::string dxflayer = "Quenvar_CNC";
  DxfDrawing drawing;
  drawing.dxfdimension(dxflayer, 55, 70, 55, 80, 60, 80, 60, 75, 90, "None");
  drawing.dxfdimension(dxflayer, 50, 70, 55, 70, 55, 65, 52.5f, 65, 0, "None");
  drawing.dxfdimension(dxflayer, 50, 70, 50, 80, 45, 80, 45, 75, 90, "Height");
  drawing.dxfdimension(dxflayer, 50, 80, 55, 80, 55, 85, 52.5f, 85, 0, "Width");
  // A long list takes seconds to write: the window stays live meanwhile.
  platform::PacedYield pace;
  const std::int32_t n = segList.count();
  for (std::int32_t i = 1; i <= n; ++i) {
    const SegRec& r = segList[i];
    drawing.dxfline(dxflayer, r.x1, -r.y1, 0, r.x2, -r.y2, 0);
    pace.tick();
  }
  return dxffile(drawing.bytes(pace), fileName, stopWaiting, pace, error);
}

}  // namespace tracer
