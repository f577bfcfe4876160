// The geometry of figures that reach far beyond a picture, worked out while
// the heap has next to nothing to spare: each figure either comes out
// exactly as it does with memory to spare or fails with std::bad_alloc,
// which a member call turns into error 7. The arithmetic itself never needs
// memory; the lists that lines and stretches keep are the only allocations.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <new>

#include "platform/drawing/disc.h"
#include "platform/drawing/line_band.h"
#include "platform/drawing/stretch.h"
#include "support/memory_limit.h"

namespace {

constexpr int kSide = 600;

// A figure's pixels on a kSide x kSide picture as numbers, in room that is
// had before the heap runs out: spans of rows, or a stretch's indexes.
using Figure = std::array<int, 4 * kSide + 1>;

void lineBand(double x0, double y0, double x1, double y1, int penWidth, Figure& figure) {
  const platform::LineBand band(x0, y0, x1, y1, penWidth, kSide, kSide);
  for (int y = band.empty() ? kSide : band.firstRow(); y <= band.lastRow(); ++y) {
    figure[2 * y] = band.row(y).first;
    figure[2 * y + 1] = band.row(y).last;
  }
}

void stretch(const platform::StretchAxis& axis, int pictureLength, Figure& figure) {
  const platform::StretchIndexes indexes = platform::stretchIndexes(axis, kSide, pictureLength);
  figure[0] = indexes.first;
  for (std::size_t i = 0; i < indexes.source.size(); ++i) figure[i + 1] = indexes.source[i];
}

void disc(double centreX, double centreY, double radius, Figure& figure) {
  const platform::Disc disc(centreX, centreY, radius, kSide);
  for (int y = disc.firstRow(kSide); y <= disc.lastRow(kSide); ++y) {
    const platform::Span row = disc.row(y), inner = disc.innerRow(y);
    figure[4 * y] = row.first;
    figure[4 * y + 1] = row.last;
    figure[4 * y + 2] = inner.first;
    figure[4 * y + 3] = inner.last;
  }
}

struct FarFigure {
  const char* name;
  std::function<void(Figure&)> make;
};

const FarFigure kFarFigures[] = {
    {"line -1e30, -1e30 - 1e30, 1e30", [](Figure& f) { lineBand(-1e30, -1e30, 1e30, 1e30, 1, f); }},
    {"line -1e19, -1e19 - 1e19, 1e19 of pen 9", [](Figure& f) { lineBand(-1e19, -1e19, 1e19, 1e19, 9, f); }},
    {"line -1e300, 3 - 1e300, 597 of pen 3", [](Figure& f) { lineBand(-1e300, 3, 1e300, 597, 3, f); }},
    {"stretch from -1e20 over 3e20",
     [](Figure& f) {
       stretch({-1e20, 2e20, 0, std::nullopt}, 1990, f);
     }},
    {"stretch of 2e300 source pixels",
     [](Figure& f) {
       stretch({0, std::nullopt, -1e300, 2e300}, 600, f);
     }},
    {"disc -1e30, 300, 1e30", [](Figure& f) { disc(-1e30, 300, 1e30, f); }},
    {"disc 1e20, 1e20, 1.4142136e20", [](Figure& f) { disc(1e20, 1e20, 1.4142136e20, f); }},
};

enum Outcome : int { kAsWithMemory = 0, kOutOfMemory = 1, kOtherwise = 2 };

const char* meaningOf(int outcome) {
  switch (outcome) {
    case kAsWithMemory:
      return "as with memory to spare";
    case kOutOfMemory:
      return "out of memory";
    case kOtherwise:
      return "made otherwise than with memory to spare";
    default:
      return testsupport::howChildEnded(outcome);
  }
}

// The figure made in a forked child whose heap can give one block of
// `spare` bytes and nothing more.
int outcomeWithSpareBytes(const FarFigure& far, const Figure& withMemory, std::size_t spare) {
  return testsupport::resultInChild([&] {
    Figure figure;
    figure.fill(-2);
    const testsupport::StarvedHeap starved({.spareBlock = spare});
    if (!starved.applied()) return 127;
    try {
      far.make(figure);
    } catch (const std::bad_alloc&) {
      return static_cast<int>(kOutOfMemory);
    }
    return static_cast<int>(figure == withMemory ? kAsWithMemory : kOtherwise);
  });
}

// The outcomes with every spare block from none to 8 KiB, in steps of 64
// bytes, and of 16 bytes between two steps that ended differently: the
// lists need up to 4.8 KiB, so that some blocks hold them with little or
// nothing left for the arithmetic.
std::map<std::size_t, int> sweptOutcomes(const FarFigure& far, const Figure& withMemory) {
  std::map<std::size_t, int> outcomes;
  auto at = [&](std::size_t spare) {
    if (!outcomes.count(spare)) outcomes[spare] = outcomeWithSpareBytes(far, withMemory, spare);
    return outcomes[spare];
  };
  for (std::size_t spare = 0; spare <= 8192; spare += 64) at(spare);
  for (std::size_t spare = 0; spare < 8192; spare += 64)
    if (at(spare) != at(spare + 64))
      for (std::size_t finer = spare + 16; finer < spare + 64; finer += 16) at(finer);
  return outcomes;
}

TEST(FarGeometryMemoryTest, AFarFigureComesOutExactlyOrRunsOutOfMemoryButNeverAborts) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  for (const FarFigure& far : kFarFigures) {
    Figure withMemory;
    withMemory.fill(-2);
    far.make(withMemory);
    for (const auto& [spare, outcome] : sweptOutcomes(far, withMemory))
      EXPECT_TRUE(outcome == kAsWithMemory || outcome == kOutOfMemory)
          << far.name << " with " << spare << " bytes to spare: " << meaningOf(outcome);
  }
}

}  // namespace
