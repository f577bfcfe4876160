// The main window's chain on the sample drawing and on generated drawings:
// each step on its own, the whole chain from "Apply" to its last state, and
// the export of the result, with the yields to the event loop as the user
// has them (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/message_box.h"
#include "support/drawings.h"
#include "tracer/form1.h"

namespace {

using tracer::Form1;

enum Step { kScale, kBlur, kSharpen, kCenterLine, kCenterDetect, kLineScale };

struct Window {
  tracer::Globals globals;
  Form1 form{globals};
};

// A window holding a drawing of the given size, made once; 0 x 0 stands for
// the built-in sample drawing.
Form1& windowWith(int width, int height) {
  static std::map<std::pair<int, int>, std::unique_ptr<Window>> made;
  auto& window = made[{width, height}];
  if (!window) {
    window = std::make_unique<Window>();
    if (width > 0) {
      const int shapes = static_cast<int>(0.064 * width * height / std::min(width, height));
      window->form.IPCH->setPicture(testsupport::lineDrawing(width, height, 11, 3, 11, shapes));
      window->form.fitPreview();
    }
    window->form.Check1->setChecked(false);
  }
  return window->form;
}

void run(Form1& form, Step step) {
  switch (step) {
    case kScale:
      form.Command8_Click();
      break;
    case kBlur:
      form.Command9_Click();
      break;
    case kSharpen:
      form.Command10_Click();
      break;
    case kCenterLine:
      form.Command13_Click();
      break;
    case kCenterDetect:
      form.Command14_Click();
      break;
    case kLineScale:
      form.Command15_Click();
      break;
  }
}

void BM_Step(benchmark::State& state) {
  const auto step = static_cast<Step>(state.range(0));
  Form1& form = windowWith(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) {
    state.PauseTiming();
    for (int before = kScale; before < step; ++before) run(form, static_cast<Step>(before));
    state.ResumeTiming();
    run(form, step);
  }
  state.counters["segments"] = form.globals().SegList.count();
}

void BM_WholeChain(benchmark::State& state) {
  Form1& form = windowWith(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  form.Check1->setChecked(true);
  for (auto _ : state) form.Command8_Click();
  form.Check1->setChecked(false);
  state.counters["segments"] = form.globals().SegList.count();
}

void BM_Export(benchmark::State& state) {
  Form1& form = windowWith(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int step = kScale; step <= kLineScale; ++step) run(form, static_cast<Step>(step));
  QTemporaryDir folder;
  form.CommonDialog1.setResponder(
      [&](platform::CommonDialog::Kind, const QString&) { return folder.filePath(QStringLiteral("result")); });
  for (auto _ : state) form.exportimage_Click();
  state.counters["segments"] = form.globals().SegList.count();
}

void stepsAndSizes(benchmark::internal::Benchmark* benchmark) {
  for (int step = kScale; step <= kLineScale; ++step)
    for (auto [width, height] : {std::pair{0, 0}, {1500, 1500}, {4000, 4000}}) benchmark->Args({step, width, height});
  benchmark->ArgNames({"step", "width", "height"})->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({0, 0})->Args({1500, 1500})->ArgNames({"width", "height"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Step)->Apply(stepsAndSizes);
BENCHMARK(BM_WholeChain)->Apply(sizes);
BENCHMARK(BM_Export)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The 4000-pixel drawing is beyond the smoothing and the black-and-white
  // step, which say so in a message box; nobody is there to close it.
  platform::setMessageBoxHandler([](const QString&) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
