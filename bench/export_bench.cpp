// "Export DXF" of as long a list as "Center detect" leaves for a large
// picture, with the event loop running as in the window: the total time, the
// longest time the event loop goes without a turn (longest_gap_ms, from the
// start to the last turn), the time from the last turn to the end, which
// holds the file's final commit (last_stretch_ms), and the peak memory that
// the export takes beyond the records (peak_MB). Run it alone, e.g.
// build/bench/export_bench --benchmark_repetitions=3, so that no other
// benchmark's memory counts.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "tracer/globals.h"
#include "tracer/save_dxf.h"

namespace {

using Clock = std::chrono::steady_clock;

// Short segments over a 2000 x 2000 picture in whole pixels, with a separator
// after every 50, as the chain leaves them.
tracer::SegRecList longList(std::int32_t count) {
  tracer::SegRecList list;
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto x = static_cast<float>(i % 2000), y = static_cast<float>(i / 2000 % 2000);
    list[i] = i % 51 == 0 ? tracer::SegRec{-1, -1, -1, -1, 0} : tracer::SegRec{x, y, x + 1, y + 1, 0};
  }
  list.setCount(count);
  return list;
}

// A field of /proc/self/status in bytes, e.g. "VmRSS" or "VmHWM".
double statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  double kilobytes = 0;
  while (status >> name) {
    if (name == field + ":" && status >> kilobytes) return kilobytes * 1024;
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// The peak resident memory starts again from what the process holds now.
void resetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Notes every turn of the event loop: a timer of no interval runs at each.
class TurnWatch {
 public:
  TurnWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    timer_.start(0);
  }
  Clock::duration longestGap() const { return longest_; }
  Clock::time_point lastTurn() const { return last_; }

 private:
  void turn() {
    const Clock::time_point now = Clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }

  QTimer timer_;
  Clock::time_point last_ = Clock::now();
  Clock::duration longest_{};
};

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void BM_ExportDxfLongList(benchmark::State& state) {
  const tracer::SegRecList segments = longList(static_cast<std::int32_t>(state.range(0)));
  const QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("drawing.dxf"));
  const auto neverStop = [] { return false; };
  double longestGap = 0, lastStretch = 0, peak = 0;
  for (auto _ : state) {
    resetPeakMemory();
    const double before = statusBytes("VmRSS");
    QString error;
    const TurnWatch watch;
    if (!tracer::writedxf(segments, path, neverStop, error)) state.SkipWithError(error.toStdString().c_str());
    const Clock::time_point end = Clock::now();
    longestGap = std::max(longestGap, milliseconds(watch.longestGap()));
    lastStretch = std::max(lastStretch, milliseconds(end - watch.lastTurn()));
    peak = std::max(peak, statusBytes("VmHWM") - before);
  }
  state.counters["records"] = segments.count();
  state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
  state.counters["longest_gap_ms"] = longestGap;
  state.counters["last_stretch_ms"] = lastStretch;
  state.counters["peak_MB"] = peak / (1 << 20);
}

BENCHMARK(BM_ExportDxfLongList)->Arg(3'000'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
