#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The resources a server library carries in its file (type library,
// interface identities, toolbox bitmap, version block): blobs found by type
// and number. They are packed as a small directory of our own, all numbers
// little-endian:
//
//   "TWRSRC1\0", uint32 count,
//   count x { uint16 type length, type (UTF-8), uint32 id, uint32 offset, uint32 size },
//   the data (offsets from the directory's first byte).
namespace platform::com {

struct Resource {
  QString type;
  std::uint32_t id = 0;
  QByteArray data;
};

// The ELF section of a library file that holds the directory.
inline constexpr char kResourceSection[] = ".tw_resources";

QByteArray packResources(const std::vector<Resource>& resources);
// Raises InvalidFileFormat for bytes that are not such a directory.
std::vector<Resource> unpackResources(const QByteArray& directory);

}  // namespace platform::com
