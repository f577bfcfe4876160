#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/hosting/variant.h"

namespace testsupport {

// A variant as a failure message shows it: its type, and its value where it
// has a text form ("Single 2.7", "Integer()").
inline std::string shown(const platform::Variant& value) {
  QString text = platform::typeName(value.type());
  try {
    text += QLatin1Char(' ') + value.toString();
  } catch (const platform::RuntimeError&) {
    // pictures, fonts and arrays show their type only
  }
  return text.toStdString();
}

// Whether a host's variable still holds what it held: the same type and an
// equal value.
inline ::testing::AssertionResult keptAsPassed(const platform::Variant& now, const platform::Variant& passed) {
  if (now.type() == passed.type() && now == passed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << shown(passed) << " became " << shown(now);
}

}  // namespace testsupport
