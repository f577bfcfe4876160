/*
 * Takes the file part of a path, splitting at whichever of "/" or "\" comes last.
 */
#include "file_name.h"

#include <algorithm>

namespace tracer {

QString fileNameOf(const QString& path) {
  const qsizetype lastSeparator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  // With neither separator both searches give -1, so mid(0) returns the whole path.
  return path.mid(lastSeparator + 1);
}

}  // namespace tracer
