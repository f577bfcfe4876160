// A host that breaks the rule of one image operation at a time, from an event
// it handles while an operation yields, gets a run-time error; the running
// operation goes on undisturbed.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "imaging/imgproc.h"
#include "platform/core/error.h"
#include "support/errors.h"
#include "support/generated_pictures.h"
#include "support/hosted_control.h"
#include "support/pictures.h"
#include "support/yield_probe.h"

namespace {

using imaging::ImgProc;
using platform::ErrorNumber;
using platform::MemberKind;
using platform::Picture;
using platform::Variant;
using testsupport::errorOf;
using testsupport::Hosted;
using testsupport::pictureOf;
using Args = std::vector<Variant>;

constexpr ErrorNumber kBusy = ErrorNumber::CannotPerformOperation;

Variant onesKernel(int side) {
  platform::Array<std::int16_t> kernel({{0, side - 1}, {0, side - 1}});
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) kernel.set({r, c}, 1);
  return kernel;
}

// A black frame on white with scattered colours inside: something for every
// operation, the thinning included.
Picture framedPicture(int width, int height) {
  return pictureOf(width, height, [=](int x, int y) {
    const int left = 2, top = 2, right = width - 3, bottom = height - 3;
    if (x < left || y < top || x > right || y > bottom) return platform::kWhite;
    if (x == left || y == top || x == right || y == bottom) return platform::kBlack;
    return testsupport::scatteredColour(x, y);
  });
}

// A control as a host sets it up, showing the picture with all of it marked.
struct Shown : Hosted {
  explicit Shown(const Picture& picture) {
    control.UserControl_InitProperties();
    let("Picture", picture);
    call("selviewport");
  }
};

struct Call {
  const char* name;
  Args args;
  MemberKind kind = MemberKind::Method;
};

// What a call leaves behind: the control's picture and the call's result.
struct Outcome {
  QImage picture;
  Variant result;
};

bool sameOutcome(const Outcome& a, const Outcome& b) {
  if (a.picture != b.picture || a.result.type() != b.result.type()) return false;
  switch (a.result.type()) {
    case platform::VariantType::Picture:
      return a.result.toPicture().image() == b.result.toPicture().image();
    case platform::VariantType::Int16Array: {
      const platform::Array<std::int16_t> x = a.result.toInt16Array(), y = b.result.toInt16Array();
      for (int i = 0; i <= 1000; ++i)
        if (x.get({i}) != y.get({i})) return false;
      return true;
    }
    default:
      return true;
  }
}

Outcome run(Hosted& host, const Call& call) {
  Variant result = host.invoke(call.name, call.kind, call.args);
  return {host.control.Picture().image(), result};
}

// The call on a control of its own, left alone.
Outcome undisturbed(const Picture& picture, const Call& call) {
  Shown host(picture);
  return run(host, call);
}

// Runs `call` on the host, doing `meanwhile` at its first yield.
Outcome runWithFirstYield(Hosted& host, const Call& call, const std::function<void()>& meanwhile) {
  int yields = 0;
  const testsupport::YieldProbe probe([&] {
    if (++yields == 1) meanwhile();
  });
  Outcome outcome = run(host, call);
  EXPECT_GE(yields, 1) << call.name << " yields";
  return outcome;
}

TEST(OneImageOperationAtATimeTest, ASecondOperationInsideTheFirstsYieldIsRefused) {
  // While a 3x3 filter works on a small picture, the host shows a wide one
  // and starts a 5x5 filter, whose grab would replace the snapshot that the
  // first one is filtering from.
  const Picture small = pictureOf(20, 15, testsupport::scatteredColour);
  const Picture wide = pictureOf(300, 40, testsupport::scatteredColour);
  Shown host(small);
  std::optional<ErrorNumber> assigning, filtering;
  bool pictureKept = false;
  int yields = 0;
  {
    const testsupport::YieldProbe probe([&] {
      if (++yields != 17) return;
      assigning = errorOf([&] { host.let("Picture", wide); });
      filtering = errorOf([&] { host.call("filtercust5", {onesKernel(5)}); });
      pictureKept = host.get("Picture").toPicture().sameAs(small);
    });
    host.call("filtercust3", {onesKernel(3)});
  }
  ASSERT_GE(yields, 17);
  EXPECT_EQ(assigning, kBusy);
  EXPECT_EQ(filtering, kBusy);
  EXPECT_TRUE(pictureKept) << "the refused calls changed nothing";
  EXPECT_EQ(host.control.Picture().image(), undisturbed(small, {"filtercust3", {onesKernel(3)}}).picture)
      << "the first filter finished as if alone";

  // Once it has ended, the control takes both calls.
  host.let("Picture", wide);
  host.call("filtercust5", {onesKernel(5)});
  EXPECT_EQ(host.control.Picture().image(), undisturbed(wide, {"filtercust5", {onesKernel(5)}}).picture);
}

TEST(OneImageOperationAtATimeTest, EveryImageOperationWaitsForTheRunningOne) {
  const Picture picture = framedPicture(16, 12);
  const Picture other = pictureOf(7, 5, testsupport::scatteredColour);
  // Everything that works on the work pictures or on a work buffer of all
  // controls, and the Picture assignment, whose picture the running
  // operation would replace with its result.
  const std::vector<Call> refused = {
      {"Picture", {other}, MemberKind::PropertyLet},
      {"Picture", {other}, MemberKind::PropertySet},
      {"colnorm3", {}},
      {"thin", {}},
      {"scalesign", {2.0}},
      {"scalesignwidth", {2.0}},
      {"scalesignheight", {2.0}},
      {"getselpart", {}},
      {"getselpartIMAGE", {}},
      {"crop", {std::int16_t{1}, std::int16_t{1}, std::int16_t{4}, std::int16_t{4}}},
      {"filtercust3", {onesKernel(3)}},
      {"filtercust5", {onesKernel(5)}},
      {"filtermedian", {}},
      {"filtermedianKC", {}},
      {"filterdiffuse", {}},
      {"filteremboss", {}},
      {"filterpixelize", {}},
      {"filtersharpen", {}},
      {"filtersmooth", {}},
      {"filtersolarize", {}},
      {"copypart", {std::int16_t{0}, std::int16_t{0}, std::int16_t{4}, std::int16_t{4}}},
      {"givesegments", {}},
      {"givecheckpattern", {}},
      {"givethicken", {}},
  };
  // The operations that yield, each running while the others are tried.
  const Call running[] = {
      {"colnorm3", {}},
      {"thin", {}},
      {"filtercust3", {onesKernel(3)}},
      {"filtermedian", {}},
      {"filteremboss", {}},
      {"filtersmooth", {}},
      {"givesegments", {}},
      {"givecheckpattern", {}},
      {"givethicken", {}},
  };
  for (const Call& first : running) {
    Shown host(picture);
    const std::int32_t black = host.call("nofpixel", {std::int16_t{0}, std::int16_t{0}, std::int16_t{0}}).toInt32();
    const Outcome outcome = runWithFirstYield(host, first, [&] {
      for (const Call& second : refused)
        EXPECT_EQ(errorOf([&] { host.invoke(second.name, second.kind, second.args); }), kBusy)
            << second.name << " during " << first.name;
      EXPECT_TRUE(host.control.Picture().sameAs(picture)) << first.name;
      // Reading and counting need no work picture.
      EXPECT_EQ(host.call("nofpixel", {std::int16_t{0}, std::int16_t{0}, std::int16_t{0}}).toInt32(), black);
      EXPECT_EQ(host.call("Point", {2.0f, 5.0f}).toInt32(), platform::kBlack);
    });
    EXPECT_TRUE(sameOutcome(outcome, undisturbed(picture, first))) << first.name << " finished as if alone";
  }
}

TEST(OneImageOperationAtATimeTest, TheFilterSnapshotAndTheThinningGridServeOneControlAtATime) {
  // Every control filters through one snapshot and thins on one grid; the
  // control that asks for a buffer in use is refused, the other buffer it
  // may have.
  const Picture first = framedPicture(16, 12);
  const Picture second = framedPicture(13, 11);
  const struct {
    Call running;
    Call refused;
    Call allowed;
  } cases[] = {
      {{"filtercust3", {onesKernel(3)}}, {"filtersmooth", {}}, {"thin", {}}},
      {{"filtermedian", {}}, {"filterpixelize", {}}, {"colnorm3", {}}},
      {{"thin", {}}, {"thin", {}}, {"filtermedian", {}}},
  };
  for (const auto& c : cases) {
    Shown a(first), b(second);
    const Outcome outcome = runWithFirstYield(a, c.running, [&] {
      EXPECT_EQ(errorOf([&] { b.call(c.refused.name); }), kBusy) << c.refused.name << " during " << c.running.name;
      EXPECT_TRUE(b.control.Picture().sameAs(second));
      EXPECT_TRUE(b.control.picture3().picture().isNothing());
      EXPECT_TRUE(sameOutcome(run(b, c.allowed), undisturbed(second, c.allowed)))
          << c.allowed.name << " during " << c.running.name;
    });
    EXPECT_TRUE(sameOutcome(outcome, undisturbed(first, c.running))) << c.running.name;
  }
}

TEST(OneImageOperationAtATimeTest, APointThatTheHostCannotStoreIsPassedOverAndTheThinningGoesOn) {
  const Picture picture = framedPicture(16, 12);
  std::vector<std::pair<int, int>> all;
  {
    Shown host(picture);
    host.control.onCenterlinePoint = [&](std::int32_t x, std::int32_t y) { all.emplace_back(x, y); };
    host.call("thin");
  }
  ASSERT_GE(all.size(), 2u);

  // The host's list of centerline points cannot grow for every second point.
  Shown host(picture);
  std::vector<std::pair<int, int>> stored;
  std::size_t offered = 0;
  host.control.onCenterlinePoint = [&](std::int32_t x, std::int32_t y) {
    if (offered++ % 2 == 1) throw std::bad_alloc();
    stored.emplace_back(x, y);
  };
  EXPECT_EQ(errorOf([&] { host.call("thin"); }), std::nullopt);
  EXPECT_EQ(offered, all.size());
  std::vector<std::pair<int, int>> everySecond;
  for (std::size_t k = 0; k < all.size(); k += 2) everySecond.push_back(all[k]);
  EXPECT_EQ(stored, everySecond);
  EXPECT_EQ(host.control.Picture().image(), undisturbed(picture, {"thin", {}}).picture);
  EXPECT_TRUE(host.control.picture3().picture().isNothing());
}

}  // namespace
