// The cost of one yield to the event loop, as the step routines yield after
// every row, column or drawn segment, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/event_loop.h"

namespace {

void BM_Yield(benchmark::State& state) {
  for (auto _ : state) platform::doEvents();
}
BENCHMARK(BM_Yield);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
