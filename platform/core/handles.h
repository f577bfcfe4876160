#pragma once

#include <cstdint>

namespace platform {

// A number standing in for a system handle (a device context, a window):
// nonzero and not given out twice in a run. No system call takes it; it only
// tells one box or window from another.
std::int32_t newHandle();

}  // namespace platform
