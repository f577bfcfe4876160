#include "simplify_chain.h"

#include <utility>
#include <vector>

#include "platform/core/numeric.h"
#include "platform/loop/event_loop.h"
#include "tracer/generalize.h"

namespace tracer {

namespace {

// Holds GenBusy for the time of one simplification, also when it raises.
class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag_;
};

// Which vertices of the chain (from index 1) the shared simplifier keeps.
std::vector<bool> keptVertices(Globals& g, const std::vector<PolyPoint>& chain, float twipsPerPixelX,
                               platform::PacedYield& pace) {
  std::vector<pointxyz> vertices;
  vertices.reserve(chain.size() - 1);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const PolyPoint& p = chain[i];
    vertices.push_back({static_cast<double>(p.x), static_cast<double>(p.y), platform::checkedAdd(p.x, p.y) / 2.0});
    pace.tick();
  }
  g.Generalizer->LetPolyline(std::move(vertices));
  const double tolerance = static_cast<double>(g.LineScale) / static_cast<double>(twipsPerPixelX);
  // With at least one vertex, Generalize always marks the vertices to keep.
  g.Generalizer->Generalize(tolerance, g.Gen3D);
  return g.Generalizer->GetResult();
}

}  // namespace

void simplifyCollectedChain(Globals& g, float twipsPerPixelX) {
  if (g.GenBusy) return;
  const BusyFlag busy(g.GenBusy);
  const std::vector<PolyPoint>& chain = g.Polys[0].Pts;
  if (chain.size() <= 1) return;

  std::vector<PolyPoint>& simplified = g.Polys[1].Pts;
  // A chain may be millions of pixels long: the work around the simplifier
  // yields as it goes, as the simplifier does.
  platform::PacedYield pace;
  std::vector<bool> kept;
  try {
    kept = keptVertices(g, chain, twipsPerPixelX, pace);
  } catch (...) {
    // The simplified chain starts as a copy of the chain and is compacted
    // once the simplifier has run: a failure leaves the copy.
    simplified = chain;
    throw;
  }
  // The kept vertices behind index 0 as the chain has it: built apart rather
  // than compacted in a copy of the whole chain, which may be millions long.
  simplified.assign(1, chain[0]);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    if (kept[i]) simplified.push_back(chain[i]);
    pace.tick();
  }
}

}  // namespace tracer
