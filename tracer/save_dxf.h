#pragma once

#include <QString>
#include <functional>

#include "tracer/globals.h"

namespace tracer {

// Writes the records 1 to the count of segList as an ASCII DXF drawing of
// release 12 to fileName: a fixed header, fixed tables, four anonymous
// dimension blocks and four fixed DIMENSION entities, then one LINE per record
// on the layer "Quenvar_CNC", y negated so that the picture stands upright,
// z 0. Every record is written as it is, separators included. Lines end in
// CR LF; numbers always use "." whatever the locale. The file is opened
// before anything is formatted, and the text is formatted and written a slice
// at a time, never held whole; a plain file is replaced only once all of it
// is written. The writing yields to the event loop as it goes, since a long
// list takes seconds. A device or a pipe is written to directly; while it
// waits for its reader the writing yields too, and it ends there once
// `stopWaiting` says so, as when the reader goes away.
// Returns false, with the reason in error, when it cannot be written.
bool writedxf(const SegRecList& segList, const QString& fileName, const std::function<bool()>& stopWaiting,
              QString& error);

}  // namespace tracer
