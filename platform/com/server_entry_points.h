#pragma once

#include <QUuid>

#include "status.h"

// The four functions an in-process server library exports by name, with C
// linkage so that a host finds them by those plain names. A server library
// defines them; a host looks them up in the loaded file (ServerLibrary).
#define TW_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

// kOk when no object and no server lock of the library is alive, else kFalse.
TW_SERVER_EXPORT platform::com::HResult DllCanUnloadNow();
// The class factory of a class of the library as the interface iid, or
// kClassNotAvailable (with *object null) for a class it does not hold.
TW_SERVER_EXPORT platform::com::HResult DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** object);
// Writes (removes) the library's entries in the class registry.
TW_SERVER_EXPORT platform::com::HResult DllRegisterServer();
TW_SERVER_EXPORT platform::com::HResult DllUnregisterServer();
