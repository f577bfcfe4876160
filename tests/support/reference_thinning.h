/*
 * Thins a picture by removing ink cells round after round, then paints the cells that are left
 * black on white and lists them. Each round runs four sweeps, and each sweep removes only cells
 * whose neighbour on its side (above, below, left or right) is background. A sweep that removes
 * nothing in a round is never run again. The flag run_ carries from one visit call to the next
 * within a sweep, so it limits how many cells a sweep can remove along a stretch of ink.
 */
#pragma once

// A plain, cell-by-cell thinning to check the program's against: every sweep
// visits every cell, canremove looks at its window cell by cell, and the grid
// is a fresh array of 16-bit cells for each run.

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

#include "platform/pictures/picture.h"

namespace testsupport {

struct ReferenceThinning {
  std::vector<QPoint> points;  // in output order
  QImage image;                // the picture after the output pass
  int rounds = 0;              // rounds of four sweeps run; 0 when too narrow
};

class ReferenceThinner {
 public:
  explicit ReferenceThinner(const platform::Picture& picture)
      : W_(picture.width()), H_(picture.height()), grid_(static_cast<std::size_t>(W_ + 1) * (H_ + 1), 0) {
    // A pixel whose value has a zero low byte counts as ink (1); every other pixel, and the
    // padding row and column, is 0.
    for (int x = 0; x < W_; ++x)
      for (int y = 0; y < H_; ++y) cell(x, y) = picture.pixel(x, y) % 256 == 0 ? 1 : 0;
    result_.image = picture.image().copy();
  }

  ReferenceThinning run() {
    // A picture under 10 wide comes back as its unchanged copy, with no points and rounds 0.
    if (W_ < 10) return result_;
    bool active[4] = {true, true, true, true};
    for (int iteration = 1; iteration <= 100; ++iteration) {
      result_.rounds = iteration;
      bool removed[4] = {false, false, false, false};
      run_ = true;
      if (active[0])
        for (int x = 1; x <= W_ - 1; ++x)
          for (int y = 1; y <= H_ - 1; ++y) visit(x, y, x, y - 1, removed[0]);
      run_ = true;
      if (active[1])
        for (int x = 1; x <= W_ - 1; ++x)
          for (int y = H_ - 1; y >= 1; --y) visit(x, y, x, y + 1, removed[1]);
      run_ = true;
      if (active[2])
        for (int y = 1; y <= H_ - 1; ++y)
          for (int x = 1; x <= W_ - 1; ++x) visit(x, y, x - 1, y, removed[2]);
      run_ = true;
      if (active[3])
        for (int y = 1; y <= H_ - 1; ++y)
          for (int x = W_ - 1; x >= 1; --x) visit(x, y, x + 1, y, removed[3]);
      bool any = false;
      for (int s = 0; s < 4; ++s) {
        // A direction that removed nothing in this round stays off in every later round.
        active[s] = active[s] && removed[s];
        any = any || active[s];
      }
      if (!any) break;
    }
    // Column by column, top to bottom: this is the order of the points.
    for (int x = 0; x < W_; ++x)
      for (int y = 0; y < H_; ++y) {
        if (x < result_.image.width() && y < result_.image.height())
          result_.image.setPixel(x, y, cell(x, y) == 1 ? 0xFF000000u : 0xFFFFFFFFu);
        if (cell(x, y) == 1) result_.points.emplace_back(x, y);
      }
    return result_;
  }

 private:
  // Cells outside the picture (the row H and the column W) stay 0.
  std::int16_t& cell(int x, int y) { return grid_[static_cast<std::size_t>(x) * (H_ + 1) + y]; }
  std::int16_t at(int x, int y) {
    if (x < 0 || y < 0 || x > W_ || y > H_) return 0;
    return cell(x, y);
  }

  // Sweeps start at 1, so row 0 and column 0 are never removed.
  void visit(int x, int y, int nx, int ny, bool& removed) {
    // run_ is not reset when a sweep moves to its next line. After a removal, cells are passed
    // over until a 0 cell turns removal back on.
    if (run_) {
      if (cell(x, y) == 1 && at(nx, ny) == 0 && canremove(x, y) == 1) {
        cell(x, y) = 0;
        run_ = false;
        removed = true;
      }
    } else if (cell(x, y) == 0) {
      run_ = true;
    }
  }

  std::int16_t canremove(int x, int y) {
    std::int16_t window[3][3];
    for (int a = 0; a <= 2; ++a)
      for (int b = 0; b <= 2; ++b) window[a][b] = at(x + a - 1, y + b - 1);
    window[1][1] = 0;
    // Every ink neighbour must touch another ink neighbour inside the window. For the middle of a
    // three-cell line, the two neighbours lie two apart, so the result is 0 and the cell stays. A
    // window with no ink gives 1.
    for (int a = 0; a <= 2; ++a)
      for (int b = 0; b <= 2; ++b) {
        if (window[a][b] != 1) continue;
        bool touches = false;
        for (int c = a - 1; c <= a + 1; ++c)
          for (int d = b - 1; d <= b + 1; ++d)
            if (c >= 0 && c <= 2 && d >= 0 && d <= 2 && (c != a || d != b) && window[c][d] == 1) touches = true;
        if (!touches) return 0;
      }
    return 1;
  }

  int W_;
  int H_;
  std::vector<std::int16_t> grid_;
  bool run_ = true;
  ReferenceThinning result_;
};

inline ReferenceThinning referenceThin(const platform::Picture& picture) { return ReferenceThinner(picture).run(); }

}  // namespace testsupport
