// Times the picture control's whole-picture operations on a 1500 x 1500 line
// drawing, each with its yields to the event loop (argument 1) and with the
// yields suppressed (argument 0). "per_pixel" is the time per pixel of the
// drawing. BM_Circle1_, BM_PSetS_widest_pen and BM_Line_widest_pen time
// single drawing members with extreme sizes, BM_Line_thousand many lines.
// BM_Yield is the cost of one yield, as the routines yield after every row,
// column or drawn segment.
//
//   QT_QPA_PLATFORM=offscreen build/bench/image_ops_bench

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <optional>

#include "imaging/imgproc.h"
#include "platform/drawing/disc.h"
#include "platform/drawing/line_band.h"
#include "platform/drawing/stretch.h"
#include "platform/loop/event_loop.h"
#include "platform/pictures/picture.h"

namespace {

constexpr int kSide = 1500;
constexpr double kPixels = static_cast<double>(kSide) * kSide;

// Black strokes of several widths on white, drawn smooth so that the edges
// hold greys, as a scan does.
platform::Picture lineDrawing() {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 40; ++i) {
    painter.setPen(QPen(Qt::black, 1 + i % 9));
    painter.drawLine(20 + 35 * i, 30, kSide - 30 - 20 * i, kSide - 40);
    painter.drawEllipse(QPointF(750, 750), 30.0 + 17 * i, 20.0 + 15 * i);
  }
  QPainterPath curve(QPointF(0, 1200));
  for (int x = 0; x < kSide; x += 100) curve.quadTo(x + 50, (x / 100) % 2 ? 900 : 1400, x + 100, 1200);
  painter.setPen(QPen(Qt::black, 5));
  painter.drawPath(curve);
  painter.end();
  return platform::Picture::fromImage(image);
}

const platform::Picture& plainPicture700() {
  static const platform::Picture picture = [] {
    QImage image(700, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    return platform::Picture::fromImage(image);
  }();
  return picture;
}

const platform::Picture& drawing() {
  static const platform::Picture picture = lineDrawing();
  return picture;
}

// A shown control, so that the yields have a window to serve.
imaging::ImgProc& control() {
  static imaging::ImgProc* instance = [] {
    auto* c = new imaging::ImgProc;
    c->setExtent(6000, 6000);
    c->show();
    return c;
  }();
  return *instance;
}

template <class Operation>
void runOperation(benchmark::State& state, Operation&& operation) {
  const bool yields = state.range(0) != 0;
  std::optional<platform::YieldSuppressor> noYields;
  if (!yields) noYields.emplace();
  imaging::ImgProc& c = control();
  for (auto _ : state) {
    state.PauseTiming();
    c.setPicture(drawing());
    state.ResumeTiming();
    operation(c);
  }
  state.counters["per_pixel"] =
      benchmark::Counter(kPixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_scalesign_x2(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.scalesign(2); });
}

void BM_scalesign_x0_5(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.scalesign(0.5); });
}

void BM_filtersmooth(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filtersmooth(); });
}

void BM_colnorm3(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.colnorm3(128); });
}

// A colour the drawing lacks costs the full scan.
void BM_iscolorpresent_absent(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { benchmark::DoNotOptimize(c.iscolorpresent(true, 1, 2, 3)); });
}

void BM_filtercust3(benchmark::State& state) {
  const platform::Array<std::int16_t> kernel = imaging::ImgProc::filtcreatecust3({-1, -1, -1, -1, 9, -1, -1, -1, -1});
  runOperation(state, [&](imaging::ImgProc& c) { c.filtercust3(kernel, 1); });
}

void BM_filtercust5(benchmark::State& state) {
  std::array<std::int16_t, 25> weights;
  weights.fill(1);
  const platform::Array<std::int16_t> kernel = imaging::ImgProc::filtcreatecust5(weights);
  runOperation(state, [&](imaging::ImgProc& c) { c.filtercust5(kernel); });
}

void BM_filtermedian(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filtermedian(); });
}

void BM_filtermedianKC(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filtermedianKC(); });
}

void BM_filterdiffuse(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filterdiffuse(); });
}

void BM_filteremboss(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filteremboss(); });
}

void BM_filterpixelize(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filterpixelize(2, 2); });
}

void BM_filtersharpen(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filtersharpen(); });
}

void BM_filtersolarize(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { c.filtersolarize(); });
}

void BM_nofpixel(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { benchmark::DoNotOptimize(c.nofpixel(0, 0, 0)); });
}

// Counted again from the control's cache of the picture.
void BM_nofpixel_useold(benchmark::State& state) {
  control().setPicture(drawing());
  control().nofpixel(0, 0, 0);
  runOperation(state, [](imaging::ImgProc& c) { benchmark::DoNotOptimize(c.nofpixel(0, 0, 0, true)); });
}

// In twips the scan reaches 15 times as far as the drawing each way: 224 of
// every 225 points lie outside the picture.
void BM_nofpixel_twips(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) {
    c.setScaleMode(platform::kScaleTwips);
    benchmark::DoNotOptimize(c.nofpixel(0, 0, 0));
    c.setScaleMode(platform::kScalePixels);
  });
}

void BM_nofpixelinrange(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { benchmark::DoNotOptimize(c.nofpixelinrange(0, 0, 0, 128, 128, 128)); });
}

void BM_nopixall(benchmark::State& state) {
  runOperation(state, [](imaging::ImgProc& c) { benchmark::DoNotOptimize(c.nopixall()); });
}

// One circle drawn on the drawing: a small one, one as large as the picture,
// and huge ones centred far outside it, which cost only the picture's rows;
// then one point of the widest pen.
void BM_Circle1_(benchmark::State& state) {
  const struct {
    float x, y, radius;
  } circles[] = {{750, 750, 10}, {750, 750, 700}, {10, -1e16f, 1e16f}, {-1e30f, -1e30f, 1e30f}};
  const auto& circle = circles[state.range(0)];
  imaging::ImgProc& c = control();
  c.setPicture(drawing());
  for (auto _ : state) c.Circle1_(circle.x, circle.y, circle.radius);
}

void BM_PSetS_widest_pen(benchmark::State& state) {
  imaging::ImgProc& c = control();
  c.setPicture(drawing());
  c.setDrawWidth(32767);
  for (auto _ : state) c.PSetS_(750, 750, 0);
  c.setDrawWidth(1);
}

// A line of the widest pen across a 700 x 700 picture, from its edges and
// from ever farther outside (the last case beyond 128-bit pixels): the pen
// covers the whole picture each time, so each should cost about as much as
// painting the picture once, as BM_PaintPicture_700 does.
void BM_Line_widest_pen(benchmark::State& state) {
  const float reach[] = {0, 5000, 20000, 1e9f, 1e30f};
  const float outside = reach[state.range(0)];
  imaging::ImgProc& c = control();
  c.setPicture(plainPicture700());
  c.setDrawWidth(32767);
  for (auto _ : state) c.Line(0, -outside, 350, 700 + outside, 350, 0);
  c.setDrawWidth(1);
}

// A thousand lines across the drawing, of a pen one pixel wide (as the
// program draws its results) and three pixels wide.
void BM_Line_thousand(benchmark::State& state) {
  imaging::ImgProc& c = control();
  c.setPicture(drawing());
  c.setDrawWidth(static_cast<std::int16_t>(state.range(0)));
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) {
      const auto at = [i](int factor) { return static_cast<float>(i * factor % kSide); };
      c.Line(0, at(7919), at(104729), at(31), at(17), 0);
    }
  c.setDrawWidth(1);
}

// The geometry alone of a line one pixel wide across a 700 x 700 picture:
// one within the picture (case 0), then lines through its centre along
// (4, 3) whose ends lie 1e10, 1e18, 1e30 and 1e300 pixels away. Each costs
// the picture's rows that it crosses, in the integers its reach needs.
void BM_LineBand_far(benchmark::State& state) {
  const double reach[] = {0, 1e10, 1e18, 1e30, 1e300};
  const double k = std::floor(reach[state.range(0)] / 4);
  const double x0 = k == 0 ? 0 : 350 - 4 * k, y0 = k == 0 ? 100 : 350 - 3 * k;
  const double x1 = k == 0 ? 699 : 350 + 4 * k, y1 = k == 0 ? 600 : 350 + 3 * k;
  for (auto _ : state) benchmark::DoNotOptimize(platform::LineBand(x0, y0, x1, y1, 1, 700, 700).lastRow());
}

// The geometry alone of stretching 350 pixels over a 700-pixel box: onto
// the box (case 0), then from 1e10, 1e18, 1e30 and 1e300 pixels before the
// box to as far beyond it. Each costs the box's pixels.
void BM_stretchIndexes_far(benchmark::State& state) {
  const double reach[] = {0, 1e10, 1e18, 1e30, 1e300};
  const double r = reach[state.range(0)];
  const platform::StretchAxis axis{-r, 700 + r, 0, std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(platform::stretchIndexes(axis, 700, 350).source.data());
}

// The geometry alone of a disc's rows on a 700 x 700 picture: a disc within
// it (case 0), then discs whose radii reach 1e10, 1e30, 1e90 and 1e300
// pixels, centred as far left of the picture's middle row, so that every
// row of the picture takes a root of the radius's size. Each costs the
// picture's rows.
void BM_Disc_far(benchmark::State& state) {
  const double reach[] = {0, 1e10, 1e30, 1e90, 1e300};
  const double r = reach[state.range(0)];
  const platform::Disc disc(r == 0 ? 350 : -r, 350, r == 0 ? 300 : r, 700);
  for (auto _ : state)
    for (int y = 0; y < 700; ++y) benchmark::DoNotOptimize(disc.innerRow(y));
}

// The thousand lines of BM_Line_thousand, one pixel wide, dash-dot.
void BM_Line_thousand_dashed(benchmark::State& state) {
  imaging::ImgProc& c = control();
  c.setPicture(drawing());
  c.setDrawStyle(platform::kDrawDashDot);
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) {
      const auto at = [i](int factor) { return static_cast<float>(i * factor % kSide); };
      c.Line(0, at(7919), at(104729), at(31), at(17), 0);
    }
  c.setDrawStyle(platform::kDrawSolid);
}

// A 350 x 350 picture stretched over the whole 700 x 700 picture.
void BM_PaintPicture_700(benchmark::State& state) {
  imaging::ImgProc& c = control();
  c.setPicture(plainPicture700());
  QImage half(350, 350, QImage::Format_RGB32);
  half.fill(Qt::black);
  const platform::Picture black = platform::Picture::fromImage(half);
  for (auto _ : state) c.PaintPicture(black, 0, 0, 700, 700);
}

}  // namespace

BENCHMARK(BM_Circle1_)->ArgName("circle")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PSetS_widest_pen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Line_widest_pen)->ArgName("case")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Line_thousand)->ArgName("pen")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Line_thousand_dashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPicture_700)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineBand_far)->ArgName("reach")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Disc_far)->ArgName("reach")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_stretchIndexes_far)->ArgName("reach")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scalesign_x2)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scalesign_x0_5)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtersmooth)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_colnorm3)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iscolorpresent_absent)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtercust3)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtercust5)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtermedian)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtermedianKC)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filterdiffuse)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filteremboss)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filterpixelize)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtersharpen)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtersolarize)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_nofpixel)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_nofpixel_useold)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_nofpixel_twips)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_nofpixelinrange)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_nopixall)->ArgName("yields")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Yield(benchmark::State& state) {
  for (auto _ : state) platform::doEvents();
}
BENCHMARK(BM_Yield);
