#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/hosting/property_bag.h"
#include "ruler/tickstrip_identity.h"
#include "ruler_host.h"

namespace rulertest {

// A change a host makes to the ruler's settings.
struct SettingsChange {
  const char* what;
  std::function<void(RulerHost&)> make;
};

// Stored settings that set every property the ruler stores.
inline platform::PropertyBag storedSettings() {
  platform::PropertyBag bag;
  bag.writeProperty(QStringLiteral("Orientation"), std::int32_t{1});
  bag.writeProperty(QStringLiteral("RulerMode"), std::int32_t{2});
  bag.writeProperty(QStringLiteral("BackColor"), std::int32_t{0xFF0000});
  bag.writeProperty(QStringLiteral("ForeColor"), std::int32_t{0x00FF00});
  return bag;
}

// Each setting let on its own, and all of them read from `stored`: made by
// the caller, so that a change made under a memory limit need not build it.
inline std::vector<SettingsChange> settingsChanges(const platform::PropertyBag& stored) {
  return {
      {"RulerMode = 2", [](RulerHost& h) { h.let(ruler::kRulerModeId, std::int32_t{2}); }},
      {"Orientation = 1", [](RulerHost& h) { h.let(ruler::kOrientationId, std::int32_t{1}); }},
      {"BackColor = red", [](RulerHost& h) { h.let(ruler::kBackColorId, std::int32_t{0x0000FF}); }},
      {"ForeColor = blue", [](RulerHost& h) { h.let(ruler::kForeColorId, std::int32_t{0xFF0000}); }},
      {"ReadProperties", [&stored](RulerHost& h) { h.readProperties(stored); }},
  };
}

}  // namespace rulertest
