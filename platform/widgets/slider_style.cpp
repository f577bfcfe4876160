#include "slider_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

namespace platform {

namespace {

// Long enough to grab, short enough to leave a 57-pixel bar room to move.
constexpr int kThumbLength = 9;

// The platform styles size a thumb by the share of the range one page is,
// with a minimum that fills a short bar's whole track. This one keeps the
// thumb at one length and places it by the value alone.
class FixedThumbStyle : public QProxyStyle {
 public:
  FixedThumbStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const bool movesWithTheValue =
        part == SC_ScrollBarSlider || part == SC_ScrollBarAddPage || part == SC_ScrollBarSubPage;
    if (control != CC_ScrollBar || !bar || !movesWithTheValue)
      return QProxyStyle::subControlRect(control, option, part, widget);
    // Worked out left to right, and turned for a right-to-left layout at the end.
    const QRect groove =
        visualRect(bar->direction, bar->rect, QProxyStyle::subControlRect(control, option, SC_ScrollBarGroove, widget));
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int trackLength = horizontal ? groove.width() : groove.height();
    const int thumbLength = std::min(kThumbLength, trackLength);
    const int offset = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                               trackLength - thumbLength, bar->upsideDown);
    // Along the track: the sub page, the thumb, the add page.
    int start = 0, length = offset;
    if (part == SC_ScrollBarSlider) start = offset, length = thumbLength;
    if (part == SC_ScrollBarAddPage) start = offset + thumbLength, length = trackLength - start;
    const QRect along = horizontal ? QRect(groove.left() + start, groove.top(), length, groove.height())
                                   : QRect(groove.left(), groove.top() + start, groove.width(), length);
    return visualRect(bar->direction, bar->rect, along);
  }

  // Over the base look, the thumb is drawn as a raised block with a dark
  // outline, so that it stands out from the light track.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar || !(option->subControls & SC_ScrollBarSlider)) return;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (thumb.isEmpty()) return;
    const QPalette& palette = option->palette;
    painter->save();
    painter->setPen(palette.color(QPalette::Shadow));
    painter->setBrush(palette.button());
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->setPen(palette.color(QPalette::Light));
    painter->drawLine(thumb.left() + 1, thumb.top() + 1, thumb.right() - 1, thumb.top() + 1);
    painter->drawLine(thumb.left() + 1, thumb.top() + 1, thumb.left() + 1, thumb.bottom() - 1);
    painter->restore();
  }
};

}  // namespace

QStyle* sliderStyle() {
  static QStyle* const style = [] {
    QStyle* made = new FixedThumbStyle;
    made->setParent(qApp);
    return made;
  }();
  return style;
}

}  // namespace platform
