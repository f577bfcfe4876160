#pragma once

#include <functional>
#include <vector>

namespace platform {

// An event a control raises to its host. Every argument is passed by
// reference: a handler may change it, and the raiser acts on the changed
// value once raise() returns (a key press set to 0 is swallowed, say).
// Handlers run in the order they were connected, synchronously.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args&...)>;

  void connect(Handler handler) { handlers_.push_back(std::move(handler)); }

  void raise(Args&... args) const {
    // A handler may connect another one while it runs; that one waits for
    // the next raise.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& handler : handlers) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace platform
