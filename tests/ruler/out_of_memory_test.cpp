// Calls on a ruler whose memory runs out: each one runs in a forked child
// whose address space is limited to what it has mapped, with room for the
// small allocations of a call but none for a surface of the ruler's size.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "platform/core/error.h"
#include "ruler_host.h"
#include "support/memory_limit.h"

namespace {

using platform::PropertyBag;
using rulertest::RulerHost;

constexpr std::size_t kHeadroom = 1 << 20;

// 10000 x 1000 pixels: 40 MB of surface.
constexpr float kWidth = 150000, kHeight = 15000;

// How a child's call ended; anything but kAsExpected fails the row.
enum Outcome : int {
  kAsExpected = 0,
  kNoError = 1,
  kOtherError = 2,
  kEscaped = 3,
  kSettingChanged = 4,
  kPlaceChanged = 5,
  kSurfaceChanged = 6,
  kNextRedrawChanged = 7,
};

const char* meaningOf(int outcome) {
  switch (outcome) {
    case kAsExpected:
      return "as expected";
    case kNoError:
      return "returned without an error";
    case kOtherError:
      return "raised another error than 7";
    case kEscaped:
      return "let an error escape to a host that cannot hear of it";
    case kSettingChanged:
      return "changed a property";
    case kPlaceChanged:
      return "changed the ruler's place or size";
    case kSurfaceChanged:
      return "changed what the ruler shows";
    case kNextRedrawChanged:
      return "changed what the next redraw shows";
    default:
      return testsupport::howChildEnded(outcome);
  }
}

struct Settings {
  platform::Variant mode, orientation, back, fore;
  bool operator==(const Settings&) const = default;

  static Settings of(RulerHost& host) {
    return {host.get(ruler::kRulerModeId), host.get(ruler::kOrientationId), host.get(ruler::kBackColorId),
            host.get(ruler::kForeColorId)};
  }
};

struct Row {
  const char* call;
  float width;  // of the ruler before the call
  std::function<void(RulerHost&)> member;
  // True: a member that raises error 7. False: setBounds, whose host cannot
  // hear of an error, so that the ruler stays as it was without one.
  bool raises = true;
};

int outcomeInChild(const Row& row) {
  RulerHost host;
  // The host's own log would run out of memory first.
  host.control().setDrawLog(nullptr);
  host.control().setBounds(0, 0, row.width, kHeight);
  host.mouseMoved(1500, 1, 0, 100);
  host.redraw();
  const QImage redrawn = host.control().surfaceImage();
  host.mouseMoved(3000, 1, 0, 100);
  // The host keeps what the ruler showed, so that a redraw cannot take that
  // image's memory.
  const QImage shown = host.control().surfaceImage();
  const QRect place = host.control().widget()->geometry();
  const Settings settings = Settings::of(host);
  std::optional<platform::ErrorNumber> error;
  {
    const testsupport::MemoryLimit limit(kHeadroom);
    if (!limit.applied()) return 127;
    try {
      row.member(host);
    } catch (const platform::RuntimeError& raised) {
      error = raised.number();
    }
  }
  if (row.raises && !error) return kNoError;
  if (row.raises && error != platform::ErrorNumber::OutOfMemory) return kOtherError;
  if (!row.raises && error) return kEscaped;
  if (Settings::of(host) != settings) return kSettingChanged;
  if (host.control().widget()->geometry() != place) return kPlaceChanged;
  if (host.control().surfaceImage() != shown) return kSurfaceChanged;
  host.redraw();
  if (host.control().surfaceImage() != redrawn) return kNextRedrawChanged;
  return kAsExpected;
}

TEST(RulerOutOfMemoryTest, ACallThatCannotGetItsMemoryLeavesTheRulerAsItWas) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("Orientation"), std::int32_t{1});
  bag.writeProperty(QStringLiteral("RulerMode"), std::int32_t{2});
  bag.writeProperty(QStringLiteral("BackColor"), std::int32_t{0xFF0000});
  const Row rows[] = {
      {"RulerMode = 2", kWidth, [](RulerHost& h) { h.let(ruler::kRulerModeId, std::int32_t{2}); }},
      {"Orientation = 1", kWidth, [](RulerHost& h) { h.let(ruler::kOrientationId, std::int32_t{1}); }},
      {"BackColor = red", kWidth, [](RulerHost& h) { h.let(ruler::kBackColorId, std::int32_t{0x0000FF}); }},
      {"ReadProperties", kWidth, [&bag](RulerHost& h) { h.readProperties(bag); }},
      {"MouseMoved with another spacing", kWidth, [](RulerHost& h) { h.mouseMoved(4500, 2, 10, 300); }},
      {"setBounds to a larger size", kWidth, [](RulerHost& h) { h.control().setBounds(0, 0, kWidth + 15000, kHeight); },
       false},
      {"setBounds of a ruler of no size", 0, [](RulerHost& h) { h.control().setBounds(0, 0, kWidth, kHeight); }, false},
  };
  for (const Row& row : rows) {
    const int outcome = testsupport::resultInChild([&] { return outcomeInChild(row); });
    EXPECT_EQ(outcome, kAsExpected) << row.call << ": " << meaningOf(outcome);
  }
}

}  // namespace
