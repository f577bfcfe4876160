/*
 * Writes and removes the ruler library's entries in a RegistryStore, under keys built from the
 * library, interface and class identities. Writing goes type library, then each interface, then
 * the class, then the ProgID, and clears each tree before filling it, so no subkeys from an
 * earlier registration survive. Removal is guarded per group. The class and ProgID go only when
 * the class's InprocServer32 names this path, and the type library and interfaces only when its
 * win32 entry does. An interface or the ProgID also goes only if it still points at this library's
 * identity.
 */
#include "registration.h"

#include "platform/com/guid.h"
#include "tickstrip_identity.h"

namespace ruler {

using platform::com::guidText;
using platform::com::RegistryStore;

namespace {

const QString kProgId = QLatin1String(kRulerProgId);
// For example, major 3 and minor 0 give "3.0", which is used both in the TypeLib key and in the
// Version values.
const QString kVersion = QStringLiteral("%1.%2").arg(kLibraryMajorVersion).arg(kLibraryMinorVersion);
// The status flags a host reads before it places the control (recompose on
// resize, no links inside, inside-out, active when visible, no UI
// activation, alignable, client site first).
const QString kMiscStatus = QString::number(0x2C191);

QString classKey() { return QStringLiteral("CLSID\\") + guidText(kRulerClassId); }
// The version is part of the key, so removing this tree leaves registrations of other versions of
// the same library in place.
QString typeLibraryKey() { return QStringLiteral("TypeLib\\%1\\%2").arg(guidText(kLibraryId), kVersion); }
QString interfaceKey(const QUuid& iid) { return QStringLiteral("Interface\\") + guidText(iid); }

struct InterfaceName {
  QUuid iid;
  const char* name;
};
// The dispatch interface and the event interface each get an Interface key that points back to the
// type library.
const InterfaceName kInterfaces[] = {{kRulerInterfaceId, "_kwRuler"}, {kRulerEventsId, "__kwRuler"}};

}  // namespace

void writeRegistration(RegistryStore& store, const QString& libraryPath) {
  const QString typeLibrary = typeLibraryKey();
  store.removeTree(typeLibrary);
  store.setValue(typeLibrary, QString(), QStringLiteral("Ruler ActiveX Control"));
  store.setValue(typeLibrary + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("2"));
  // This is the entry removeRegistration compares with the path to decide whether this file owns
  // the type library.
  store.setValue(typeLibrary + QStringLiteral("\\0\\win32"), QString(), libraryPath);

  for (const InterfaceName& entry : kInterfaces) {
    const QString key = interfaceKey(entry.iid);
    store.removeTree(key);
    store.setValue(key, QString(), QLatin1String(entry.name));
    store.setValue(key + QStringLiteral("\\TypeLib"), QString(), guidText(kLibraryId));
    store.setValue(key + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), kVersion);
  }

  const QString cls = classKey();
  store.removeTree(cls);
  store.setValue(cls, QString(), kProgId);
  store.setValue(cls + QStringLiteral("\\InprocServer32"), QString(), libraryPath);
  store.setValue(cls + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                 QStringLiteral("Apartment"));
  store.setValue(cls + QStringLiteral("\\ProgID"), QString(), kProgId);
  // Created with no value: only the key's presence is recorded.
  store.createKey(cls + QStringLiteral("\\Control"));
  store.setValue(cls + QStringLiteral("\\ToolboxBitmap32"), QString(),
                 libraryPath + QLatin1Char(',') + QString::number(kToolboxBitmapId));
  store.setValue(cls + QStringLiteral("\\MiscStatus"), QString(), QStringLiteral("0"));
  // The default value is "0", and subkey 1 carries kMiscStatus as decimal text.
  store.setValue(cls + QStringLiteral("\\MiscStatus\\1"), QString(), kMiscStatus);
  store.setValue(cls + QStringLiteral("\\TypeLib"), QString(), guidText(kLibraryId));
  store.setValue(cls + QStringLiteral("\\Version"), QString(), kVersion);

  store.removeTree(kProgId);
  // The ProgID key maps the name back to the class identity and is replaced whole, like the other
  // groups.
  store.setValue(kProgId, QString(), kProgId);
  store.setValue(kProgId + QStringLiteral("\\CLSID"), QString(), guidText(kRulerClassId));
}

void removeRegistration(RegistryStore& store, const QString& libraryPath) {
  const QString cls = classKey();
  // A missing key yields no value, which never equals the path, so nothing is removed for a class
  // registered from another file or not at all.
  if (store.value(cls + QStringLiteral("\\InprocServer32")) == libraryPath) {
    store.removeTree(cls);
    // If another class has taken over the ProgID since, it is left in place.
    if (store.value(kProgId + QStringLiteral("\\CLSID")) == guidText(kRulerClassId)) store.removeTree(kProgId);
  }
  const QString typeLibrary = typeLibraryKey();
  if (store.value(typeLibrary + QStringLiteral("\\0\\win32")) == libraryPath) {
    store.removeTree(typeLibrary);
    for (const InterfaceName& entry : kInterfaces)
      if (store.value(interfaceKey(entry.iid) + QStringLiteral("\\TypeLib")) == guidText(kLibraryId))
        store.removeTree(interfaceKey(entry.iid));
  }
}

}  // namespace ruler
