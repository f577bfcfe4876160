#include "object_creation.h"

#include <QDir>
#include <optional>

#include "class_factory.h"
#include "guid.h"
#include "platform/core/error.h"
#include "registry_store.h"
#include "server_library.h"

namespace platform::com {

namespace {

// A value of the store, or nothing when the key or the store is missing.
// A store that cannot be read counts as a status of its own.
HResult registryValue(const QString& key, std::optional<QString>* value) {
  try {
    *value = RegistryStore::load(RegistryStore::location()).value(key);
    return kOk;
  } catch (const RuntimeError&) {
    return kReadRegistry;
  }
}

}  // namespace

HResult classIdOf(const QString& name, QUuid* clsid) {
  if (!clsid) return kPointer;
  *clsid = QUuid();
  if (name.startsWith(QLatin1Char('{'))) {
    *clsid = QUuid::fromString(name);
    return clsid->isNull() ? kInvalidClassString : kOk;
  }
  std::optional<QString> text;
  const HResult status = registryValue(name + QStringLiteral("\\CLSID"), &text);
  if (!succeeded(status)) return status;
  if (text) *clsid = QUuid::fromString(*text);
  return clsid->isNull() ? kInvalidClassString : kOk;
}

HResult createInstance(const QUuid& clsid, const QUuid& iid, void** object) {
  if (!object) return kPointer;
  *object = nullptr;
  std::optional<QString> path;
  const HResult status = registryValue(QStringLiteral("CLSID\\%1\\InprocServer32").arg(guidText(clsid)), &path);
  if (!succeeded(status)) return status;
  if (!path || path->isEmpty()) return kClassNotRegistered;
  // Only an absolute path says which file is meant, whatever the host's
  // working directory.
  if (QDir::isRelativePath(*path)) return kDllNotFound;
  try {
    const ServerLibrary library(*path);
    void* raw = nullptr;
    const HResult found = library.getClassObject(clsid, kIidClassFactory, &raw);
    if (!succeeded(found)) return found;
    const auto factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(raw));
    return factory->createInstance(nullptr, iid, object);
  } catch (const RuntimeError&) {
    return kDllNotFound;
  }
}

void createObject(const QString& name, const QUuid& iid, void** object) {
  QUuid clsid;
  HResult status = classIdOf(name, &clsid);
  if (succeeded(status)) status = createInstance(clsid, iid, object);
  if (!succeeded(status))
    raise(ErrorNumber::CannotCreateObject,
          QStringLiteral("ActiveX component can't create object: %1 (%2)").arg(name, statusText(status)));
}

}  // namespace platform::com
