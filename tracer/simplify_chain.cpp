#include "simplify_chain.h"

#include <vector>

#include "platform/numeric.h"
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

}  // namespace

void simplifyCollectedChain(Globals& g, float twipsPerPixelX) {
  if (g.GenBusy) return;
  const BusyFlag busy(g.GenBusy);
  const std::vector<PolyPoint>& chain = g.Polys[0].Pts;
  const auto n = static_cast<std::int32_t>(chain.size()) - 1;
  if (n <= 0) return;

  std::vector<PolyPoint>& simplified = g.Polys[1].Pts;
  simplified = chain;
  std::vector<pointxyz> vertices(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    const PolyPoint& p = chain[i];
    vertices[i - 1] = {static_cast<double>(p.x), static_cast<double>(p.y), platform::checkedAdd(p.x, p.y) / 2.0};
  }
  g.Generalizer->LetPolyline(vertices);
  const double tolerance = static_cast<double>(g.LineScale) / static_cast<double>(twipsPerPixelX);
  const std::int32_t result = g.Generalizer->Generalize(tolerance, g.Gen3D);
  const std::vector<bool> kept = g.Generalizer->GetResult();
  if (result == 0) return;

  std::size_t c = 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i)
    if (kept[i]) simplified[++c] = simplified[i];
  simplified.resize(c + 1);
}

}  // namespace tracer
