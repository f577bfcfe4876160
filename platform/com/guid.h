#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace platform::com {

// "{0D8FBB15-8648-432C-8AC0-722831DC5FBD}": the form the class registry uses.
QString guidText(const QUuid& guid);

// The 16 bytes of a GUID in its standard binary layout: Data1, Data2 and
// Data3 little-endian, then the eight bytes of Data4.
QByteArray guidBytes(const QUuid& guid);

}  // namespace platform::com
