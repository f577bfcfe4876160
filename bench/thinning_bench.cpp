// The thinning on generated line drawings, with the yields to the event loop
// and without them, and the plain cell-by-cell version for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "imaging/thinning.h"
#include "platform/loop/event_loop.h"
#include "support/drawings.h"
#include "support/reference_thinning.h"

namespace {

// Strokes 3 to 11 pixels wide, as many shapes as cover about a tenth of the
// picture with ink, as a scanned line drawing does.
const platform::Picture& drawing(int width, int height) {
  static std::map<std::pair<int, int>, platform::Picture> made;
  auto [it, fresh] = made.try_emplace({width, height});
  if (fresh) {
    const int shapes = static_cast<int>(0.064 * width * height / std::min(width, height));
    it->second = testsupport::lineDrawing(width, height, 7, 3, 11, shapes);
  }
  return it->second;
}

void reportPerMegapixel(benchmark::State& state, int width, int height) {
  state.counters["per_MP"] =
      benchmark::Counter(width * static_cast<double>(height) / 1e6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void thinDrawing(benchmark::State& state, bool yielding) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const platform::Picture& picture = drawing(width, height);
  std::optional<platform::YieldSuppressor> noYields;
  if (!yielding) noYields.emplace();
  platform::PictureBox box;
  box.setAutoSize(true);
  platform::ProgressBar bar;
  const imaging::CenterlinePointSink countPoints = [](std::int32_t, std::int32_t) {};
  for (auto _ : state) {
    state.PauseTiming();
    box.setPicture(picture);
    box.pixelRows();  // the copy of the picture to work on, as the control makes it
    state.ResumeTiming();
    imaging::thinpicture(box, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height),
                         imaging::ThinningHost{bar, countPoints});
  }
  reportPerMegapixel(state, width, height);
}

void BM_Thinning(benchmark::State& state) { thinDrawing(state, true); }
void BM_ThinningWithoutYields(benchmark::State& state) { thinDrawing(state, false); }

void BM_PlainThinning(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const platform::Picture& picture = drawing(width, height);
  for (auto _ : state) benchmark::DoNotOptimize(testsupport::referenceThin(picture));
  reportPerMegapixel(state, width, height);
}

void drawingSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({700, 557})->Args({1500, 1500})->Args({4000, 4000})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Thinning)->Apply(drawingSizes);
BENCHMARK(BM_ThinningWithoutYields)->Apply(drawingSizes);
BENCHMARK(BM_PlainThinning)->Args({1500, 1500})->Unit(benchmark::kMillisecond);

}  // namespace
