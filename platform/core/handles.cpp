/*
 * Hands out handle numbers from one shared atomic counter, starting at 1.
 */
#include "handles.h"

#include <atomic>

namespace platform {

std::int32_t newHandle() {
  static std::atomic<std::int32_t> last{0};
  return ++last;
}

}  // namespace platform
