/*
 * Packs resources into the directory format described in the header and reads them back.
 * packResources sizes the whole table first, so that each entry can record the absolute offset of
 * its data. unpackResources walks the table with Reader, which raises InvalidFileFormat for any
 * read that would pass the end.
 */
#include "resource_directory.h"

#include <QtEndian>

#include "platform/core/error.h"

namespace platform::com {

namespace {

const QByteArray kMagic("TWRSRC1\0", 8);

[[noreturn]] void damaged(const QString& why) {
  raise(ErrorNumber::InvalidFileFormat, QStringLiteral("Damaged resource directory: %1").arg(why));
}

template <class T>
void append(QByteArray& bytes, T value) {
  char buffer[sizeof(T)];
  qToLittleEndian<T>(value, buffer);
  bytes.append(buffer, sizeof(T));
}

// Reads the directory front to back, refusing to step past its end.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  template <class T>
  T number() {
    const QByteArray bytes = take(sizeof(T));
    T value = 0;
    // Builds the value from the last byte down, which reads it little-endian; the bytes 01 02 00
    // 00 as a quint32 give 0x201, or 513.
    for (int i = sizeof(T) - 1; i >= 0; --i) value = static_cast<T>(value << 8 | static_cast<quint8>(bytes[i]));
    return value;
  }
  QByteArray take(qsizetype count) {
    // Compared against the room left, so position plus count is never computed.
    if (count < 0 || count > bytes_.size() - position_) damaged(QStringLiteral("it ends early"));
    const QByteArray part = bytes_.mid(position_, count);
    position_ += count;
    return part;
  }

 private:
  const QByteArray& bytes_;
  qsizetype position_ = 0;
};

}  // namespace

QByteArray packResources(const std::vector<Resource>& resources) {
  QByteArray head = kMagic;
  append<quint32>(head, static_cast<quint32>(resources.size()));
  qsizetype tableSize = 0;
  // Each entry takes 2 bytes of type length, the UTF-8 type, and 12 bytes for id, offset and size;
  // the type "typelib" gives 2 + 7 + 12 = 21 bytes.
  for (const Resource& r : resources) tableSize += 2 + r.type.toUtf8().size() + 12;
  QByteArray data;
  // The data follows the 8-byte mark, the 4-byte count and the whole table, so with one 21-byte
  // entry the first data starts at 12 + 21 = 33.
  const qsizetype dataStart = head.size() + tableSize;
  for (const Resource& r : resources) {
    const QByteArray type = r.type.toUtf8();
    append<quint16>(head, static_cast<quint16>(type.size()));
    head.append(type);
    append<quint32>(head, r.id);
    append<quint32>(head, static_cast<quint32>(dataStart + data.size()));
    append<quint32>(head, static_cast<quint32>(r.data.size()));
    data.append(r.data);
  }
  return head + data;
}

std::vector<Resource> unpackResources(const QByteArray& directory) {
  Reader reader(directory);
  if (reader.take(kMagic.size()) != kMagic) damaged(QStringLiteral("no directory mark"));
  const quint32 count = reader.number<quint32>();
  std::vector<Resource> resources;
  for (quint32 i = 0; i < count; ++i) {
    Resource resource;
    resource.type = QString::fromUtf8(reader.take(reader.number<quint16>()));
    resource.id = reader.number<quint32>();
    const quint32 offset = reader.number<quint32>();
    const quint32 size = reader.number<quint32>();
    // The offset is checked first, so directory.size() - offset cannot go below zero.
    if (offset > static_cast<quint64>(directory.size()) || size > directory.size() - offset)
      damaged(QStringLiteral("resource %1 %2 lies outside it").arg(resource.type).arg(resource.id));
    resource.data = directory.mid(offset, size);
    resources.push_back(std::move(resource));
  }
  return resources;
}

}  // namespace platform::com
