#include "cut_chains.h"

#include <vector>

#include "platform/error.h"
#include "platform/numeric.h"

namespace tracer {

namespace {

// Appends the pixel at (x, y), rounded half to even. A point outside the
// 32-bit range is no pixel and is left out.
void collect(std::vector<PolyPoint>& chain, float x, float y) {
  try {
    chain.push_back({platform::toInt32(x), platform::toInt32(y)});
  } catch (const platform::RuntimeError&) {
  }
}

// Writes the kept vertices (from index 1) as segment records starting at the
// open record, then a separator over the new open record.
void writeChain(SegRecList& segList, const std::vector<PolyPoint>& kept) {
  std::int32_t n = segList.count();
  const auto k = static_cast<std::int32_t>(kept.size()) - 1;
  if (k >= 1) {
    segList[n].x1 = static_cast<float>(kept[1].x);
    segList[n].y1 = static_cast<float>(kept[1].y);
  }
  for (std::int32_t j = 2; j <= k; ++j) {
    const float x = static_cast<float>(kept[j].x), y = static_cast<float>(kept[j].y);
    segList[n].x2 = x;
    segList[n].y2 = y;
    segList.setCount(++n);
    segList[n].x1 = x;
    segList[n].y1 = y;
  }
  SegRec& separator = segList[n];
  separator.x1 = separator.y1 = separator.x2 = separator.y2 = -1;
  segList.setCount(n + 1);
}

}  // namespace

void cutChains(Globals& g, const std::function<void()>& simplify) {
  const SegRecList& points = g.PointList;
  std::vector<PolyPoint>& chain = g.Polys[0].Pts;
  std::vector<PolyPoint>& kept = g.Polys[1].Pts;
  g.GenUBound = 0;
  g.SegList.setCount(1);
  chain.resize(1);
  kept.resize(1);

  const std::int32_t count = points.count();
  for (std::int32_t i = 1; i <= count; ++i) {
    const SegRec& record = points[i];
    if (record.x1 != -1) {
      collect(chain, record.x1, record.y1);
      continue;
    }
    // A chain's last pixel is stored only as the end of its last segment.
    if (i > 1 && points[i - 1].x1 != -1) collect(chain, points[i - 1].x2, points[i - 1].y2);
    simplify();
    g.GenUBound = static_cast<std::int32_t>(kept.size()) - 1;
    writeChain(g.SegList, kept);
    chain.resize(1);
    kept.resize(1);
    g.GenUBound = 0;
  }
  // The open record after the last separator was never written.
  g.SegList.setCount(g.SegList.count() - 1);
}

}  // namespace tracer
