#pragma once

#include "platform/core/error.h"

namespace imaging {

// Something that serves one user at a time: a picture control's work
// pictures, or a work buffer that every control shares. The routines that
// work on one yield to the event loop, and a second user started meanwhile
// would overwrite what the first is working on; it is refused with
// CannotPerformOperation instead, before it has changed anything.
class ExclusiveUse {
 public:
  // Raises while another user holds it.
  void requireFree() const {
    if (held_) platform::raise(platform::ErrorNumber::CannotPerformOperation);
  }

  // Held from construction to destruction, however the user ends.
  class Hold {
   public:
    explicit Hold(ExclusiveUse& use) : use_(use) {
      use.requireFree();
      use.held_ = true;
    }
    ~Hold() { use_.held_ = false; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ExclusiveUse& use_;
  };

 private:
  bool held_ = false;
};

}  // namespace imaging
