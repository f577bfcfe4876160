#pragma once

#include <QImage>
#include <QString>
#include <QUuid>
#include <functional>

#include "dispatch_object.h"
#include "platform/hosting/property_bag.h"
#include "platform/picture_box/picture_box.h"
#include "unknown.h"

class QWidget;

// How a host places a control from a server library on its window: the
// control hands out its widget, takes its position and size from the host
// (in twips, as the host's extender does), tells the host about property
// changes and keeps its settings in the host's property bag.
namespace platform::com {

// The host's side.
class ControlSite {
 public:
  // After a change through a property, once it is complete: whatever this
  // throws leaves the change made and does not reach the caller who made it.
  virtual void propertyChanged(const QString& name) = 0;

 protected:
  ~ControlSite() = default;
};

class EmbeddedControl : public Unknown {
 public:
  // The site gets the property-change notices from now on (null: none).
  virtual void setSite(ControlSite* site) = 0;
  // The control's widget; the host gives it a parent. The control deletes it
  // with its last reference unless the host has deleted it before.
  virtual QWidget* widget() = 0;
  // Position in the parent and size, in twips. Bounds that no box may take
  // (platform/widgets/box_bounds.h), or that there is no memory for, leave the
  // control as it was.
  virtual void setBounds(float left, float top, float width, float height) = 0;
  virtual HResult readProperties(const PropertyBag& bag, ExceptionInfo* error) = 0;
  virtual HResult writeProperties(PropertyBag& bag, ExceptionInfo* error) = 0;
  // What the control's surface shows now.
  virtual QImage surfaceImage() const = 0;
  // Every drawing call on the surface from now on (an empty function: none).
  virtual void setDrawLog(std::function<void(const DrawRecord&)> log) = 0;

 protected:
  ~EmbeddedControl() = default;
};

inline constexpr QUuid kIidEmbeddedControl{0x443474E4, 0xDA64, 0x4CA4, 0x88, 0x85, 0x45, 0x2A, 0xB2, 0xA4, 0xA7, 0xEB};

}  // namespace platform::com
