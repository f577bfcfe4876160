#pragma once

#include <QString>
#include <optional>

#include "platform/core/error.h"

namespace testsupport {

// The run-time error a call raises, or nothing when it returns normally.
template <class Call>
std::optional<platform::ErrorNumber> errorOf(Call&& call) {
  try {
    call();
  } catch (const platform::RuntimeError& error) {
    return error.number();
  }
  return std::nullopt;
}

// The description of the error a call raises; empty when it raises none.
template <class Call>
QString errorTextOf(Call&& call) {
  try {
    call();
  } catch (const platform::RuntimeError& error) {
    return error.description();
  }
  return QString();
}

}  // namespace testsupport
