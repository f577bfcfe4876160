#include "kw_ruler.h"

#include "label_text.h"
#include "platform/core/numeric.h"
#include "platform/core/screen.h"
#include "platform/hosting/font_object.h"
#include "platform/hosting/property_notice.h"

namespace ruler {

namespace {

const QString kModeCaptions[] = {QStringLiteral("Centimeter"), QStringLiteral("Inch"), QStringLiteral("Pixel * 100"),
                                 QStringLiteral("Twip * 1000")};

// Keeps a redraw short whatever the surface's size or the host's spacing: a
// scale of more ticks than this is a smear of lines anyway.
constexpr std::int64_t kMaxTickGroups = 10000;

constexpr int kRightButton = 2;

}  // namespace

KwRuler::KwRuler() : surface_(platform::twipsPerPixelX()), menu_(QStringLiteral("Kontext")) {
  surface_.setScaleMode(platform::kScaleTwips);
  surface_.setAutoRedraw(true);
  surface_.setFont(platform::Font());
  surface_.setForeColor(platform::kButtonText);
  surface_.setBackColor(platform::kInfoBackground);
  surface_.move(0, 0, kDesignWidth, kDesignHeight);
  surface_.onResize = [this] { redraw(); };

  for (const QString& caption : kModeCaptions) menu_.addItem(caption);
  menu_.onOpen = [this] { checkCurrentMode(); };
  menu_.onChoose = [this](int index) { setRulerMode(index); };

  setRulerMode(1);
}

// ---------------------------------------------------------------- properties

void KwRuler::setRulerMode(std::int32_t mode) {
  redrawAfter([&] { rulerMode_ = mode; });
  propertyChanged(QStringLiteral("RulerMode"));
}

void KwRuler::setOrientation(std::int32_t orientation) {
  redrawAfter([&] { orientation_ = orientation; });
  propertyChanged(QStringLiteral("Orientation"));
}

void KwRuler::setBackColor(platform::Colour colour) {
  // A new back colour wipes the surface; draw the scale again rather than
  // leave the ruler blank until the next resize.
  redrawAfter([&] { surface_.setBackColor(colour); });
  propertyChanged(QStringLiteral("BackColor"));
}

void KwRuler::setForeColor(platform::Colour colour) {
  surface_.setForeColor(colour);
  propertyChanged(QStringLiteral("ForeColor"));
}

void KwRuler::setBounds(float left, float top, float width, float height) {
  // Going back must not fail: all it needs is kept before anything changes,
  // the surface's image shared rather than copied.
  platform::PictureBox::Snapshot surfaceWas = surface_.snapshot();
  const bool markerShownWas = markerShown_;
  const float markerPosWas = markerPos_;
  try {
    surface_.move(left, top, width, height);
  } catch (...) {
    markerShown_ = markerShownWas;
    markerPos_ = markerPosWas;
    surface_.restore(std::move(surfaceWas));
    throw;
  }
}

void KwRuler::propertyChanged(const QString& name) { platform::notifyPropertyChanged(onPropertyChanged, name); }

// ---------------------------------------------------------------- scale

void KwRuler::redraw() {
  redrawAfter([] {});
}

void KwRuler::redrawAfter(const std::function<void()>& change) {
  // The image for the new scale is had before anything changes, so that a
  // lack of memory leaves the ruler as it was, and drawing needs none.
  QImage image = surface_.imageToRedrawOn();
  change();
  surface_.clsOnto(std::move(image));
  markerShown_ = false;
  markerPos_ = 0;
  drawRuler();
}

float KwRuler::length() const { return orientation_ == 0 ? surface_.scaleWidth() : surface_.scaleHeight(); }

float KwRuler::crossExtent() const { return orientation_ == 0 ? surface_.scaleHeight() : surface_.scaleWidth(); }

// The k-th tick stands at k tenths of the spacing; computing each position
// afresh keeps far ticks exact and the loop finite however small the step.
float KwRuler::tickPosition(std::int64_t index) const {
  return static_cast<float>(static_cast<double>(index) * (tickSpacing_ / 10.0));
}

void KwRuler::drawRuler() {
  if (tickSpacing_ <= 0) return;
  // Every redraw numbers from the first label the host passed.
  float label = firstLabel_;
  // Whole groups of ten: the last one may run past the end (the surface
  // clips it).
  for (std::int64_t group = 0; group < kMaxTickGroups && tickPosition(group * 10 + 1) < length(); ++group) {
    for (int d = 1; d <= 10; ++d) {
      const float position = tickPosition(group * 10 + d);
      if (d == 10) {
        drawLabelledTick(position, label);
        label = label + labelStep_;
      } else {
        drawTick(position, d == 5 ? 0.5 : 0.125);
      }
    }
  }
}

void KwRuler::drawLabelledTick(float position, float label) {
  const float across = crossExtent();
  if (orientation_ == 0) {
    surface_.line(position, 0, position, across);
    surface_.setCurrentX(position);
    surface_.setCurrentY(0);
  } else {
    surface_.line(0, position, across, position);
    surface_.setCurrentX(0);
    surface_.setCurrentY(position);
  }
  surface_.print(labelText(label));
}

// Ticks rise from the bottom edge of a horizontal ruler and reach in from
// the right edge of a vertical one.
void KwRuler::drawTick(float position, double fraction) {
  const float across = crossExtent();
  const auto start = static_cast<float>(across - across * fraction);
  if (orientation_ == 0)
    surface_.line(position, start, position, across);
  else
    surface_.line(start, position, across, position);
}

// ---------------------------------------------------------------- marker

void KwRuler::mouseMoved(float x, float labelStep, float firstLabel, float tickSpacing) {
  const std::int32_t spacing = platform::toInt32(tickSpacing);
  // Inverting the same pixels twice would leave no marker at all.
  if (!markerShown_ || markerPixel(x) != markerPixel(markerPos_)) {
    // Pixels of the surface's own first: a lack of memory raises before
    // anything is drawn or kept.
    surface_.pixelRows();
    surface_.setDrawMode(platform::kDrawInvert);
    invertMarkerLine(x);
    if (markerShown_) invertMarkerLine(markerPos_);
    surface_.setDrawMode(platform::kDrawCopyPen);
  }
  labelStep_ = labelStep;
  firstLabel_ = firstLabel;
  tickSpacing_ = spacing;
  markerPos_ = x;
  markerShown_ = true;
}

void KwRuler::invertMarkerLine(float at) {
  if (orientation_ == 0)
    surface_.line(at, 0, at, surface_.scaleHeight());
  else
    surface_.line(0, at, surface_.scaleWidth(), at);
}

int KwRuler::markerPixel(float at) const { return orientation_ == 0 ? surface_.toPixelX(at) : surface_.toPixelY(at); }

// ---------------------------------------------------------------- context menu

void KwRuler::mouseUp(int button) {
  if (button == kRightButton) menu_.popup();
}

void KwRuler::checkCurrentMode() {
  for (int index = 0; index < menu_.count(); ++index) menu_.setChecked(index, false);
  // A mode from a bag or a host may name no item: then none is checked.
  if (rulerMode_ >= 0 && rulerMode_ < menu_.count()) menu_.setChecked(rulerMode_, true);
}

// ---------------------------------------------------------------- persistence

void KwRuler::readProperties(const platform::PropertyBag& bag) {
  // Convert all four first, so that a bad value changes nothing.
  const std::int32_t orientation = bag.readProperty(QStringLiteral("Orientation"), std::int32_t{0}).toInt32();
  const std::int32_t mode = bag.readProperty(QStringLiteral("RulerMode"), std::int32_t{0}).toInt32();
  const platform::Colour back = bag.readProperty(QStringLiteral("BackColor"), platform::kInfoBackground).toInt32();
  const platform::Colour fore = bag.readProperty(QStringLiteral("ForeColor"), platform::kButtonText).toInt32();

  // One redraw, in the stored colours, had as a whole or not at all.
  redrawAfter([&] {
    orientation_ = orientation;
    rulerMode_ = mode;
    surface_.setBackColor(back);
    surface_.setForeColor(fore);
  });
  propertyChanged(QStringLiteral("RulerMode"));
}

void KwRuler::writeProperties(platform::PropertyBag& bag) const {
  bag.writeProperty(QStringLiteral("Orientation"), orientation_, std::int32_t{0});
  bag.writeProperty(QStringLiteral("RulerMode"), rulerMode_, std::int32_t{0});
  bag.writeProperty(QStringLiteral("BackColor"), surface_.backColor(), platform::kInfoBackground);
  bag.writeProperty(QStringLiteral("ForeColor"), surface_.foreColor(), platform::kButtonText);
}

}  // namespace ruler
