#include "chaining.h"

#include <algorithm>
#include <cstdint>

#include "platform/loop/event_loop.h"
#include "tracer/free_point_index.h"

namespace tracer {

namespace {

bool hasZeroCoordinate(const SegRec& point) { return point.x1 == 0 || point.y1 == 0; }

void writeSeparator(SegRec& record) { record.x1 = record.y1 = record.x2 = record.y2 = -1; }

}  // namespace

bool isneighbour(float x1, float y1, float x2, float y2) {
  if (x1 == 0 || x2 == 0 || y1 == 0 || y2 == 0) return false;
  if (x1 == -1) return false;
  // The point's own position is ruled out before the diagonals.
  constexpr int kFirstDiagonal = 4;
  const double ax = x1, ay = y1, bx = x2, by = y2;
  for (int k = 0; k < 8; ++k) {
    if (k == kFirstDiagonal && bx == ax && by == ay) return false;
    if (bx == ax + kNeighbourOffsets[k].dx && by == ay + kNeighbourOffsets[k].dy) return true;
  }
  return false;
}

void chainPoints(SegRecList& points, SegRecList& work, platform::ProgressBar& bar) {
  const std::int32_t count = points.count();
  platform::PacedYield pace;
  bar.setValue(0);
  for (std::int32_t i = 1; i <= count; ++i) {
    SegRec& point = points[i];
    point.x2 = point.x1;
    point.y2 = point.y1;
    pace.tick();
  }
  FreePointIndex freePoints(points, count, pace);

  // Puts a point's pixel as the start of a work record and consumes the
  // point; the point itself is marked consumed at the end.
  auto take = [&](std::int32_t record, const FoundPoint& point) {
    work[record].x1 = point.x;
    work[record].y1 = point.y;
    freePoints.consume(point);
  };
  auto startAt = [&](std::int32_t i) { return freePoints.point(i, points[i].x1, points[i].y1); };

  // The work list's count names the open record, whose start is the end of
  // the chain being grown. Point 1 starts the first chain whatever it holds.
  work.setCount(1);
  FoundPoint end = startAt(1);
  take(1, end);
  if (count != 0) bar.setMax(static_cast<float>(count));
  std::int32_t nextStart = 1;  // no free chain start lies below it
  for (;; pace.tick()) {
    const std::int32_t n = work.count();
    const FoundPoint next = freePoints.lowestFreeNeighbour(end);
    if (next.index != 0) {
      work[n].x2 = next.x;
      work[n].y2 = next.y;
      work.setCount(n + 1);
      take(n + 1, next);
      end = next;
      bar.setValue(static_cast<float>(n + 1));
      continue;
    }
    if (count < n) break;
    // The separator goes over the open record: the chain's last pixel stays
    // as the end of the record before. After a separator the chain was a
    // single pixel and leaves nothing.
    const SegRec& before = work[n - 1];
    if (before.x1 != -1 && before.y1 != -1) {
      writeSeparator(work[n]);
      work.setCount(n + 1);
    }
    while (nextStart <= count && (freePoints.isConsumed(nextStart) || hasZeroCoordinate(points[nextStart]))) {
      ++nextStart;
      pace.tick();
    }
    if (nextStart > count) break;
    end = startAt(nextStart);
    take(work.count(), end);
  }

  // The open record is never part of the result: the lists end at the last
  // separator. A consumed point beyond them keeps the mark of consumption,
  // its pixel set to (0, 0).
  const std::int32_t last = work.count() - 1;
  for (std::int32_t i = 1; i <= last; ++i) {
    points[i] = work[i];
    pace.tick();
  }
  for (std::int32_t i = last + 1; i <= std::max(count, 1); ++i) {
    if (freePoints.isConsumed(i)) points[i].x1 = points[i].y1 = 0;
    pace.tick();
  }
  points.setCount(last);
  work.setCount(last);
  bar.setValue(0);
}

}  // namespace tracer
