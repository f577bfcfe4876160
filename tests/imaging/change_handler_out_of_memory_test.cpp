// A Picture assignment whose host's change handler runs out of memory: each
// headroom in a forked child whose heap has no free block left, so that the
// headroom decides which allocation fails, the handler's or the control's.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/loop/event_loop.h"
#include "platform/pictures/picture.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/memory_limit.h"

namespace {

using platform::ErrorNumber;
using platform::Picture;
using testsupport::Hosted;

// How a child's call ended; anything but kAsExpected fails the headroom.
enum Outcome : int {
  kAsExpected = 0,
  kChangedButRaised = 1,
  kOtherError = 2,
  kEscaped = 3,
  kNotAssigned = 4,
  kNotDrawn = 5,
  kNoNotice = 6,
};

const char* meaningOf(int outcome) {
  switch (outcome) {
    case kAsExpected:
      return "as expected";
    case kChangedButRaised:
      return "raised error 7 after assigning the picture";
    case kOtherError:
      return "raised another error than 7";
    case kEscaped:
      return "let an exception other than a run-time error through";
    case kNotAssigned:
      return "returned normally without the picture assigned, or raised with something changed";
    case kNotDrawn:
      return "did not draw or show afterwards";
    case kNoNotice:
      return "sent no notices afterwards";
    default:
      return testsupport::howChildEnded(outcome);
  }
}

constexpr platform::Colour kRed = 0x0000FF;

// A host's log: what it keeps for each notice.
struct Log {
  const char* name;
  std::function<void(std::vector<QByteArray>& log, const QString& name)> append;
};

const Log kLogs[] = {
    {"the names", [](std::vector<QByteArray>& log, const QString& name) { log.push_back(name.toUtf8()); }},
    // As a host that keeps a snapshot of its own with each notice.
    {"40 KiB records", [](std::vector<QByteArray>& log,
                          const QString& name) { log.push_back(QByteArray(40 << 10, ' ') + name.toUtf8()); }},
};

bool endsWithTheThreeNotices(const std::vector<QByteArray>& log) {
  return log.size() >= 3 && log[log.size() - 3].endsWith("Picture") && log[log.size() - 2].endsWith("Picwidth") &&
         log[log.size() - 1].endsWith("Picheight");
}

// The control as a host uses it next: draws, reads back, shows, and takes
// another picture with its notices.
Outcome useAfterwards(Hosted& h, const std::vector<QByteArray>& log, const Picture& again) {
  h.call("Line", {std::int16_t{0}, 0.0f, 0.0f, 300.0f, 200.0f, std::int32_t{0}});
  h.call("PSet_", {std::int16_t{5}, std::int16_t{5}, kRed});
  platform::doEvents();
  if (h.call("PointFAST", {5.0f, 5.0f}).toInt32() != kRed) return kNotDrawn;
  h.let("Picture", again);
  if (!endsWithTheThreeNotices(log)) return kNoNotice;
  h.call("PSet_", {std::int16_t{7}, std::int16_t{7}, kRed});
  return h.call("PointFAST", {7.0f, 7.0f}).toInt32() == kRed ? kAsExpected : kNotDrawn;
}

int outcomeInChild(std::size_t headroom, const Log& kind) {
  Hosted h;
  std::vector<QByteArray> log;
  h.control.onPropertyChanged = [&](const QString& name) { kind.append(log, name); };
  h.control.show();
  const Picture drawnOn = testsupport::pictureOf(600, 600, testsupport::scatteredColour);
  h.let("Picture", drawnOn);
  h.call("Line", {std::int16_t{0}, 0.0f, 0.0f, 599.0f, 599.0f, std::int32_t{0xFF0000}});
  h.control.hscroll1().setValue16(100);
  platform::doEvents();
  // The host keeps what the control showed, so that dropping the drawing
  // gives no memory back.
  const platform::Variant shown = h.get("image");
  const Picture next = testsupport::pictureOf(500, 700, testsupport::scatteredColour);
  // The host's own part of the call is had before memory runs short: the
  // headroom is for the control and the handler alone.
  const platform::DispId picture = h.id("Picture");
  const std::vector<platform::Variant> args{next};
  std::optional<ErrorNumber> error;
  bool escaped = false;
  {
    const testsupport::StarvedHeap starved({.headroom = headroom});
    if (!starved.applied()) return 127;
    try {
      error =
          testsupport::errorOf([&] { h.control.members().invoke(picture, platform::MemberKind::PropertyLet, args); });
    } catch (...) {
      escaped = true;
    }
  }
  if (escaped) return kEscaped;
  const bool assigned = h.control.Picture().sameAs(next) && h.control.picwidth() == 500;
  if (error && error != ErrorNumber::OutOfMemory) return kOtherError;
  if (error && assigned) return kChangedButRaised;
  if (error ? !h.control.Picture().sameAs(drawnOn) : !assigned) return kNotAssigned;
  return useAfterwards(h, log, drawnOn);
}

TEST(ChangeHandlerOutOfMemoryTest, APictureAssignmentStandsWhateverHeadroomTheHandlerHas) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  std::vector<std::size_t> headrooms;
  for (std::size_t kib = 0; kib <= 256; ++kib) headrooms.push_back(kib << 10);
  // Finer where a tester once saw the control fail afterwards.
  for (std::size_t around : {76, 114})
    for (std::size_t bytes = (around - 4) << 10; bytes <= (around + 4) << 10; bytes += 256)
      if (bytes % 1024 != 0) headrooms.push_back(bytes);
  for (const Log& kind : kLogs)
    for (std::size_t headroom : headrooms) {
      const int outcome = testsupport::resultInChild([&] { return outcomeInChild(headroom, kind); });
      EXPECT_EQ(outcome, kAsExpected) << "logging " << kind.name << " with " << headroom
                                      << " bytes of headroom: " << meaningOf(outcome);
    }
}

}  // namespace
