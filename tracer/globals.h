#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/colour.h"

namespace tracer {

class clsGeneralize;

// One record of the point and segment lists: a point (x1, y1) or a segment
// from (x1, y1) to (x2, y2), in pixels of the thinned picture. Only record
// 0's n is used: it holds the list's count.
struct SegRec {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  std::int32_t n = 0;
};
static_assert(sizeof(SegRec) == 20);

// A list of SegRec: record 0 carries the count, records 1..count the data.
// Records beyond the count keep whatever was last written there. The list
// starts with 100001 zeroed records and grows, zero-filled, when a record
// beyond its end is written, so no writer ever drops a record. It keeps its
// records in blocks of equal size, so that growing by one block never copies
// (nor holds twice) a list of millions of records.
class SegRecList {
 public:
  static constexpr std::int32_t kInitialRecords = 100001;

  SegRecList() { grow(kInitialRecords - 1); }

  std::int32_t count() const { return blocks_[0][0].n; }
  void setCount(std::int32_t count) { blocks_[0][0].n = count; }

  // Writable record; grows the list when the index lies beyond its end.
  SegRec& operator[](std::int32_t index) {
    // A negative index compares as a huge one and is refused by grow().
    if (static_cast<std::uint32_t>(index) >= made_) return grow(index);
    return at(index);
  }
  // Record as stored; a record never written reads as zeros.
  const SegRec& operator[](std::int32_t index) const {
    if (static_cast<std::uint32_t>(index) >= made_) return beyondEnd(index);
    return at(index);
  }

  // The records the list holds now; writing beyond them grows it.
  std::int32_t size() const { return static_cast<std::int32_t>(made_); }

 private:
  static constexpr int kBlockShift = 16;
  static constexpr std::uint32_t kBlockRecords = 1u << kBlockShift;

  SegRec& at(std::int32_t index) {
    const auto i = static_cast<std::uint32_t>(index);
    return blocks_[i >> kBlockShift][i & (kBlockRecords - 1)];
  }
  const SegRec& at(std::int32_t index) const {
    const auto i = static_cast<std::uint32_t>(index);
    return blocks_[i >> kBlockShift][i & (kBlockRecords - 1)];
  }
  SegRec& grow(std::int32_t index);
  static const SegRec& beyondEnd(std::int32_t index);

  std::vector<std::vector<SegRec>> blocks_;  // each of kBlockRecords records
  std::uint32_t made_ = 0;                   // the records of the blocks
};

struct PolyPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A polyline with its pen. Pts is used from index 1; index 0 always exists
// and carries nothing.
struct PolyPen {
  bool Visible = false;
  platform::Colour Color = 0;
  std::int32_t Style = 0;
  std::int32_t Width = 0;
  std::vector<PolyPoint> Pts;
};

// The application's shared working data: the lists through which the
// centerline pixels travel from the thinning to the DXF file, the polyline
// pair of the simplification and a few settings. One instance lives for the
// whole run; the windows share it.
struct Globals {
  Globals();
  ~Globals();

  SegRecList PointList;
  SegRecList SegList;
  SegRecList CandList;
  std::array<PolyPen, 2> Polys;
  std::int32_t LineScale = 0;
  std::int32_t GenUBound = 0;
  std::unique_ptr<clsGeneralize> Generalizer;  // made when the main window loads
  bool Gen3D = false;
  bool GenBusy = false;
  QString ImagePath;
  QString ImageName;
  std::int32_t SplashTicks = 0;
};

}  // namespace tracer
