/*
 * Declares the COM object that wraps a KwRuler model. Reference counting goes through addRef and
 * release, late-bound calls go through invoke against a DispatchTable filled in the constructor,
 * and embedding goes through a RulerView over the model's surface. Construction and destruction
 * count the object against the server.
 */
#pragma once

#include <QPointer>

#include "kw_ruler.h"
#include "platform/com/embedded_control.h"
#include "ruler_view.h"

namespace ruler {

// The ruler as the library hands it to hosts: its members by dispatch
// identity (the _kwRuler interface) and its widget, bounds and property bag
// through EmbeddedControl.
class RulerObject final : public platform::com::DispatchObject, public platform::com::EmbeddedControl {
 public:
  explicit RulerObject(platform::com::ServerCount& server);

  platform::com::HResult queryInterface(const QUuid& iid, void** object) override;
  std::uint32_t addRef() override;
  std::uint32_t release() override;

  platform::com::HResult invoke(platform::DispId id, platform::MemberKind kind,
                                const std::vector<platform::Variant>& args, platform::Variant* result,
                                platform::com::ExceptionInfo* error) override;

  void setSite(platform::com::ControlSite* site) override { site_ = site; }
  QWidget* widget() override { return view_; }
  void setBounds(float left, float top, float width, float height) override;
  platform::com::HResult readProperties(const platform::PropertyBag& bag, platform::com::ExceptionInfo* error) override;
  platform::com::HResult writeProperties(platform::PropertyBag& bag, platform::com::ExceptionInfo* error) override;
  QImage surfaceImage() const override { return ruler_.surface().renderedImage(); }
  void setDrawLog(std::function<void(const platform::DrawRecord&)> log) override;

 private:
  // Private, so the object is destroyed only by release when the count reaches zero.
  ~RulerObject();
  void addMembers();
  void mouseUp(int button);

  platform::com::ReferenceCount references_;
  platform::com::ServerCount& server_;
  KwRuler ruler_;
  platform::DispatchTable members_;
  // A QPointer becomes null if the host deletes the widget first, after which widget() returns
  // null.
  QPointer<RulerView> view_;
  platform::com::ControlSite* site_ = nullptr;
};

}  // namespace ruler
