/*
 * Tests the mouse marker by comparing the ruler's surface with a reference copy: after each move,
 * one pixel column (or row, on a vertical ruler) should differ, fully inverted. MarkerHost keeps
 * that reference in scale, taken before any move. Anything that redraws needs scale taken again.
 * Further tests cover a spacing that overflows, a widget the host deleted, and conversion of
 * mouseMoved's arguments.
 */
#include <gtest/gtest.h>

#include "ruler_host.h"
#include "support/errors.h"
#include "support/variant_checks.h"

// The marker by the pixels it leaves: the design size is 320 x 73 pixels at
// 15 twips a pixel.
namespace {

using rulertest::RulerHost;

// The columns (or rows) where the surface differs from the reference, each
// only if the whole line differs by inversion.
std::vector<int> invertedLines(const QImage& reference, const QImage& now, bool columns) {
  // A changed line that is not wholly inverted is stored as -1000 - i, so it never equals a real
  // index and still shows in the failure output.
  std::vector<int> lines;
  const int count = columns ? now.width() : now.height();
  const int length = columns ? now.height() : now.width();
  for (int i = 0; i < count; ++i) {
    int inverted = 0, changed = 0;
    for (int j = 0; j < length; ++j) {
      const int x = columns ? i : j, y = columns ? j : i;
      // The alpha byte is masked off so only the colour is compared.
      const QRgb before = reference.pixel(x, y) & 0xFFFFFF, after = now.pixel(x, y) & 0xFFFFFF;
      changed += before != after;
      inverted += after == (~before & 0xFFFFFF);
    }
    // A line counts as inverted only when every one of its pixels is the bitwise inverse of the
    // reference.
    if (changed > 0) lines.push_back(inverted == length ? i : -1000 - i);
  }
  return lines;
}

struct MarkerHost : RulerHost {
  QImage scale = control().surfaceImage();
  std::vector<int> marked(bool columns = true) { return invertedLines(scale, control().surfaceImage(), columns); }
  void moveTo(float x) { mouseMoved(x, 1, 0, 500); }
};

TEST(RulerMarkerTest, EachMoveInvertsTheNewLineAndRestoresTheOldOne) {
  MarkerHost host;
  // 1500 twips / 15 gives column 100.
  host.moveTo(1500);
  EXPECT_EQ(host.marked(), std::vector<int>{100});
  host.moveTo(3000);
  EXPECT_EQ(host.marked(), std::vector<int>{200});
  int markerLines = 0;
  for (const auto& record : host.drawn) {
    // The old marker is erased at 1500, so only one record stands at 3000.
    if (record.kind == platform::DrawRecord::Kind::Line && record.x1 == 3000) {
      ++markerLines;
      EXPECT_EQ(record.drawMode, platform::kDrawInvert);
    }
  }
  EXPECT_EQ(markerLines, 1) << "the new marker is one inverted line";
}

TEST(RulerMarkerTest, AMoveToTheShownPlaceKeepsTheMarker) {
  MarkerHost host;
  host.moveTo(1500);
  host.moveTo(1500);
  EXPECT_EQ(host.marked(), std::vector<int>{100});
  // 1505 / 15 is 100.33, still column 100, so the marker stays; inverting it again would erase it.
  host.moveTo(1505);  // the same pixel column
  EXPECT_EQ(host.marked(), std::vector<int>{100});
  host.moveTo(3000);
  EXPECT_EQ(host.marked(), std::vector<int>{200});
}

TEST(RulerMarkerTest, AMarkerAtZeroOrBeforeTheRulerIsErasedByTheNextMove) {
  MarkerHost host;
  host.moveTo(0);
  EXPECT_EQ(host.marked(), std::vector<int>{0});
  host.moveTo(1500);
  EXPECT_EQ(host.marked(), std::vector<int>{100});
  // -300 lies before the ruler, so nothing new is shown and column 100 is restored.
  host.moveTo(-300);
  EXPECT_TRUE(host.marked().empty());
  host.moveTo(3000);
  EXPECT_EQ(host.marked(), std::vector<int>{200});
}

TEST(RulerMarkerTest, AVerticalRulerMarksARowAcrossItsWholeWidth) {
  MarkerHost host;
  host.let(ruler::kOrientationId, std::int32_t{1});
  // The orientation change redraws, so the reference is taken again.
  host.scale = host.control().surfaceImage();
  // 300 twips is row 20.
  host.moveTo(300);
  EXPECT_EQ(host.marked(false), std::vector<int>{20});
}

TEST(RulerMarkerTest, ARedrawForgetsTheMarkerSoTheNextMoveDrawsOnlyTheNewLine) {
  MarkerHost host, unmarked;
  host.moveTo(1500);
  // Setting the same orientation still redraws, wiping the marker at 1500.
  host.let(ruler::kOrientationId, std::int32_t{0});
  unmarked.moveTo(-300);  // the same labels, no line in sight
  unmarked.let(ruler::kOrientationId, std::int32_t{0});
  EXPECT_EQ(host.control().surfaceImage(), unmarked.control().surfaceImage());

  host.scale = host.control().surfaceImage();
  // If the marker at 1500 were still remembered, this move would invert it again and a second
  // column would show.
  host.moveTo(3000);
  EXPECT_EQ(host.marked(), std::vector<int>{200});
}

TEST(RulerMarkerTest, ASpacingBeyondThirtyTwoBitsFailsAndChangesNothing) {
  MarkerHost host;
  // Labels start at 7 and rise by 2.
  host.mouseMoved(1500, 2, 7, 500);
  const QImage before = host.control().surfaceImage();
  // 3e9 is beyond the 32-bit range, so the call raises Overflow and the surface stays as it was.
  EXPECT_EQ(testsupport::errorOf([&] { host.mouseMoved(3000, 5, 9, 3e9f); }), platform::ErrorNumber::Overflow);
  EXPECT_EQ(host.control().surfaceImage(), before);
  host.mouseMoved(3000, 2, 7, 500);
  // The marker moving from 1500 to 3000 shows the failed call did not move it.
  EXPECT_EQ(host.marked(), std::vector<int>{200}) << "the marker was still at 1500";
  host.redraw();
  EXPECT_EQ(host.labels().mid(0, 2), (QStringList{" 7", " 9"})) << "the failed call kept the labels";
}

TEST(RulerMarkerTest, TheRulerKeepsWorkingAfterItsHostDeletedTheWidget) {
  MarkerHost host;
  // Once the host deletes the widget, widget() returns null, yet moves and redraws still draw into
  // the surface.
  delete host.control().widget();
  EXPECT_EQ(host.control().widget(), nullptr);
  host.moveTo(1500);
  EXPECT_EQ(host.marked(), std::vector<int>{100});
  host.redraw();
  EXPECT_EQ(host.drawnOf(platform::DrawRecord::Kind::Line).size(), 100u);
}

TEST(RulerMarkerTest, MouseMovedTakesConvertedValuesAndLeavesItsArgumentsAsTheHostPassedThem) {
  MarkerHost host;
  // Values of other types: 1500.0, the string "0.5", int16 3 and 999.5 become x, step, first label
  // and spacing.
  std::vector<platform::Variant> args{1500.0, "0.5", std::int16_t{3}, 999.5};
  const std::vector<platform::Variant> passed = args;
  platform::com::callMember(host.ruler(), ruler::kMouseMovedId, platform::MemberKind::Method, args);
  EXPECT_EQ(host.marked(), std::vector<int>{100});
  // keptAsPassed checks that conversion did not rewrite the caller's arguments.
  for (std::size_t i = 0; i < args.size(); ++i) EXPECT_TRUE(testsupport::keptAsPassed(args[i], passed[i])) << i;
  host.redraw();
  // A spacing of 1000 twips (999.5 to the even neighbour): on 4800 twips
  // the labels stand at 1000 to 4000, and one more past the end.
  EXPECT_EQ(host.labels(), (QStringList{" 3", " 3.5", " 4", " 4.5", " 5"}));
}

}  // namespace
