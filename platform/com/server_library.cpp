#include "server_library.h"

#include <dlfcn.h>

#include <QFile>

#include "platform/core/error.h"
#include "server_entry_points.h"

namespace platform::com {

namespace {

template <class Function>
void find(void* handle, const char* name, const QString& path, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function)
    raise(ErrorNumber::InvalidFileFormat, QStringLiteral("%1 does not export %2").arg(path, QLatin1String(name)));
}

}  // namespace

ServerLibrary::ServerLibrary(const QString& path) {
  // Local binding keeps the library's own copies of shared code apart from
  // the host's; NODELETE keeps its code in place after dlclose.
  handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle_)
    raise(ErrorNumber::FileNotFound, QStringLiteral("Cannot load %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
  try {
    find(handle_, "DllCanUnloadNow", path, canUnloadNow_);
    find(handle_, "DllGetClassObject", path, getClassObject_);
    find(handle_, "DllRegisterServer", path, registerServer_);
    find(handle_, "DllUnregisterServer", path, unregisterServer_);
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

ServerLibrary::~ServerLibrary() { dlclose(handle_); }

}  // namespace platform::com
