#include "cut_chains.h"

#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/loop/event_loop.h"

namespace tracer {

void collectPixel(std::vector<PolyPoint>& chain, float x, float y) {
  try {
    chain.push_back({platform::toInt32(x), platform::toInt32(y)});
  } catch (const platform::RuntimeError&) {
  }
}

void appendSegments(SegRecList& segList, const std::vector<PolyPoint>& kept) {
  std::int32_t n = segList.count();
  const auto k = static_cast<std::int32_t>(kept.size()) - 1;
  for (std::int32_t j = 2; j <= k; ++j) {
    SegRec& segment = segList[++n];
    segment.x1 = static_cast<float>(kept[j - 1].x);
    segment.y1 = static_cast<float>(kept[j - 1].y);
    segment.x2 = static_cast<float>(kept[j].x);
    segment.y2 = static_cast<float>(kept[j].y);
  }
  segList.setCount(n);
}

void appendChain(SegRecList& segList, const std::vector<PolyPoint>& kept) {
  appendSegments(segList, kept);
  const std::int32_t n = segList.count() + 1;
  SegRec& separator = segList[n];
  separator.x1 = separator.y1 = separator.x2 = separator.y2 = -1;
  segList.setCount(n);
}

namespace {

// The index of the first separator from `from` on, or count + 1 for none.
std::int32_t nextSeparator(const SegRecList& points, std::int32_t from, std::int32_t count,
                           platform::PacedYield& pace) {
  std::int32_t i = from;
  for (; i <= count && points[i].x1 != -1; ++i) pace.tick();
  return i;
}

}  // namespace

void cutChains(Globals& g, const std::function<void()>& simplify, const std::function<void(double)>& showProgress) {
  const SegRecList& points = g.PointList;
  std::vector<PolyPoint>& chain = g.Polys[0].Pts;
  g.GenUBound = 0;
  g.SegList.setCount(0);
  chain.resize(1);
  g.Polys[1].Pts.resize(1);

  const std::int32_t count = points.count();
  std::int32_t i = 1;
  platform::PacedYield pace([&] {
    if (showProgress) showProgress(static_cast<double>(i - 1) / count);
  });
  std::int32_t chainEnd = 0;  // the separator after the chain being collected
  for (; i <= count; ++i) {
    pace.tick();
    const SegRec& record = points[i];
    if (record.x1 != -1) {
      if (i > chainEnd) {
        // Room for the whole chain and its last pixel at once: a chain of
        // millions of pixels is not copied as it grows.
        chainEnd = nextSeparator(points, i, count, pace);
        chain.reserve(chain.size() + static_cast<std::size_t>(chainEnd - i) + 1);
      }
      collectPixel(chain, record.x1, record.y1);
      continue;
    }
    // A chain's last pixel is stored only as the end of its last segment.
    if (i > 1 && points[i - 1].x1 != -1) collectPixel(chain, points[i - 1].x2, points[i - 1].y2);
    appendSimplifiedChain(g, simplify);
  }
  // The chains' memory is not kept for the rest of the run.
  chain.shrink_to_fit();
  g.Polys[1].Pts.shrink_to_fit();
}

void appendSimplifiedChain(Globals& g, const std::function<void()>& simplify) {
  simplify();
  std::vector<PolyPoint>& kept = g.Polys[1].Pts;
  g.GenUBound = static_cast<std::int32_t>(kept.size()) - 1;
  appendChain(g.SegList, kept);
  g.Polys[0].Pts.resize(1);
  kept.resize(1);
  g.GenUBound = 0;
}

}  // namespace tracer
