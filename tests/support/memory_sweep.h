#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace testsupport {

// The headrooms of a sweep and what happened at each.
using SweepOutcomes = std::map<std::size_t, int>;

// Sweeps a call over memory limits: outcomeAt(headroom) runs it under that
// limit (in a child, see resultUnderMemoryLimit) and says how it ended.
// Failures hide in windows of a few KiB, where one allocation has just fit
// and the next does not: the sweep tries every `fine` bytes up to `nearNothing`,
// where the first small allocations fail, then every `coarse` bytes up to
// `most` or the first headroom whose outcome is `done`, and every `fine`
// bytes around each place where two neighbouring outcomes differ: from
// `below` under it to `above` over it. That place is found from the lower
// side by steps that double, then by halving, so that few calls fall where
// they have room enough to succeed, which takes them longest. `fine` divides
// `nearNothing` and `coarse`.
struct HeadroomSweep {
  std::size_t fine = std::size_t{4} << 10;
  std::size_t nearNothing = std::size_t{1} << 20;
  std::size_t coarse = std::size_t{1} << 20;
  std::size_t most;
  std::size_t below = std::size_t{256} << 10;
  std::size_t above = std::size_t{128} << 10;
  int done;
};

inline SweepOutcomes sweepHeadrooms(const HeadroomSweep& sweep, const std::function<int(std::size_t)>& outcomeAt) {
  SweepOutcomes outcomes;
  const auto at = [&](std::size_t headroom) {
    const auto known = outcomes.find(headroom);
    return known != outcomes.end() ? known->second : outcomes[headroom] = outcomeAt(headroom);
  };
  for (std::size_t headroom = 0; headroom < sweep.nearNothing; headroom += sweep.fine) at(headroom);
  std::vector<std::size_t> steps;
  for (std::size_t headroom = sweep.nearNothing; headroom <= sweep.most; headroom += sweep.coarse) {
    steps.push_back(headroom);
    if (at(headroom) == sweep.done) break;
  }
  for (std::size_t i = 1; i < steps.size(); ++i) {
    std::size_t low = steps[i - 1], high = steps[i];
    if (at(low) == at(high)) continue;
    for (std::size_t step = sweep.fine; low + step < high; step *= 2) {
      if (at(low + step) != at(low)) {
        high = low + step;
        break;
      }
      low += step;
    }
    while (high - low > sweep.fine) {
      const std::size_t middle = low + (high - low) / 2 / sweep.fine * sweep.fine;
      (at(middle) == at(low) ? low : high) = middle;
    }
    const std::size_t from = high > sweep.below ? high - sweep.below : 0;
    for (std::size_t headroom = from; headroom <= high + sweep.above; headroom += sweep.fine) at(headroom);
  }
  return outcomes;
}

}  // namespace testsupport
