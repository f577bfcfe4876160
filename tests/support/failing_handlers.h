#pragma once

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/core/error.h"

namespace testsupport {

// An exception type of a host's own, unrelated to the standard ones.
struct HostFault {};

// The ways a host's handler can fail.
struct HandlerFailure {
  const char* name;
  std::function<void()> fail;
};

inline const HandlerFailure kHandlerFailures[] = {
    {"std::bad_alloc", [] { throw std::bad_alloc(); }},
    {"run-time error 7", [] { platform::raise(platform::ErrorNumber::OutOfMemory); }},
    {"std::logic_error", [] { throw std::logic_error("the host's log is closed"); }},
    {"an exception of the host's own", [] { throw HostFault(); }},
};

// What a call let out, or empty when it returned normally.
inline std::string escapedFrom(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::RuntimeError& error) {
    return "run-time error " + std::to_string(static_cast<int>(error.number()));
  } catch (const std::exception& error) {
    return error.what();
  } catch (const HostFault&) {
    return "an exception of the host's own";
  }
  return {};
}

}  // namespace testsupport
