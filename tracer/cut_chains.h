#pragma once

#include <functional>
#include <vector>

#include "tracer/globals.h"

namespace tracer {

// Cuts the chained list in g.PointList into its chains, has `simplify` turn
// each one from g.Polys[0] into g.Polys[1] (the main window's simplifier
// driver, see simplifyCollectedChain) and appends it to g.SegList with
// appendChain. Pixels after the last separator belong to no closed chain:
// they are left collected in g.Polys[0] and give nothing. g.SegList ends at
// its last separator (count 0 when there is none); g.PointList is not
// changed. Yields to the event loop every few milliseconds, showing before
// each yield the share of g.PointList cut so far (0 to 1) with showProgress.
void cutChains(Globals& g, const std::function<void()>& simplify, const std::function<void(double)>& showProgress = {});

// Has `simplify` turn the chain collected in g.Polys[0] into g.Polys[1],
// appends that with appendChain to g.SegList and empties both polylines
// again, to their index 0.
void appendSimplifiedChain(Globals& g, const std::function<void()>& simplify);

// Appends the pixel at (x, y), rounded half to even. A point outside the
// 32-bit range is no pixel and is left out.
void collectPixel(std::vector<PolyPoint>& chain, float x, float y);

// Appends the kept vertices V1..Vk (from index 1) behind the list's last
// record as the segment records V1->V2, ..., Vk-1->Vk; the count ends at the
// last of them.
void appendSegments(SegRecList& segList, const std::vector<PolyPoint>& kept);

// appendSegments, then a separator, at which the count ends: a chain with
// fewer than two kept vertices leaves a lone separator.
void appendChain(SegRecList& segList, const std::vector<PolyPoint>& kept);

}  // namespace tracer
