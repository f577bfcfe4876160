#pragma once

#include <QString>

#include "platform/com/registry_store.h"

namespace ruler {

// The library's entries in the class registry: its type library, its two
// interfaces and the ruler class with its ProgID, all naming the library by
// the absolute path given. Writing replaces whatever an earlier
// registration of the same identities left.
void writeRegistration(platform::com::RegistryStore& store, const QString& libraryPath);

// Removes the entries that name this library file; those of the same
// identities registered from another file stay.
void removeRegistration(platform::com::RegistryStore& store, const QString& libraryPath);

}  // namespace ruler
