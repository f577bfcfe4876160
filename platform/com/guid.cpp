/*
 * Formats a GUID as upper-case braced text and lays out its 16 bytes with each field written
 * little-endian, whatever the byte order of the machine.
 */
#include "guid.h"

#include <QtEndian>

namespace platform::com {

QString guidText(const QUuid& guid) { return guid.toString(QUuid::WithBraces).toUpper(); }

QByteArray guidBytes(const QUuid& guid) {
  QByteArray bytes(16, '\0');
  qToLittleEndian<quint32>(guid.data1, bytes.data());
  qToLittleEndian<quint16>(guid.data2, bytes.data() + 4);
  qToLittleEndian<quint16>(guid.data3, bytes.data() + 6);
  for (int i = 0; i < 8; ++i) bytes[8 + i] = static_cast<char>(guid.data4[i]);
  return bytes;
}

}  // namespace platform::com
