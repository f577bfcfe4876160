#include "rank_filters.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "filter_engine.h"
#include "filter_results.h"

namespace imaging {

namespace {

using Plane = PixelSnapshot::Plane;
using Window = std::int16_t[9];

// The exchange passes: for s = 0..8 and, within it, t = s..7, positions t
// and t + 1 are exchanged when the first holds more. Each pass starts at s,
// so the window is not always fully ordered (position 0 takes part in the
// first pass only). Only position 4 is wanted: the exchanges that cannot
// reach it are left out, found by walking the list backwards from it.
struct ExchangeList {
  std::array<int, 36> positions{};  // t of each exchange, in order
  std::size_t count = 0;
};

constexpr ExchangeList exchangesReachingTheMiddle() {
  ExchangeList all;
  for (int s = 0; s <= 8; ++s)
    for (int t = s; t <= 7; ++t) all.positions[all.count++] = t;
  bool reaches[9] = {};
  reaches[4] = true;
  bool kept[36] = {};
  for (std::size_t k = all.count; k-- > 0;) {
    const int t = all.positions[k];
    kept[k] = reaches[t] || reaches[t + 1];
    if (kept[k]) reaches[t] = reaches[t + 1] = true;
  }
  ExchangeList list;
  for (std::size_t k = 0; k < all.count; ++k)
    if (kept[k]) list.positions[list.count++] = all.positions[k];
  return list;
}

constexpr ExchangeList kExchanges = exchangesReachingTheMiddle();

// Exchanging a greater value with the next one leaves the smaller of the two
// first, so min and max do it without a branch.
inline void exchangeIfGreater(std::int16_t& a, std::int16_t& b) {
  const std::int16_t low = a < b ? a : b;
  const std::int16_t high = a > b ? a : b;
  a = low;
  b = high;
}

template <std::size_t... I>
inline std::int16_t middleAfterExchanges(Window& window, std::index_sequence<I...>) {
  (exchangeIfGreater(window[kExchanges.positions[I]], window[kExchanges.positions[I] + 1]), ...);
  return window[4];
}

// The value that the exchange passes leave at position 4.
inline std::int16_t middleAfterExchanges(Window& window) {
  return middleAfterExchanges(window, std::make_index_sequence<kExchanges.count>());
}

// Window position k lies (k / 3 - 1) rows and (k % 3 - 1) columns away.
inline std::int16_t atWindowPosition(const Plane& plane, int y, int x, int k) {
  return plane[y + k / 3 - 1][x + k % 3 - 1];
}

// The channel value of each snapshot cell (-1..255) shifted by the bias,
// by cell + 1: v = cell + bias, a 16-bit sum (see channelValue).
std::array<std::uint16_t, 257> shiftedValues(std::int16_t bias, bool takeabs) {
  std::array<std::uint16_t, 257> values{};
  for (int cell = -1; cell <= 255; ++cell) values[cell + 1] = channelValue(cell + bias, takeabs);
  return values;
}

// The middle value of each window of one channel, for columns first..last.
void channelMiddles(const Plane& plane, int y, int first, int last, std::int16_t* middles) {
  for (int x = first; x <= last; ++x) {
    Window window;
    for (int k = 0; k < 9; ++k) window[k] = atWindowPosition(plane, y, x, k);
    middles[x] = middleAfterExchanges(window);
  }
}

// One value per column of the snapshot.
using ColumnValues = std::vector<std::int16_t>;

// For columns first..last, the window position of the neighbour whose colour
// sum ends in the middle. Each entry is ranked by (sum + 3) * 16 + position:
// sums lie in -3..765, so the entries order as their sums do, and equal sums
// keep their order as they would anyway, since exchanges happen only on a
// strictly greater sum and every entry starts in order of position.
void middlePositions(const PixelSnapshot& snap, int y, int first, int last, std::array<ColumnValues, 3>& ranks,
                     std::int16_t* positions) {
  // (sum + 3) * 16 of the three rows, each worked out once.
  for (int dy = -1; dy <= 1; ++dy) {
    std::int16_t* rank = ranks[dy + 1].data();
    const std::int16_t *red = snap.cells[0][y + dy], *green = snap.cells[1][y + dy], *blue = snap.cells[2][y + dy];
    for (int x = first - 1; x <= last + 1; ++x)
      rank[x] = static_cast<std::int16_t>((red[x] + green[x] + blue[x] + 3) * 16);
  }
  for (int x = first; x <= last; ++x) {
    Window window;
    for (int k = 0; k < 9; ++k) window[k] = static_cast<std::int16_t>(ranks[k / 3][x + k % 3 - 1] + k);
    positions[x] = static_cast<std::int16_t>(middleAfterExchanges(window) & 15);
  }
}

// The pass over the grabbed picture's inner pixels: choose(y, first, last,
// chosen) puts each channel's chosen cells for columns first..last into
// chosen[channel], and the pixels take them, shifted by the bias.
template <class Choose>
void sweepRanks(const SnapshotPass& pass, platform::PictureBox& pic, std::int16_t bias, bool takeabs, Choose&& choose) {
  const std::array<std::uint16_t, 257> values = shiftedValues(bias, takeabs);
  std::array<ColumnValues, 3> chosen;
  chosen.fill(ColumnValues(PixelSnapshot::kSide));
  sweepInnerRectangle(
      pass, pic, 1,
      [&](int y, int first, int last, std::uint32_t* line) {
        choose(y, first, last, chosen);
        composeRow(values.data() + 1, chosen[0].data(), chosen[1].data(), chosen[2].data(), first, last, line);
      },
      [](int) {});
}

}  // namespace

void applymedian(platform::PictureBox& pic, std::int16_t filterbias, bool takeabs) {
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  sweepRanks(pass, pic, filterbias, takeabs, [&](int y, int first, int last, std::array<ColumnValues, 3>& middles) {
    for (int channel = 0; channel < 3; ++channel)
      channelMiddles(snap.cells[channel], y, first, last, middles[channel].data());
  });
}

void applymediankc(platform::PictureBox& pic, std::int16_t filterbias, bool takeabs) {
  ColumnValues positions(PixelSnapshot::kSide);
  std::array<ColumnValues, 3> ranks;
  ranks.fill(ColumnValues(PixelSnapshot::kSide));
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  sweepRanks(pass, pic, filterbias, takeabs, [&](int y, int first, int last, std::array<ColumnValues, 3>& chosen) {
    middlePositions(snap, y, first, last, ranks, positions.data());
    for (int x = first; x <= last; ++x) {
      const int q = positions[x];
      for (int channel = 0; channel < 3; ++channel) chosen[channel][x] = atWindowPosition(snap.cells[channel], y, x, q);
    }
  });
}

}  // namespace imaging
