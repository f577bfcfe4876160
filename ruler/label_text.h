#pragma once

#include <QString>

namespace ruler {

// A scale label: the value's display form as a 32-bit float (at most 7
// significant digits, no trailing zeros) with the user's decimal separator,
// and a leading blank where a minus sign would stand.
QString labelText(float value);

}  // namespace ruler
