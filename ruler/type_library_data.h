#pragma once

#include "platform/com/type_library.h"

namespace ruler {

// The Tickstrip type library: the ruler's interface, class, event interface
// and enumerations, in this order.
platform::com::TypeLibrary tickstripTypeLibrary();

}  // namespace ruler
