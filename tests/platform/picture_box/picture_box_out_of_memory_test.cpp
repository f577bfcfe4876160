// A picture box whose memory runs out, in a forked child under a limit on its
// address space.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include "platform/picture_box/picture_box.h"
#include "platform/picture_box/picture_box_view.h"
#include "support/memory_limit.h"
#include "support/pictures.h"

namespace {

using platform::PictureBox;
using testsupport::plainPicture;

TEST(PictureBoxViewTest, APaintNeedsNoMemoryForAnImage) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  // A box wider than its picture, with nothing drawn on it, shows the
  // picture over the back colour.
  enum { kShown, kWrongPixels, kRaised };
  const int outcome = testsupport::resultInChild([] {
    PictureBox box;
    box.setBackColor(0x00FF00);
    box.setPicture(plainPicture(2000, 2000, 0x0000FF));
    box.move(0, 0, 6000, 2000);
    platform::PictureBoxView view(box, 1.0f, nullptr);
    QImage shown(16, 16, QImage::Format_RGB32);
    try {
      const testsupport::MemoryLimit limit(1 << 20);
      view.render(&shown, QPoint(), QRegion(1990, 0, 16, 16));
    } catch (...) {
      return kRaised;
    }
    return shown.pixel(9, 15) == qRgb(255, 0, 0) && shown.pixel(10, 0) == qRgb(0, 255, 0) ? kShown : kWrongPixels;
  });
  EXPECT_EQ(outcome, kShown);
}

}  // namespace
