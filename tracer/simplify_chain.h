#pragma once

#include "tracer/globals.h"

namespace tracer {

// Simplifies the chain collected in Polys[0].Pts into Polys[1].Pts with the
// shared Generalizer: the kept vertices in their order along the chain, the
// first and the last always among them. The tolerance is LineScale twips in
// pixels of a screen of twipsPerPixelX. An empty chain leaves Polys[1] as it
// was; a call while one runs (GenBusy) does nothing.
void simplifyCollectedChain(Globals& g, float twipsPerPixelX);

}  // namespace tracer
