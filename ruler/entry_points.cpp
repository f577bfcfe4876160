// The four functions the library exports; everything else stays inside it.
#include <dlfcn.h>

#include <QFileInfo>
#include <new>

#include "platform/com/class_factory.h"
#include "platform/com/server_entry_points.h"
#include "registration.h"
#include "ruler_object.h"
#include "tickstrip_identity.h"

namespace {

using platform::com::HResult;

// The library's only state: its live rulers and the hosts' server locks.
platform::com::ServerCount& serverCount() {
  // A function-local static is built on first use, so no entry point depends on the order of
  // static initialisation.
  static platform::com::ServerCount count;
  return count;
}

// This file's absolute path, as the host loaded it.
QString libraryPath() {
  Dl_info info{};
  // dladdr on a function exported from this library reports the file it was loaded from; a
  // failure, or no file name, gives an empty path.
  if (!dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname) return QString();
  return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

HResult updateRegistry(void (*change)(platform::com::RegistryStore&, const QString&)) {
  const QString path = libraryPath();
  // Without its own path the library cannot name itself in the registry, so both registering and
  // unregistering report kSelfRegClass.
  if (path.isEmpty()) return platform::com::kSelfRegClass;
  try {
    // The change runs inside update on the store at location(); a RuntimeError from it becomes
    // kSelfRegClass instead of leaving the exported function.
    platform::com::RegistryStore::update(platform::com::RegistryStore::location(),
                                         [&](platform::com::RegistryStore& store) { change(store, path); });
    return platform::com::kOk;
  } catch (const platform::RuntimeError&) {
    return platform::com::kSelfRegClass;
  }
}

}  // namespace

HResult DllCanUnloadNow() { return serverCount().isZero() ? platform::com::kOk : platform::com::kFalse; }

HResult DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** object) {
  if (!object) return platform::com::kPointer;
  *object = nullptr;
  if (!clsid || !iid) return platform::com::kPointer;
  if (*clsid != ruler::kRulerClassId) return platform::com::kClassNotAvailable;
  auto* factory = new (std::nothrow) platform::com::ObjectFactory<ruler::RulerObject>(serverCount());
  if (!factory) return platform::com::kOutOfMemory;
  const HResult result = factory->queryInterface(*iid, object);
  factory->release();
  return result;
}

HResult DllRegisterServer() { return updateRegistry(ruler::writeRegistration); }

HResult DllUnregisterServer() { return updateRegistry(ruler::removeRegistration); }
