#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform::com {

// A resource of a server library, read from the library's file without
// loading it (as a host's toolbox or a file browser reads it): found by
// type and number in the file's resource section (resource_directory.h).
// Nothing when the file holds no such resource. Raises FileNotFound for a
// file that cannot be opened and InvalidFileFormat for one that is not a
// 64-bit little-endian ELF file or whose sections are damaged.
std::optional<QByteArray> readLibraryResource(const QString& path, const QString& type, std::uint32_t id);

}  // namespace platform::com
