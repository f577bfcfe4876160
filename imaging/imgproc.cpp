/*
 * Lays out the picture control and keeps its picture, scroll state and host notices in step.
 * Picture2 is a bordered viewport and Picture1, the working picture, sits inside it. Two scroll
 * bars sit to the right of and below the viewport. setExtent stores the size in twips, and
 * UserControl_Resize turns that into pixel geometry before calling resetscroll. resetscroll
 * returns Picture1 to the origin and recomputes both scroll ranges from how far Picture1 reaches
 * past the viewport; the scroll handlers then shift Picture1 by minus the bar's value. The
 * work-picture helpers pick what is copied into Picture3 for an image operation.
 */
#include "imgproc.h"

#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/core/screen.h"
#include "platform/hosting/property_notice.h"
#include "platform/widgets/box_bounds.h"

namespace imaging {

using platform::Picture;
using platform::PictureBox;

namespace {
// The width of a vertical bar and the height of a horizontal one, taken off the control's size to
// leave room for the viewport.
constexpr int kScrollBarThickness = 20;
constexpr int kViewportBorderTotal = 4;  // the sunken border, 2 pixels on each side
}  // namespace

ImgProc::ImgProc(QWidget* parent) : QWidget(parent) {
  picture2_.setBorderStyle(1);
  picture2View_ = new platform::PictureBoxView(picture2_, 1.0f, this);
  picture1_.setAutoSize(true);
  picture1_.setAutoRedraw(true);
  picture1View_ = new platform::PictureBoxView(picture1_, 1.0f, picture2View_->clientArea());
  picture3_.setAutoSize(true);
  picture3_.setAutoRedraw(true);
  picture4_.setAutoRedraw(true);

  shape1_ = new platform::Shape(picture1View_->clientArea());
  shape1_->hide();

  hscroll1_ = new platform::ScrollBar(Qt::Horizontal, this);
  vscroll1_ = new platform::ScrollBar(Qt::Vertical, this);
  for (platform::ScrollBar* bar : {hscroll1_, vscroll1_}) {
    bar->setMin(0);
    bar->setSmallChange(1);
    bar->setLargeChange(8);
  }
  hscroll1_->setGeometry(0, 0, 0, kScrollBarThickness);
  vscroll1_->setGeometry(0, 0, kScrollBarThickness, 0);
  hscroll1_->onChange = hscroll1_->onScroll = [this] { HScroll1_Change(); };
  vscroll1_->onChange = vscroll1_->onScroll = [this] { VScroll1_Change(); };

  // Picture1 sizes itself to each loaded picture, so every new picture size recomputes the scroll
  // ranges.
  picture1_.onResize = [this] { resetscroll(); };
  connectEventRelays();
}

void ImgProc::setExtent(double widthTwips, double heightTwips) {
  // The viewport keeps a picture of nearly the control's size.
  if (!platform::areBoxBounds(0, 0, widthTwips / platform::twipsPerPixelX(), heightTwips / platform::twipsPerPixelY()))
    platform::raise(platform::ErrorNumber::InvalidPropertyValue);
  // The extent is kept in twips; UserControl_Resize divides it by twips per pixel each time it
  // runs.
  extentWidth_ = widthTwips;
  extentHeight_ = heightTwips;
  resize(platform::twipsToPixelsX(widthTwips), platform::twipsToPixelsY(heightTwips));
  UserControl_Resize();
}

// ---------------------------------------------------------------- layout and scrolling

void ImgProc::UserControl_Resize() {
  // Example: 1500 twips at 15 twips per pixel gives 100 pixels, so the viewport is 100 - 20 = 80
  // pixels wide.
  const std::int16_t tx = platform::toInt16(platform::twipsPerPixelX());
  const std::int16_t ty = platform::toInt16(platform::twipsPerPixelY());
  // Below 21 pixels the viewport would vanish; keep it at least 1 pixel.
  const float width = std::max(1.0f, static_cast<float>(extentWidth_ / tx - kScrollBarThickness));
  const float height = std::max(1.0f, static_cast<float>(extentHeight_ / ty - kScrollBarThickness));
  picture2_.move(0, 0, width, height);
  // Rounds half to even: 80.5 becomes 80 and 81.5 becomes 82.
  auto px = [](float v) { return static_cast<int>(platform::roundHalfEven(v)); };
  // The horizontal bar goes right under the viewport and matches its width; the vertical bar goes
  // to its right and matches its height.
  hscroll1_->setGeometry(0, px(picture2_.height() + picture2_.top()), px(picture2_.width()), kScrollBarThickness);
  vscroll1_->setGeometry(px(picture2_.width() + picture2_.left()), 0, kScrollBarThickness, px(picture2_.height()));
  resetscroll();
}

void ImgProc::resetscroll() {
  // Position and bar values are reset before the ranges change, so the shown part always agrees
  // with the bars at 0.
  picture1_.setTop(0);
  picture1_.setLeft(0);
  hscroll1_->setValue16(0);
  vscroll1_->setValue16(0);
  hscroll1_->setEnabled(true);
  vscroll1_->setEnabled(true);
  // The scroll range is a 16-bit value: a picture more than 32767 pixels
  // beyond the viewport is clamped to that range.
  auto range = [](float extra) {
    return static_cast<std::int16_t>(platform::roundHalfEven(std::min(extra, 32767.0f)));
  };
  // Example: a 300-pixel picture in a 200-pixel viewport gives 300 - 200 + 4 = 104 as the bar's
  // maximum. A picture that fits gives 0 or less, and the bar is disabled.
  const float dx = picture1_.width() - picture2_.width() + kViewportBorderTotal;
  if (dx > 0)
    hscroll1_->setMax(range(dx));
  else
    hscroll1_->setEnabled(false);
  const float dy = picture1_.height() - picture2_.height() + kViewportBorderTotal;
  if (dy > 0)
    vscroll1_->setMax(range(dy));
  else
    vscroll1_->setEnabled(false);
}

// A bar value of v shows the picture from pixel v onward, by moving Picture1 to -v.
void ImgProc::HScroll1_Change() { picture1_.setLeft(-static_cast<float>(hscroll1_->value16())); }

void ImgProc::VScroll1_Change() { picture1_.setTop(-static_cast<float>(vscroll1_->value16())); }

// ---------------------------------------------------------------- picture and size

Picture ImgProc::Picture() const { return picture1_.picture(); }

void ImgProc::setPicture(const platform::Picture& picture) {
  // An image operation that is yielding hands its result to Picture1 when
  // it ends, over whatever was assigned meanwhile.
  workPictures_.requireFree();
  picture1_.setPicture(picture);
  // When no picture is loaded, Picture1 is kept at 1 x 1 pixel rather than sized to an empty
  // picture.
  if (picture1_.picture().handle() == 0) {
    picture1_.setWidth(1);
    picture1_.setHeight(1);
  }
  // The notices go out only after the picture and its size are in place.
  notify(QStringLiteral("Picture"));
  notify(QStringLiteral("Picwidth"));
  notify(QStringLiteral("Picheight"));
}

std::int32_t ImgProc::picwidth() const { return platform::toInt32(picture1_.width()); }

void ImgProc::setPicwidth(std::int32_t value) {
  picture1_.setWidth(static_cast<float>(value));
  notify(QStringLiteral("picwidth"));
}

std::int32_t ImgProc::picheight() const { return platform::toInt32(picture1_.height()); }

void ImgProc::setPicheight(std::int32_t value) {
  picture1_.setHeight(static_cast<float>(value));
  notify(QStringLiteral("picheight"));
}

// ---------------------------------------------------------------- the host's side

void ImgProc::notify(const QString& name) { platform::notifyPropertyChanged(onPropertyChanged, name); }

platform::ProgressBar& ImgProc::stepBar(int index) {
  // Bars supplied by the host take precedence. Otherwise std::map creates a bar for a new index on
  // first use.
  if (stepBars_) return stepBars_->stepBar(index);
  return ownBars_[index];
}

// ---------------------------------------------------------------- work pictures

ImgProc::WorkSource ImgProc::sourceFor(std::optional<bool> takeimage) {
  // An omitted takeimage counts as True.
  return takeimage.value_or(true) ? WorkSource::RenderedImage : WorkSource::LoadedPictureCleared;
}

ImgProc::PictureSize ImgProc::loadedPictureSize(const PictureBox& box) {
  const platform::Picture& loaded = box.picture();
  // Converts the picture's stored HIMETRIC size through the box's own scaling, so drawings or
  // resizing of the box do not affect it.
  return {box.scaleX(static_cast<float>(loaded.himetricWidth()), platform::kScaleHimetric, platform::kScalePixels),
          box.scaleY(static_cast<float>(loaded.himetricHeight()), platform::kScaleHimetric, platform::kScalePixels)};
}

void ImgProc::loadWorkPicture(WorkSource source) {
  switch (source) {
    case WorkSource::RenderedImage:
      picture3_.setPicture(picture1_.image());
      break;
    case WorkSource::LoadedPicture:
      picture3_.setPicture(picture1_.picture());
      break;
    case WorkSource::LoadedPictureCleared:
      picture3_.setPicture(picture1_.picture());
      // Clears only the drawing layer of the copy; its loaded picture stays.
      picture3_.cls();
      break;
  }
}

// Unlike setPicture, this sends no notice and does not check workPictures_, because it runs inside
// the operation that holds them.
void ImgProc::setWorkingPicture(const platform::Picture& picture) { picture1_.setPicture(picture); }

}  // namespace imaging
