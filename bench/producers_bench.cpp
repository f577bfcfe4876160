// Times the picture producers on a 1000 x 1000 white drawing with 20,000
// black pixels, each with its yields to the event loop (argument 1) and with
// the yields suppressed (argument 0). "per_black_pixel" is the time per
// black pixel of the drawing.
//
//   QT_QPA_PLATFORM=offscreen build/bench/producers_bench

#include <benchmark/benchmark.h>

#include <QImage>
#include <optional>
#include <random>

#include "imaging/imgproc.h"
#include "platform/loop/event_loop.h"
#include "platform/pictures/picture.h"

namespace {

constexpr int kSide = 1000;
constexpr int kBlackPixels = 20000;

// Black pixels scattered over white, the same on every run.
platform::Picture scatteredInk() {
  QImage image(kSide, kSide, platform::kPixelFormat);
  image.fill(Qt::white);
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> position(0, kSide - 1);
  for (int placed = 0; placed < kBlackPixels;) {
    const int x = position(random), y = position(random);
    if (image.pixelColor(x, y) == Qt::black) continue;
    image.setPixelColor(x, y, Qt::black);
    ++placed;
  }
  return platform::Picture::fromImage(image);
}

// A shown control holding the drawing, so that the yields have a window to
// serve.
imaging::ImgProc& control() {
  static imaging::ImgProc* instance = [] {
    auto* c = new imaging::ImgProc;
    c->setExtent(6000, 6000);
    c->setPicture(scatteredInk());
    c->show();
    return c;
  }();
  return *instance;
}

template <class Producer>
void runProducer(benchmark::State& state, Producer&& produce) {
  std::optional<platform::YieldSuppressor> noYields;
  if (state.range(0) == 0) noYields.emplace();
  imaging::ImgProc& c = control();
  for (auto _ : state) benchmark::DoNotOptimize(produce(c));
  state.counters["per_black_pixel"] =
      benchmark::Counter(kBlackPixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_givethicken(benchmark::State& state) {
  runProducer(state, [](imaging::ImgProc& c) { return c.givethicken(); });
}

void BM_givecheckpattern(benchmark::State& state) {
  runProducer(state, [](imaging::ImgProc& c) { return c.givecheckpattern(); });
}

void BM_givesegments(benchmark::State& state) {
  runProducer(state, [](imaging::ImgProc& c) { return c.givesegments(); });
}

void BM_copypart(benchmark::State& state) {
  runProducer(state, [](imaging::ImgProc& c) { return c.copypart(0, 0, kSide, kSide); });
}

}  // namespace

BENCHMARK(BM_givethicken)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_givecheckpattern)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_givesegments)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copypart)->ArgName("yields")->Arg(0)->Unit(benchmark::kMillisecond);
