/*
 * Checks how ImgProc passes keyboard, mouse and paint events from its picture views on to host
 * signals, and how the host's handlers can change what happens next. Each test builds a Hosted
 * fixture: a shown control whose handlers record every KeyDown, KeyPress, KeyUp, MouseMove and
 * DblClick. Events are delivered with QApplication::sendEvent, which runs synchronously, so the
 * records are complete as soon as a call returns. Handlers receive their arguments by reference,
 * so a host that sets a key value to zero swallows that key.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "imaging/imgproc.h"
#include "support/pictures.h"

namespace {

using imaging::ImgProc;

// A shown control with a picture larger than its viewport, and a record of
// the events its host receives.
struct Hosted {
  // Connects the handlers before show() and processEvents(), so the control is laid out and
  // visible before any test sends it events.
  Hosted() {
    control.setExtent(2400, 1800);
    control.setPicture(testsupport::plainPicture(700, 557, 0xFFFFFF));
    control.KeyDown.connect([this](std::int16_t& code, std::int16_t& shift) { keys.push_back({'D', code, shift}); });
    control.KeyPress.connect([this](std::int16_t& ascii) { keys.push_back({'P', ascii, 0}); });
    control.KeyUp.connect([this](std::int16_t& code, std::int16_t& shift) { keys.push_back({'U', code, shift}); });
    control.DblClick.connect([this] { ++doubleClicks; });
    control.MouseMove.connect([this](std::int16_t& button, std::int16_t& shift, float& x, float& y) {
      moves.push_back({button, shift, x, y});
    });
    control.show();
    QApplication::processEvents();
  }

  // The widget a real mouse event over the working picture lands on.
  QWidget* pictureSurface() { return control.picture1View().clientArea(); }

  // Returns whether the key was swallowed.
  bool press(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The event is built on the stack and sent straight to the working picture's view, so its
    // accepted flag can be read back once the call returns.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&control.picture1View(), &event);
    return event.isAccepted();
  }

  // Sends a mouse event at a point local to target. The global position comes from mapToGlobal on
  // that same point.
  void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::NoButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Only a press, release or double click has a triggering button, and it is always the left one
    // here; a move names no button, and the held buttons come separately in buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
  }

  // A recorded key event. 'D', 'P' and 'U' mark KeyDown, KeyPress and KeyUp. value is the key
  // code, or the character for a press, and shift is always 0 for a press.
  struct Key {
    char event;
    int value;
    int shift;
    bool operator==(const Key&) const = default;
  };
  // A recorded MouseMove, with the button and shift masks as the host received them and the
  // position in picture units.
  struct Move {
    int button, shift;
    float x, y;
    bool operator==(const Move&) const = default;
  };

  ImgProc control;
  std::vector<Key> keys;
  std::vector<Move> moves;
  int doubleClicks = 0;
};

// Each case expects a KeyDown with the code and shift mask, then a KeyPress only when the event
// carries text. Keys with empty text, such as F1 or Left with Ctrl and Alt, raise KeyDown alone.
TEST(ImgProcEventsTest, KeysReachTheHostAsCodesAndCharacters) {
  using Key = Hosted::Key;
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::vector<Key> expected;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, "a", {{'D', 65, 0}, {'P', 97, 0}}},
      {Qt::Key_A, Qt::ShiftModifier, "A", {{'D', 65, 1}, {'P', 65, 0}}},
      {Qt::Key_F1, Qt::NoModifier, "", {{'D', 112, 0}}},
      {Qt::Key_Return, Qt::NoModifier, "\r", {{'D', 13, 0}, {'P', 13, 0}}},
      {Qt::Key_5, Qt::KeypadModifier, "5", {{'D', 101, 0}, {'P', 53, 0}}},
      {Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, "", {{'D', 37, 6}}},
  };
  // A fresh fixture for each case keeps the recorded keys from running into the next case.
  for (const auto& c : cases) {
    Hosted h;
    EXPECT_FALSE(h.press(c.key, c.modifiers, c.text)) << "a key nobody zeroes goes on";
    EXPECT_EQ(h.keys, c.expected) << c.key;
  }
  Hosted h;
  // A release raises only KeyUp, with no KeyPress.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&h.control.picture1View(), &release);
  EXPECT_EQ(h.keys, std::vector<Key>({{'U', 27, 0}}));
}

TEST(ImgProcEventsTest, AKeyAsciiTheHostSetsTo0IsWhatThePictureSees) {
  Hosted h;
  // This handler is connected after the fixture's recorder. It zeroes the character, and the
  // picture view's own KeyPress then sees 0.
  h.control.KeyPress.connect([](std::int16_t& ascii) { ascii = 0; });
  std::vector<int> seenByPicture;
  h.control.picture1View().KeyPress.connect([&](std::int16_t& ascii) { seenByPicture.push_back(ascii); });
  EXPECT_TRUE(h.press(Qt::Key_B, Qt::NoModifier, "b")) << "the key is swallowed";
  EXPECT_EQ(seenByPicture, std::vector<int>({0}));

  Hosted other;
  // Zeroing the code in KeyDown swallows the key as well, even though Delete has no text.
  other.control.KeyDown.connect([](std::int16_t& code, std::int16_t&) { code = 0; });
  EXPECT_TRUE(other.press(Qt::Key_Delete, Qt::NoModifier, ""));
}

// A press and release in a row raise no MouseMove and no DblClick; only the double-click event
// adds to the count.
TEST(ImgProcEventsTest, ADoubleClickIsRelayedAndSingleClicksAreNot) {
  Hosted h;
  h.mouse(h.pictureSurface(), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  h.mouse(h.pictureSurface(), QEvent::MouseButtonRelease, {10, 10});
  EXPECT_EQ(h.doubleClicks, 0);
  EXPECT_TRUE(h.moves.empty());
  h.mouse(h.pictureSurface(), QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton);
  EXPECT_EQ(h.doubleClicks, 1);
}

// Scroll values of 100 and 7 do not shift the reported points, since positions are taken on the
// picture surface itself. Left and right held together give button 3. After ScaleWidth becomes 350
// on the 700-pixel picture, x 130 is reported as 65.
TEST(ImgProcEventsTest, MouseMovesCarryPictureCoordinatesWhateverTheScrolling) {
  using Move = Hosted::Move;
  Hosted h;
  h.control.hscroll1().setValue16(100);
  h.control.vscroll1().setValue16(7);
  h.mouse(h.pictureSurface(), QEvent::MouseMove, {130, 47});
  h.mouse(h.pictureSurface(), QEvent::MouseMove, {131, 48}, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
  h.control.setScaleWidth(350);  // half as many units as pixels across
  h.mouse(h.pictureSurface(), QEvent::MouseMove, {130, 47});
  EXPECT_EQ(h.moves, std::vector<Move>({{0, 0, 130, 47}, {3, 1, 131, 48}, {0, 0, 65, 47}}));
}

// The 50 by 40 picture is smaller than the viewport, so these control points land on the viewport
// or the scroll bars rather than the picture surface.
TEST(ImgProcEventsTest, MovesAroundThePictureAndOnADisabledControlRaiseNothing) {
  Hosted h;
  h.control.setPicture(testsupport::plainPicture(50, 40, 0xFFFFFF));
  for (QPoint outside : {QPoint(100, 80), QPoint(60, 110), QPoint(150, 50)}) {  // viewport, bars
    QWidget* target = h.control.childAt(outside);
    ASSERT_NE(target, nullptr);
    h.mouse(target, QEvent::MouseMove, target->mapFrom(&h.control, QPointF(outside)));
  }
  EXPECT_TRUE(h.moves.empty());

  // Once the control is disabled, neither mouse nor key input reaches the host.
  h.control.setEnabled(false);
  h.mouse(h.pictureSurface(), QEvent::MouseMove, {10, 10});
  h.press(Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_TRUE(h.moves.empty());
  EXPECT_TRUE(h.keys.empty());
}

// While AutoRedraw is on, a repaint raises no Paint; once it is off, the same repaint raises Paint
// once.
TEST(ImgProcEventsTest, PaintIsRaisedOnlyWhileThePictureKeepsNoImage) {
  Hosted h;
  int paints = 0;
  h.control.Paint.connect([&] { ++paints; });
  h.control.picture1().setAutoRedraw(true);
  h.control.picture1View().repaint();
  EXPECT_EQ(paints, 0);
  h.control.picture1().setAutoRedraw(false);
  h.control.picture1View().repaint();
  EXPECT_EQ(paints, 1);
}

}  // namespace
