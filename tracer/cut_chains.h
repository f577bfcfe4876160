#pragma once

#include <functional>

#include "tracer/globals.h"

namespace tracer {

// Cuts the chained list in g.PointList into its chains, has `simplify` turn
// each one from g.Polys[0] into g.Polys[1] (the main window's simplifier
// driver, see simplifyCollectedChain) and writes its kept vertices V1..Vk into
// g.SegList as the segment records V1->V2, ..., Vk-1->Vk closed by a
// separator; a chain with fewer than two kept vertices leaves a lone
// separator. Pixels after the last separator belong to no closed chain and
// give nothing. g.SegList ends at its last separator (count 0 when there is
// none); g.PointList is not changed.
void cutChains(Globals& g, const std::function<void()>& simplify);

}  // namespace tracer
