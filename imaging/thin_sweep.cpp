#include "thin_sweep.h"

#include <array>
#include <bit>

#include "platform/loop/event_loop.h"

namespace imaging {

namespace {

// The 3 x 3 window around a pixel as 9 bits: bit 3a + b is the cell at
// column offset a - 1 and row offset b - 1; bit 4 is the pixel itself.
constexpr int kCentre = 4;

// Whether a pixel whose window (centre already cleared) is `window` may go:
// every ink cell of the window must still touch another ink cell of it.
constexpr bool removableWindow(unsigned window) {
  auto ink = [window](int a, int b) { return a >= 0 && a <= 2 && b >= 0 && b <= 2 && ((window >> (3 * a + b)) & 1u); };
  for (int a = 0; a <= 2; ++a)
    for (int b = 0; b <= 2; ++b) {
      if (!ink(a, b)) continue;
      bool touches = false;
      for (int da = -1; da <= 1; ++da)
        for (int db = -1; db <= 1; ++db)
          if ((da != 0 || db != 0) && ink(a + da, b + db)) touches = true;
      if (!touches) return false;
    }
  return true;
}

constexpr std::array<bool, 512> kRemovable = [] {
  std::array<bool, 512> table{};
  for (unsigned window = 0; window < 512; ++window) table[window] = removableWindow(window & ~(1u << kCentre));
  return table;
}();

// The window mirrored about its diagonal, rows for columns.
constexpr unsigned transposed(unsigned window) {
  unsigned mirrored = 0;
  for (int a = 0; a <= 2; ++a)
    for (int b = 0; b <= 2; ++b)
      if ((window >> (3 * a + b)) & 1u) mirrored |= 1u << (3 * b + a);
  return mirrored;
}

// The sweeps along rows read the window from the row-wise bits, that is
// transposed; the rule does not depend on it.
constexpr bool sameWhenTransposed() {
  for (unsigned window = 0; window < 512; ++window)
    if (kRemovable[window] != kRemovable[transposed(window)]) return false;
  return true;
}
static_assert(sameWhenTransposed());

using Word = std::uint64_t;
constexpr Word kAllBits = ~Word{0};

// Positions p - 1, p and p + 1 of a line as bits 0 to 2; position p + 1 may
// be the one beyond the picture.
unsigned threeBits(const Word* words, int p) {
  const int first = p - 1;
  const int k = first >> 6, shift = first & 63;
  Word bits = words[k] >> shift;
  if (shift > 61) bits |= words[k + 1] << (64 - shift);
  return static_cast<unsigned>(bits & 7u);
}

// Whether the ink cell at position p of line i may go (1 <= i < lines,
// 1 <= p < length): its window, line by line, looked up in the rule.
bool removable(const BitLines& lines, int i, int p) {
  const unsigned window =
      threeBits(lines.line(i - 1), p) | threeBits(lines.line(i), p) << 3 | threeBits(lines.line(i + 1), p) << 6;
  return kRemovable[window];
}

// The lowest position in [from, end) whose bit is set in marks(k), the k-th
// word of some per-word mask of a line; `end` when there is none.
template <class Marks>
int firstMarked(int from, int end, Marks marks) {
  for (int k = from >> 6; k << 6 < end; ++k) {
    Word bits = marks(k);
    if (k == from >> 6) bits &= kAllBits << (from & 63);
    if (bits) {
      const int p = (k << 6) + std::countr_zero(bits);
      return p < end ? p : end;
    }
  }
  return end;
}

// The highest position in (floor, from] whose bit is set in marks(k);
// `floor` when there is none.
template <class Marks>
int lastMarked(int from, int floor, Marks marks) {
  for (int k = from >> 6; k >= 0 && (k << 6) + 63 > floor; --k) {
    Word bits = marks(k);
    if (k == from >> 6) bits &= kAllBits >> (63 - (from & 63));
    if (bits) {
      const int p = (k << 6) + 63 - std::countl_zero(bits);
      return p > floor ? p : floor;
    }
  }
  return floor;
}

// The walk of one sweep along its lines. The run state decides what matters:
// while it is set, only an ink cell whose neighbour on the peeled side is
// background can change anything, so the walk jumps to the next such cell;
// once a pixel has gone, nothing happens until the next background cell, so
// the walk jumps there. The run state carries on from one line to the next.
class SweepWalk {
 public:
  SweepWalk(ThinGrid& grid, Side side, SweepMemory& memory)
      : grid_(grid),
        memory_(memory),
        alongColumns_(side == Side::Top || side == Side::Bottom),
        backward_(side == Side::Bottom || side == Side::Right),
        lineCount_(alongColumns_ ? grid.width() : grid.height()),
        length_(alongColumns_ ? grid.height() : grid.width()),
        lastWalk_(memory.lastWalk[static_cast<int>(side)]),
        changed_(alongColumns_ ? memory.columnChanged : memory.rowChanged),
        crossChanged_(alongColumns_ ? memory.rowChanged : memory.columnChanged) {}

  bool run() {
    for (int i = 1; i < lineCount_; ++i) {
      SweepMemory::LineWalk& last = lastWalk_[static_cast<std::size_t>(i)];
      if (sameAsLastWalk(i, last)) {
        runState_ = last.runAfter;
      } else {
        last = {++memory_.walks, runState_, false};
        walkAt_ = last.at;
        const Word* words = lines().line(i);
        if (backward_)
          walkBackward(i, words);
        else
          walkForward(i, words);
        last.runAfter = runState_;
      }
      platform::doEvents();
    }
    return removed_;
  }

 private:
  // Whether the walk of line i would find what its last walk found: neither
  // the line nor its neighbours changed since, and the run state is the same.
  bool sameAsLastWalk(int i, const SweepMemory::LineWalk& last) const {
    const auto line = static_cast<std::size_t>(i);
    return last.at != 0 && last.runBefore == runState_ && changed_[line - 1] < last.at && changed_[line] < last.at &&
           changed_[line + 1] < last.at;
  }

  const BitLines& lines() const { return alongColumns_ ? grid_.columns() : grid_.rows(); }

  // Positions 1..length - 1 ascending; the neighbour is the one before.
  void walkForward(int i, const Word* words) {
    auto inkAfterBackground = [words](int k) {
      const Word before = (words[k] << 1) | (k > 0 ? words[k - 1] >> 63 : 0);
      return words[k] & ~before;
    };
    auto background = [words](int k) { return ~words[k]; };
    for (int p = 1; p < length_; ++p) {
      p = runState_ ? firstMarked(p, length_, inkAfterBackground) : firstMarked(p, length_, background);
      if (p == length_) return;
      visit(i, p);
    }
  }

  // Positions length - 1..1 descending; the neighbour is the one after.
  void walkBackward(int i, const Word* words) {
    auto inkBeforeBackground = [words](int k) {
      const Word after = (words[k] >> 1) | (words[k + 1] << 63);
      return words[k] & ~after;
    };
    auto background = [words](int k) { return ~words[k]; };
    for (int p = length_ - 1; p > 0; --p) {
      p = runState_ ? lastMarked(p, 0, inkBeforeBackground) : lastMarked(p, 0, background);
      if (p == 0) return;
      visit(i, p);
    }
  }

  // Position p of line i, reached as an ink cell after background with the
  // run state set, or as a background cell with it cleared.
  void visit(int i, int p) {
    if (!runState_) {
      runState_ = true;
      return;
    }
    if (removable(lines(), i, p)) {
      const int x = alongColumns_ ? i : p;
      const int y = alongColumns_ ? p : i;
      grid_.clearInk(x, y);
      changed_[static_cast<std::size_t>(i)] = walkAt_;
      crossChanged_[static_cast<std::size_t>(p)] = walkAt_;
      runState_ = false;
      removed_ = true;
    }
  }

  ThinGrid& grid_;
  SweepMemory& memory_;
  const bool alongColumns_;
  const bool backward_;
  const int lineCount_;
  const int length_;
  std::vector<SweepMemory::LineWalk>& lastWalk_;
  std::vector<std::uint32_t>& changed_;
  std::vector<std::uint32_t>& crossChanged_;
  std::uint32_t walkAt_ = 0;  // the number of the walk under way
  bool runState_ = true;
  bool removed_ = false;
};

}  // namespace

SweepMemory::SweepMemory(const ThinGrid& grid)
    // Lines 0 to the one beyond the picture, in both directions.
    : columnChanged(static_cast<std::size_t>(grid.width()) + 1, 0),
      rowChanged(static_cast<std::size_t>(grid.height()) + 1, 0) {
  for (int side = 0; side < 4; ++side) {
    const bool alongColumns = side == static_cast<int>(Side::Top) || side == static_cast<int>(Side::Bottom);
    lastWalk[side].resize(static_cast<std::size_t>(alongColumns ? grid.width() : grid.height()) + 1);
  }
}

std::int16_t canremove(const ThinGrid& grid, std::int32_t x, std::int32_t y) {
  return removable(grid.columns(), x, y) ? 1 : 0;
}

bool sweep(ThinGrid& grid, Side side, SweepMemory& memory) { return SweepWalk(grid, side, memory).run(); }

}  // namespace imaging
