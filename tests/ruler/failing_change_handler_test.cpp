// A host whose change handler fails: every let of the ruler, and the reading
// of its stored settings, must end as they do for a host whose handler works.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "ruler_host.h"
#include "settings_changes.h"
#include "support/failing_handlers.h"
#include "support/qt_printers.h"

namespace {

using platform::Variant;
using rulertest::RulerHost;
using rulertest::SettingsChange;
using testsupport::escapedFrom;
using testsupport::HandlerFailure;

// Lets the base record the notice, then raises the chosen failure, so every notice is counted
// before the handler fails.
class FailingHost : public RulerHost {
 public:
  explicit FailingHost(const HandlerFailure& failure) : failure_(failure) {}

  void propertyChanged(const QString& name) override {
    RulerHost::propertyChanged(name);
    failure_.fail();
  }

 private:
  // Held by reference, so the failure must outlive the host.
  const HandlerFailure& failure_;
};

// Packs the four settings and the surface's size and pixel hash into one string, so two hosts
// compare in one check.
std::string stateOf(RulerHost& host) {
  std::string state;
  for (platform::DispId id : {ruler::kRulerModeId, ruler::kOrientationId, ruler::kBackColorId, ruler::kForeColorId})
    state += host.get(id).toString().toStdString() + " ";
  const QImage shown = host.control().surfaceImage();
  return state + std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + "#" +
         std::to_string(qHashBits(shown.constBits(), static_cast<std::size_t>(shown.sizeInBytes())));
}

void expectTheSameAsForAWorkingHandler(const SettingsChange& change, const HandlerFailure& failure) {
  SCOPED_TRACE(std::string(change.what) + ", the handler throwing " + failure.name);
  RulerHost working;
  FailingHost failing(failure);
  for (RulerHost* host : {static_cast<RulerHost*>(&working), static_cast<RulerHost*>(&failing)}) {
    // Both hosts get the same size and marker before their notices are cleared, so only the
    // change's own notices are compared.
    host->control().setBounds(0, 0, 4500, 600);
    host->mouseMoved(1200, 1, 0, 500);
    host->notices.clear();
  }
  change.make(working);
  // escapedFrom yields an empty string when nothing escaped the call.
  EXPECT_EQ(escapedFrom([&] { change.make(failing); }), "") << "the change returns normally";
  EXPECT_EQ(failing.notices, working.notices) << "every notice is sent";
  EXPECT_EQ(stateOf(failing), stateOf(working)) << "the change is made, and all of it";

  // The ruler goes on working, and the next notice goes out.
  failing.notices.clear();
  for (RulerHost* host : {static_cast<RulerHost*>(&working), static_cast<RulerHost*>(&failing)})
    host->mouseMoved(2400, 1, 0, 500);
  EXPECT_EQ(stateOf(failing), stateOf(working)) << "the marker moves";
  // After failures, a later let must still succeed and send exactly its own notice.
  EXPECT_EQ(escapedFrom([&] { failing.let(ruler::kRulerModeId, std::int32_t{0}); }), "");
  EXPECT_EQ(failing.get(ruler::kRulerModeId), Variant(std::int32_t{0}));
  EXPECT_EQ(failing.notices, QStringList{"RulerMode"});
}

TEST(RulerFailingChangeHandlerTest, EveryLetAndReadingTheBagEndAsForAHostWhoseHandlerWorks) {
  const platform::PropertyBag stored = rulertest::storedSettings();
  const std::vector<SettingsChange> changes = rulertest::settingsChanges(stored);
  // Every failure kind is tried against every stored-settings change.
  for (const HandlerFailure& failure : testsupport::kHandlerFailures)
    for (const SettingsChange& change : changes) expectTheSameAsForAWorkingHandler(change, failure);
}

}  // namespace
