#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "imaging/imgproc.h"

namespace testsupport {

// The picture control as a late-bound host sees it: members by name and
// dispatch identity, and the property-change notices it sends.
struct Hosted {
  Hosted() {
    control.setExtent(2400, 1800);
    control.onPropertyChanged = [this](const QString& name) { notices << name; };
  }

  platform::DispId id(const char* name) {
    const std::optional<platform::DispId> found = control.members().idOf(QLatin1String(name));
    EXPECT_TRUE(found.has_value()) << name;
    return found.value_or(0);
  }
  platform::Variant invoke(const char* name, platform::MemberKind kind, std::vector<platform::Variant> args = {}) {
    return control.members().invoke(id(name), kind, args);
  }
  platform::Variant get(const char* name) { return invoke(name, platform::MemberKind::PropertyGet); }
  void let(const char* name, const platform::Variant& value) {
    invoke(name, platform::MemberKind::PropertyLet, {value});
  }
  platform::Variant call(const char* name, std::vector<platform::Variant> args = {}) {
    return invoke(name, platform::MemberKind::Method, args);
  }

  imaging::ImgProc control;
  QStringList notices;
};

}  // namespace testsupport
