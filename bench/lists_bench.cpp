// Speed of the list steps between the thinning and the DXF file: chaining the
// centerline pixels, ordering the segments for travel (each against the plain
// scan it replaces, at the sizes where that finishes), simplifying long
// chains and exporting.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/widgets/progress_bar.h"
#include "tracer/chaining.h"
#include "tracer/generalize.h"
#include "tracer/globals.h"
#include "tracer/plain_scans.h"
#include "tracer/save_dxf.h"
#include "tracer/travel_order.h"

namespace {

using tracer::SegRecList;

using Pixel = std::pair<int, int>;

// The pixels of one smooth, wandering 8-connected curve.
std::vector<Pixel> curvePixels(std::mt19937& random, int side, int length) {
  std::uniform_real_distribution<double> place(0, side), heading(0, 2 * M_PI), bend(-0.15, 0.15);
  double x = place(random), y = place(random), angle = heading(random);
  std::vector<Pixel> pixels;
  int px = static_cast<int>(x), py = static_cast<int>(y);
  for (int step = 0; step < length; ++step) {
    angle += bend(random);
    x += std::cos(angle);
    y += std::sin(angle);
    if (x < 1 || y < 1 || x >= side || y >= side) {
      angle += M_PI;
      x = std::clamp(x, 1.0, side - 1.0);
      y = std::clamp(y, 1.0, side - 1.0);
    }
    // Steps of at most one pixel in each direction keep the curve 8-connected.
    const int nx = static_cast<int>(x), ny = static_cast<int>(y);
    while (px != nx || py != ny) {
      px += (nx > px) - (nx < px);
      py += (ny > py) - (ny < py);
      pixels.emplace_back(px, py);
    }
  }
  return pixels;
}

// About `count` centerline pixels from long curves at the density of a line
// drawing, listed as the thinning lists them: column by column, top to bottom.
SegRecList centerlinePoints(int count) {
  std::mt19937 random(static_cast<unsigned>(count));
  const int side = static_cast<int>(std::sqrt(count / 0.04));
  std::set<Pixel> pixels;
  while (static_cast<int>(pixels.size()) < count)
    for (const Pixel& p : curvePixels(random, side, 2000)) pixels.insert(p);
  SegRecList list;
  std::int32_t n = 0;
  for (const auto& [x, y] : pixels) {
    if (n == count) break;
    list[++n] = {static_cast<float>(x), static_cast<float>(y), 0, 0, 0};
  }
  list.setCount(n);
  return list;
}

// About `count` segments as the vector step leaves them: simplified chains,
// each a polyline of whole-pixel vertices a few pixels apart, closed by a
// separator.
SegRecList simplifiedSegments(int count) {
  std::mt19937 random(static_cast<unsigned>(count));
  const int side = static_cast<int>(std::sqrt(count * 40.0));
  std::uniform_real_distribution<double> place(0, side), heading(0, 2 * M_PI), bend(-0.6, 0.6), reach(3, 14);
  std::uniform_int_distribution<int> chainLength(2, 40);
  SegRecList list;
  std::int32_t n = 0;
  while (n < count) {
    double x = place(random), y = place(random), angle = heading(random);
    float px = std::round(static_cast<float>(x)), py = std::round(static_cast<float>(y));
    for (int s = chainLength(random); s > 0 && n < count; --s) {
      angle += bend(random);
      x = std::clamp(x + reach(random) * std::cos(angle), 1.0, side - 1.0);
      y = std::clamp(y + reach(random) * std::sin(angle), 1.0, side - 1.0);
      const float nx = std::round(static_cast<float>(x)), ny = std::round(static_cast<float>(y));
      list[++n] = {px, py, nx, ny, 0};
      px = nx;
      py = ny;
    }
    list[++n] = {-1, -1, -1, -1, 0};
  }
  list.setCount(n);
  return list;
}

// The pixels of one long curve as a polyline for the simplifier.
std::vector<tracer::pointxyz> longChain(int length) {
  std::mt19937 random(static_cast<unsigned>(length));
  std::vector<tracer::pointxyz> vertices;
  for (const auto& [x, y] : curvePixels(random, 4000, length)) {
    if (static_cast<int>(vertices.size()) == length) break;
    vertices.push_back({static_cast<double>(x), static_cast<double>(y), (x + y) / 2.0});
  }
  return vertices;
}

template <void (*Chain)(SegRecList&, SegRecList&, platform::ProgressBar&)>
void chaining(benchmark::State& state) {
  const SegRecList input = centerlinePoints(static_cast<int>(state.range(0)));
  // Kept from run to run, as the main window keeps its lists.
  SegRecList points, work;
  for (auto _ : state) {
    state.PauseTiming();
    points = input;
    platform::ProgressBar bar;
    state.ResumeTiming();
    Chain(points, work, bar);
    benchmark::DoNotOptimize(work.count());
  }
  state.counters["points"] = input.count();
}

template <void (*Order)(SegRecList&, SegRecList&)>
void ordering(benchmark::State& state) {
  const SegRecList input = simplifiedSegments(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    SegRecList segments = input, candidates;
    state.ResumeTiming();
    Order(segments, candidates);
    benchmark::DoNotOptimize(segments.count());
  }
  state.counters["records"] = input.count();
}

void BM_ChainingIndexed(benchmark::State& state) { chaining<tracer::chainPoints>(state); }
void BM_ChainingPlainScan(benchmark::State& state) { chaining<testsupport::plainChainPoints>(state); }
void orderIndexed(SegRecList& segments, SegRecList& candidates) { tracer::orderForTravel(segments, candidates); }

void BM_OrderingIndexed(benchmark::State& state) { ordering<orderIndexed>(state); }
void BM_OrderingPlainScan(benchmark::State& state) { ordering<testsupport::plainOrderForTravel>(state); }

void BM_SimplifyLongChain(benchmark::State& state) {
  const std::vector<tracer::pointxyz> chain = longChain(static_cast<int>(state.range(0)));
  tracer::clsGeneralize simplifier;
  for (auto _ : state) {
    simplifier.LetPolyline(chain);
    benchmark::DoNotOptimize(simplifier.Generalize(1.0));
  }
  state.counters["vertices"] = static_cast<double>(chain.size());
}

void BM_ExportDxf(benchmark::State& state) {
  const SegRecList segments = simplifiedSegments(static_cast<int>(state.range(0)));
  const QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("drawing.dxf"));
  const auto neverStop = [] { return false; };
  for (auto _ : state) {
    QString error;
    if (!tracer::writedxf(segments, path, neverStop, error)) state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["records"] = segments.count();
}

BENCHMARK(BM_ChainingIndexed)->Arg(10'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainingPlainScan)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderingIndexed)->Arg(10'000)->Arg(50'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderingPlainScan)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyLongChain)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDxf)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
