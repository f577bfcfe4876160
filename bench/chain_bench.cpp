// The main window's chain on the sample drawing and on generated drawings:
// each step on its own, the whole chain from "Apply" to its last state, and
// the export of the result, with the yields to the event loop as the user
// has them (offscreen).
//
// With --picture=PATH the chain also runs on that picture file
// ("picture/..."): each step, the whole chain, the "LineScale" step with the
// travel ordering, and the ordering alone. With --shown as well, the window
// is shown (run it under a display with QT_QPA_PLATFORM=xcb). Each of these
// runs one iteration per repetition, so that --benchmark_repetitions=N gives
// N single runs, and their "min" is the best of them.
//
// BM_Solid... run the chain on an all-black picture of 3000 x 3000 pixels:
// the thinning leaves a dense field of centerline points, which "Center
// detect" links into long zigzag chains for "LineScale" to simplify and
// order. Each of its steps reports the process's peak memory while it ran
// (peak_MB); run them alone (--benchmark_filter=Solid) so that the windows of
// the other benchmarks do not count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "support/drawings.h"
#include "support/pictures.h"
#include "tracer/form1.h"
#include "tracer/travel_order.h"

namespace {

using tracer::Form1;

enum Step { kScale, kBlur, kSharpen, kCenterLine, kCenterDetect, kLineScale };

struct Window {
  tracer::Globals globals;
  Form1 form{globals};
};

// The windows made for the benchmarks, closed before the application ends.
struct Windows {
  std::map<std::pair<int, int>, std::unique_ptr<Window>> bySize;
  std::unique_ptr<Window> withPicture;
  std::unique_ptr<Window> solid;
};

Windows& windows() {
  static Windows made;
  return made;
}

// A window holding a drawing of the given size, made once; 0 x 0 stands for
// the built-in sample drawing.
Form1& windowWith(int width, int height) {
  auto& window = windows().bySize[{width, height}];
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

double smallest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// One iteration per repetition: --benchmark_repetitions=N gives N single
// runs, their median and their best ("min").
void singleRuns(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", smallest);
}

void runUpTo(Form1& form, Step step) {
  for (int before = kScale; before < step; ++before) run(form, static_cast<Step>(before));
}

void BM_Step(benchmark::State& state) {
  const auto step = static_cast<Step>(state.range(0));
  Form1& form = windowWith(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) {
    state.PauseTiming();
    runUpTo(form, step);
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

// ---------------------------------------------------------------- a solid area

constexpr int kSolidSide = 3000;

// The window holding the all-black picture, made once.
Form1& solidWindow() {
  std::unique_ptr<Window>& window = windows().solid;
  if (!window) {
    window = std::make_unique<Window>();
    window->form.IPCH->setPicture(testsupport::plainPicture(kSolidSide, kSolidSide, platform::kBlack));
    window->form.fitPreview();
    window->form.Check1->setChecked(false);
  }
  return window->form;
}

// The peak of the process's resident memory starts again from what it holds
// now (Linux).
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak of the process's resident memory since the last reset, in MB.
double peakMemoryMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // given in kB
  return 0;
}

void BM_SolidStep(benchmark::State& state, Step step) {
  Form1& form = solidWindow();
  for (auto _ : state) {
    state.PauseTiming();
    runUpTo(form, step);
    resetPeakMemory();
    state.ResumeTiming();
    run(form, step);
  }
  state.counters["peak_MB"] = peakMemoryMB();
  if (step == kCenterLine) state.counters["centerline_points"] = form.globals().PointList.count();
  if (step == kLineScale) state.counters["segments"] = form.globals().SegList.count();
}

void BM_SolidChain(benchmark::State& state) {
  Form1& form = solidWindow();
  form.Check1->setChecked(true);
  for (auto _ : state) {
    state.PauseTiming();
    resetPeakMemory();
    state.ResumeTiming();
    form.Command8_Click();
  }
  form.Check1->setChecked(false);
  state.counters["peak_MB"] = peakMemoryMB();
  state.counters["segments"] = form.globals().SegList.count();
}

BENCHMARK_CAPTURE(BM_SolidStep, center_line, kCenterLine)->Apply(singleRuns);
BENCHMARK_CAPTURE(BM_SolidStep, center_detect, kCenterDetect)->Apply(singleRuns);
BENCHMARK_CAPTURE(BM_SolidStep, line_scale, kLineScale)->Apply(singleRuns);
BENCHMARK(BM_SolidChain)->Apply(singleRuns);

// ---------------------------------------------------------------- a picture file

struct PictureOptions {
  QString path;
  bool shown = false;
};

PictureOptions& pictureOptions() {
  static PictureOptions options;
  return options;
}

// The window holding the picture file, made once, the chain's settings as
// the window starts with them ("Continue" aside).
Form1& pictureWindow() {
  std::unique_ptr<Window>& window = windows().withPicture;
  if (!window) {
    window = std::make_unique<Window>();
    Form1& form = window->form;
    form.IPCH->setPicture(platform::Picture::load(pictureOptions().path));
    form.fitPreview();
    form.Check1->setChecked(false);
    if (pictureOptions().shown) {
      form.show();
      for (int turn = 0; turn < 50; ++turn) QApplication::processEvents();
    }
  }
  return window->form;
}

// The black pixels of a picture: the ink the thinning takes.
double inkPixels(const platform::Picture& picture) {
  double ink = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ink += picture.pixel(x, y) == platform::kBlack;
  return ink;
}

void BM_PictureStep(benchmark::State& state, Step step) {
  Form1& form = pictureWindow();
  for (auto _ : state) {
    state.PauseTiming();
    runUpTo(form, step);
    state.ResumeTiming();
    run(form, step);
  }
  if (step == kCenterLine) state.counters["centerline_points"] = form.globals().PointList.count();
  if (step == kSharpen) state.counters["ink"] = inkPixels(form.IPC3->Picture());
  if (step == kLineScale) state.counters["segments"] = form.globals().SegList.count();
}

void BM_PictureChain(benchmark::State& state) {
  Form1& form = pictureWindow();
  form.Check1->setChecked(true);
  for (auto _ : state) form.Command8_Click();
  form.Check1->setChecked(false);
  state.counters["segments"] = form.globals().SegList.count();
}

// "LineScale" with "QuickLogic" off: cutting, simplification, travel ordering
// and drawing.
void BM_PictureLineScaleOrdered(benchmark::State& state) {
  Form1& form = pictureWindow();
  form.Check3->setChecked(false);
  for (auto _ : state) {
    state.PauseTiming();
    runUpTo(form, kLineScale);
    state.ResumeTiming();
    form.Command15_Click();
  }
  form.Check3->setChecked(true);
  state.counters["segments"] = form.globals().SegList.count();
}

// The travel ordering alone, of the segments "LineScale" leaves unordered.
void BM_PictureOrdering(benchmark::State& state) {
  Form1& form = pictureWindow();
  runUpTo(form, kLineScale);
  run(form, kLineScale);
  const tracer::SegRecList segments = form.globals().SegList;
  for (auto _ : state) {
    state.PauseTiming();
    tracer::SegRecList ordered = segments, candidates;
    state.ResumeTiming();
    tracer::orderForTravel(ordered, candidates);
    benchmark::DoNotOptimize(ordered.count());
  }
  state.counters["segments"] = segments.count();
}

void registerPictureBenchmarks() {
  const char* const stepNames[] = {"scale", "blur", "sharpen", "center_line", "center_detect", "line_scale"};
  for (int step = kScale; step <= kLineScale; ++step)
    singleRuns(benchmark::RegisterBenchmark((std::string("picture/step/") + stepNames[step]).c_str(), BM_PictureStep,
                                            static_cast<Step>(step)));
  singleRuns(benchmark::RegisterBenchmark("picture/chain", BM_PictureChain));
  singleRuns(benchmark::RegisterBenchmark("picture/line_scale_ordered", BM_PictureLineScaleOrdered));
  singleRuns(benchmark::RegisterBenchmark("picture/ordering", BM_PictureOrdering));
}

// Takes out the options of this program, leaving those of the benchmark
// library.
void takePictureOptions(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--picture=", 10) == 0)
      pictureOptions().path = QString::fromLocal8Bit(argv[i] + 10);
    else if (std::strcmp(argv[i], "--shown") == 0)
      pictureOptions().shown = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  takePictureOptions(argc, argv);
  QApplication app(argc, argv);
  // The 4000-pixel drawing is beyond the smoothing and the black-and-white
  // step, which say so in a message box; nobody is there to close it.
  platform::setMessageBoxHandler([](const QString&) {});
  if (!pictureOptions().path.isEmpty()) registerPictureBenchmarks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  windows() = {};
  return 0;
}
