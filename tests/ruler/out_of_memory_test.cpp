// Calls on a ruler whose memory runs out: each one runs in a forked child
// whose address space is limited to what it has mapped, with room for the
// small allocations of a call but none for a surface of the ruler's size,
// or, swept finely, with no free block left and the headroom deciding which
// allocation fails.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/screen.h"
#include "ruler_host.h"
#include "settings_changes.h"
#include "support/errors.h"
#include "support/memory_limit.h"

namespace {

using rulertest::RulerHost;
using rulertest::SettingsChange;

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
  kChangedButRaised = 8,
  kNotAsAsked = 9,
  kMarkerChanged = 10,
  kNoNotice = 11,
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
    case kChangedButRaised:
      return "raised error 7 after making the change";
    case kNotAsAsked:
      return "returned without the change made as asked, all of it";
    case kMarkerChanged:
      return "changed how the next marker move draws";
    case kNoNotice:
      return "sent no notice afterwards";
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

// How a call made under a memory limit ended: the run-time error it raised,
// if any, when `outcome` is kAsExpected; else `outcome` is the child's: 127
// when the limit could not be set, kEscaped when anything else came out of
// the call.
struct LimitedCall {
  int outcome = kAsExpected;
  std::optional<platform::ErrorNumber> error;
};

LimitedCall callUnderMemoryLimit(std::size_t headroom, const std::function<void()>& call) {
  const testsupport::MemoryLimit limit(headroom);
  if (!limit.applied()) return {127, std::nullopt};
  try {
    return {kAsExpected, testsupport::errorOf(call)};
  } catch (...) {
    return {kEscaped, std::nullopt};
  }
}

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
  const LimitedCall call = callUnderMemoryLimit(kHeadroom, [&] { row.member(host); });
  if (call.outcome != kAsExpected) return call.outcome;
  if (row.raises && !call.error) return kNoError;
  if (row.raises && call.error != platform::ErrorNumber::OutOfMemory) return kOtherError;
  if (!row.raises && call.error) return kEscaped;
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
  const platform::PropertyBag stored = rulertest::storedSettings();
  const Row rows[] = {
      {"RulerMode = 2", kWidth, [](RulerHost& h) { h.let(ruler::kRulerModeId, std::int32_t{2}); }},
      {"Orientation = 1", kWidth, [](RulerHost& h) { h.let(ruler::kOrientationId, std::int32_t{1}); }},
      {"BackColor = red", kWidth, [](RulerHost& h) { h.let(ruler::kBackColorId, std::int32_t{0x0000FF}); }},
      {"ReadProperties", kWidth, [&stored](RulerHost& h) { h.readProperties(stored); }},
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

// ---------------------------------------------------------------- fine sweeps

// 10000 x 40 pixels: a surface of 1,600,000 bytes, which the sweeps below
// pass with headrooms a few KiB apart.
constexpr float kLongWidth = 150000, kThinHeight = 600;

std::size_t surfaceBytes(float width) {
  return static_cast<std::size_t>(platform::twipsToPixelsX(width)) *
         static_cast<std::size_t>(platform::twipsToPixelsY(kThinHeight)) * 4;
}

// Headrooms `step` bytes apart, from `below` bytes less than `bytes` to
// `above` bytes more.
std::vector<std::size_t> headroomsAround(std::size_t bytes, std::size_t below, std::size_t above, std::size_t step) {
  std::vector<std::size_t> headrooms;
  for (std::size_t headroom = bytes - below; headroom <= bytes + above; headroom += step) headrooms.push_back(headroom);
  return headrooms;
}

// The ruler as the sweeps start from: long and thin, its marker shown.
void setUpLong(RulerHost& host, float width = kLongWidth) {
  // The host's own log would run out of memory first.
  host.control().setDrawLog(nullptr);
  host.control().setBounds(0, 0, width, kThinHeight);
  host.mouseMoved(1500, 1, 0, 1000);
}

// A host that keeps a record of 40 KiB with each notice, as one that keeps
// a snapshot of its own would.
class RecordingHost : public RulerHost {
 public:
  void propertyChanged(const QString& name) override {
    RulerHost::propertyChanged(name);
    records.push_back(QByteArray(40 << 10, ' ') + name.toUtf8());
  }
  std::vector<QByteArray> records;
};

// What the ruler is after a change made without a limit.
struct Result {
  Settings settings;
  QImage shown;

  static Result after(const SettingsChange& change) {
    RulerHost host;
    setUpLong(host);
    change.make(host);
    return {Settings::of(host), host.control().surfaceImage()};
  }
};

int changeOutcomeInChild(const SettingsChange& change, const Result& expected, std::size_t headroom) {
  RecordingHost host;
  setUpLong(host);
  // Kept, so that a redraw needs an image of its own.
  const QImage shown = host.control().surfaceImage();
  const Settings settings = Settings::of(host);
  const LimitedCall call = callUnderMemoryLimit(headroom, [&] { change.make(host); });
  if (call.outcome != kAsExpected) return call.outcome;
  if (call.error && call.error != platform::ErrorNumber::OutOfMemory) return kOtherError;
  if (call.error) {
    if (Settings::of(host) != settings) return kChangedButRaised;
    if (host.control().surfaceImage() != shown) return kSurfaceChanged;
  } else if (Settings::of(host) != expected.settings || host.control().surfaceImage() != expected.shown) {
    return kNotAsAsked;
  }
  // The ruler goes on working, and the next notice goes out.
  host.mouseMoved(3000, 1, 0, 1000);
  host.let(ruler::kRulerModeId, std::int32_t{0});
  return host.records.back().endsWith("RulerMode") ? kAsExpected : kNoNotice;
}

TEST(RulerOutOfMemoryTest, AChangeStandsWhateverHeadroomTheHostsHandlerHas) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  const platform::PropertyBag stored = rulertest::storedSettings();
  // From too little for the redraw's image to room for it and every record.
  for (const SettingsChange& change : rulertest::settingsChanges(stored)) {
    const Result expected = Result::after(change);
    for (std::size_t headroom : headroomsAround(surfaceBytes(kLongWidth), 8 << 10, 256 << 10, 1 << 10)) {
      const int outcome = testsupport::resultInChild([&] { return changeOutcomeInChild(change, expected, headroom); });
      EXPECT_EQ(outcome, kAsExpected) << change.what << " with " << headroom
                                      << " bytes of headroom: " << meaningOf(outcome);
    }
  }
}

// Enough for the allocations that drawing the labels makes inside Qt.
constexpr std::size_t kSpareForQtsTextDrawing = std::size_t{16} << 10;

struct Bounds {
  const char* call;
  float widthBefore;
  float width;              // asked for
  std::size_t bytesNeeded;  // the image that the new size needs
};

// What the ruler shows after a change made without a limit, from the start
// of the bounds sweep.
QImage shownAfter(const Bounds& bounds, const std::function<void(RulerHost&)>& change) {
  RulerHost host;
  setUpLong(host, bounds.widthBefore);
  change(host);
  return host.control().surfaceImage();
}

int boundsOutcomeInChild(const Bounds& bounds, std::size_t headroom, const QImage& resized, const QImage& markerMoved) {
  RulerHost host;
  setUpLong(host, bounds.widthBefore);
  const QImage shown = host.control().surfaceImage();
  const QRect place = host.control().widget()->geometry();
  {
    // Every byte beyond a small spare block counts: a redraw may then run
    // short at its allocations after the new size's image was had. The spare
    // block is for the text drawing inside Qt, which cannot report an
    // allocation of its own that fails and would end the process.
    const testsupport::StarvedHeap starved({.headroom = headroom, .spareBlock = kSpareForQtsTextDrawing});
    if (!starved.applied()) return 127;
    try {
      host.control().setBounds(0, 0, bounds.width, kThinHeight);
    } catch (...) {
      return kEscaped;
    }
  }
  if (host.control().surfaceImage() == resized)
    return host.control().widget()->width() == platform::twipsToPixelsX(bounds.width) ? kAsExpected : kPlaceChanged;
  // Not done: then as it was.
  if (host.control().widget()->geometry() != place) return kPlaceChanged;
  if (host.control().surfaceImage() != shown) return kSurfaceChanged;
  host.mouseMoved(3000, 1, 0, 1000);
  return host.control().surfaceImage() == markerMoved ? kAsExpected : kMarkerChanged;
}

TEST(RulerOutOfMemoryTest, BoundsThatCannotBeHadLeaveTheRulerExactlyAsItWas) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  const Bounds rows[] = {
      {"setBounds to a larger size", kLongWidth, kLongWidth + 15000, surfaceBytes(kLongWidth + 15000)},
      {"setBounds of a ruler of no size", 0, kLongWidth, surfaceBytes(kLongWidth)},
      {"setBounds within the same pixels", kLongWidth, kLongWidth + 5, surfaceBytes(kLongWidth)},
  };
  for (const Bounds& bounds : rows) {
    const QImage resized =
        shownAfter(bounds, [&](RulerHost& h) { h.control().setBounds(0, 0, bounds.width, kThinHeight); });
    const QImage markerMoved = shownAfter(bounds, [](RulerHost& h) { h.mouseMoved(3000, 1, 0, 1000); });
    for (std::size_t headroom : headroomsAround(bounds.bytesNeeded, 8 << 10, 24 << 10, 256)) {
      const int outcome =
          testsupport::resultInChild([&] { return boundsOutcomeInChild(bounds, headroom, resized, markerMoved); });
      EXPECT_EQ(outcome, kAsExpected) << bounds.call << " with " << headroom
                                      << " bytes of headroom: " << meaningOf(outcome);
    }
  }
}

}  // namespace
