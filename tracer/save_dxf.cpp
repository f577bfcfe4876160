#include "save_dxf.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/number_text.h"
#include "platform/loop/event_loop.h"
#include "tracer/export_target.h"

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

// The entities' text held before it is written. The export holds no more
// than a couple of slices beyond the records; larger ones would save
// nothing, since the writes cost little beside the formatting.
constexpr std::size_t kSlice = std::size_t{1} << 16;

// The sections of one file, written to the target as they are built. The
// blocks, made along with the dimensions, come before the entities in the
// file: once the dimensions are made, the file is written up to the entities,
// and the entities then go out a slice at a time.
class DxfDrawing {
 public:
  explicit DxfDrawing(ExportTarget& target) : target_(target) {}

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

  // The header and the blocks, up to the first entity.
  bool writeUpToEntities() {
    return writeLines(dxfheader() + dxfblocksbegin()) && writeLines(dxfblocks_) &&
           writeLines(dxfblocksend() + dxfentitiesbegin());
  }
  // The entities made so far, once they fill a slice.
  bool writeFullSlice() { return dxfentities_.size() < kSlice || writeEntities(); }
  // The entities left and the end of the file, whose last line ends too.
  bool writeRest() { return writeEntities() && writeLines(dxfentitiesend() + dxfeof() + "|"); }

 private:
  // An empty anonymous block for the dimension just written.
  void dxfblock() {
    const std::string k = std::to_string(dxfblockcount_);
    dxfblocks_ +=
        "BLOCK|  8|0|  2|*D" + k + "|70|     1| 10|0.0| 20|0.0| 30|0.0|  3|*D" + k + "|  1||0|ENDBLK|  8|0|0|";
    ++dxfblockcount_;
  }

  bool writeEntities() {
    const bool written = writeLines(dxfentities_);
    dxfentities_.clear();
    return written;
  }

  // Writes the text with every "|" turned into a line end.
  bool writeLines(std::string_view text) {
    bytes_.clear();
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('|', start), text.size());
      bytes_.append(text.substr(start, end - start));
      if (end < text.size()) bytes_ += "\r\n";
      start = end + 1;
    }
    return target_.write(QByteArrayView(bytes_.data(), static_cast<qsizetype>(bytes_.size())));
  }

  ExportTarget& target_;
  std::string dxfentities_;
  std::string dxfblocks_;
  std::int16_t dxfblockcount_ = 0;
  std::string bytes_;  // the text being written, with its line ends
};

bool writeDrawing(const SegRecList& segList, ExportTarget& target) {
  const std::string dxflayer = "Quenvar_CNC";
  DxfDrawing drawing(target);
  drawing.dxfdimension(dxflayer, 55, 70, 55, 80, 60, 80, 60, 75, 90, "None");
  drawing.dxfdimension(dxflayer, 50, 70, 55, 70, 55, 65, 52.5f, 65, 0, "None");
  drawing.dxfdimension(dxflayer, 50, 70, 50, 80, 45, 80, 45, 75, 90, "Height");
  drawing.dxfdimension(dxflayer, 50, 80, 55, 80, 55, 85, 52.5f, 85, 0, "Width");
  if (!drawing.writeUpToEntities()) return false;
  // A long list takes seconds to write: the window stays live meanwhile.
  platform::PacedYield pace;
  const std::int32_t n = segList.count();
  for (std::int32_t i = 1; i <= n; ++i) {
    const SegRec& r = segList[i];
    drawing.dxfline(dxflayer, r.x1, -r.y1, 0, r.x2, -r.y2, 0);
    if (!drawing.writeFullSlice()) return false;
    pace.tick();
  }
  return drawing.writeRest();
}

}  // namespace

bool writedxf(const SegRecList& segList, const QString& fileName, const std::function<bool()>& stopWaiting,
              QString& error) {
  // Opened first: a target that cannot be written, such as a pipe that
  // nothing reads, is refused before any of a long drawing is formatted.
  ExportTarget target(fileName, stopWaiting);
  const bool written = target.open() && writeDrawing(segList, target) && target.finish();
  if (!written) error = target.errorString();
  return written;
}

}  // namespace tracer
