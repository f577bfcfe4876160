#pragma once

#include <QString>

namespace tracer {

// The file part of a path: the text after its last "/" or "\" (the whole
// path when it has neither, empty when it ends in one).
QString fileNameOf(const QString& path);

}  // namespace tracer
