#pragma once

#include <QString>
#include <QUuid>

#include "status.h"

namespace platform::com {

// A server library loaded from its file by absolute path, as a host loads
// it. The file stays loaded for the rest of the run once loaded, since
// objects and widgets it made may live on anywhere in the host.
class ServerLibrary {
 public:
  // Raises FileNotFound when the file cannot be loaded and InvalidFileFormat
  // when it does not export the four entry points.
  explicit ServerLibrary(const QString& path);
  ~ServerLibrary();
  ServerLibrary(const ServerLibrary&) = delete;
  ServerLibrary& operator=(const ServerLibrary&) = delete;

  HResult canUnloadNow() const { return canUnloadNow_(); }
  HResult getClassObject(const QUuid& clsid, const QUuid& iid, void** object) const {
    return getClassObject_(&clsid, &iid, object);
  }
  HResult registerServer() const { return registerServer_(); }
  HResult unregisterServer() const { return unregisterServer_(); }

 private:
  void* handle_ = nullptr;
  HResult (*canUnloadNow_)() = nullptr;
  HResult (*getClassObject_)(const QUuid*, const QUuid*, void**) = nullptr;
  HResult (*registerServer_)() = nullptr;
  HResult (*unregisterServer_)() = nullptr;
};

}  // namespace platform::com
