#include "property_notice.h"

namespace platform {

void notifyPropertyChanged(const std::function<void(const QString&)>& handler, const QString& name) noexcept {
  if (!handler) return;
  // Any exception: the handler is the host's code, and nothing it throws
  // says anything about the change, which is made.
  try {
    handler(name);
  } catch (...) {
  }
}

}  // namespace platform
