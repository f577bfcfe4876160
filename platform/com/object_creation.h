#pragma once

#include <QString>
#include <QUuid>

#include "com_ptr.h"
#include "status.h"

// Creation of a registered class, as a host does it: the class registry
// (RegistryStore::location()) names the library of the class by absolute
// path, the library is loaded and its class factory makes the object.
namespace platform::com {

// The class a ProgID ("Tickstrip.kwRuler") names, or the class written as
// "{...}". kInvalidClassString for a name the registry does not know.
HResult classIdOf(const QString& name, QUuid* clsid);

// A new object of the class as the interface iid. kClassNotRegistered when
// the registry has no library for the class, kDllNotFound when that library
// cannot be loaded, else the library's own status.
HResult createInstance(const QUuid& clsid, const QUuid& iid, void** object);

// Raises CannotCreateObject, naming the status, on any failure.
void createObject(const QString& name, const QUuid& iid, void** object);

template <class T>
ComPtr<T> createObject(const QString& name, const QUuid& iid) {
  void* raw = nullptr;
  createObject(name, iid, &raw);
  return ComPtr<T>::adopt(static_cast<T*>(raw));
}

}  // namespace platform::com
