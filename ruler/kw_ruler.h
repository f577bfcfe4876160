#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/core/colour.h"
#include "platform/hosting/property_bag.h"
#include "platform/picture_box/picture_box.h"
#include "platform/widgets/popup_menu.h"

namespace ruler {

// The ruler control: a strip that draws a tick scale with labels along its
// length, horizontal or vertical, and an inverted marker line that its host
// moves. It works on its surface, a picture box in twips that keeps what is
// drawn on it; the host's numbers (label values, spacing) arrive through
// mouseMoved, and the unit the user picks in the context menu is the
// rulerMode the host reads. The control converts no units itself.
class KwRuler {
 public:
  // The design size, in twips.
  static constexpr float kDesignWidth = 4800;
  static constexpr float kDesignHeight = 1095;

  KwRuler();

  std::int32_t rulerMode() const { return rulerMode_; }
  // Any value; 0..3 are the menu's items.
  void setRulerMode(std::int32_t mode);
  std::int32_t orientation() const { return orientation_; }
  // 0 horizontal, any other value vertical.
  void setOrientation(std::int32_t orientation);
  platform::Colour backColor() const { return surface_.backColor(); }
  void setBackColor(platform::Colour colour);
  platform::Colour foreColor() const { return surface_.foreColor(); }
  // Lines already drawn keep their colour until the next redraw.
  void setForeColor(platform::Colour colour);

  // Places and sizes the surface (in its container's twips), drawing the
  // scale afresh when the size changes. Any failure, such as memory running
  // out for the new size or in its redraw, raises with the ruler exactly as
  // it was: its place, its size and what it shows.
  void setBounds(float left, float top, float width, float height);

  // Moves the marker to x (twips along the ruler) and keeps the label step,
  // first label and labelled-tick spacing for the next redraw. Raises
  // Overflow, changing nothing, for a spacing outside the 32-bit range.
  void mouseMoved(float x, float labelStep, float firstLabel, float tickSpacing);

  // A mouse button released on the surface (1 left, 2 right, 4 middle):
  // the right one opens the context menu.
  void mouseUp(int button);

  void readProperties(const platform::PropertyBag& bag);
  void writeProperties(platform::PropertyBag& bag) const;

  platform::PictureBox& surface() { return surface_; }
  const platform::PictureBox& surface() const { return surface_; }

  // Told the property's name after every change through a property. Whatever
  // it throws stays with it: the change stands and the member returns as
  // usual.
  std::function<void(const QString&)> onPropertyChanged;

 private:
  void redraw();
  // Makes the change and draws the scale afresh, or raises OutOfMemory with
  // neither done.
  void redrawAfter(const std::function<void()>& change);
  void drawRuler();
  void drawLabelledTick(float position, float label);
  void drawTick(float position, double fraction);
  float tickPosition(std::int64_t index) const;
  float length() const;
  float crossExtent() const;
  void invertMarkerLine(float at);
  int markerPixel(float at) const;
  void checkCurrentMode();
  void propertyChanged(const QString& name);

  platform::PictureBox surface_;
  platform::PopupMenu menu_;
  std::int32_t rulerMode_ = 0;
  std::int32_t orientation_ = 0;
  std::int32_t tickSpacing_ = 500;
  float labelStep_ = 0;
  float firstLabel_ = 0;
  float markerPos_ = 0;
  bool markerShown_ = false;
};

}  // namespace ruler
