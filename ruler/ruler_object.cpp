#include "ruler_object.h"

#include <functional>
#include <new>

#include "platform/core/error.h"
#include "platform/core/screen.h"
#include "platform/loop/event_loop.h"
#include "platform/widgets/box_bounds.h"
#include "tickstrip_identity.h"

namespace ruler {

using platform::MemberKind;
using platform::Variant;
using platform::VariantType;
using platform::com::HResult;

namespace {

// Runs the call; memory running out in it ends it quietly, any other failure
// goes on to the caller.
void unlessOutOfMemory(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::RuntimeError& error) {
    if (error.number() != platform::ErrorNumber::OutOfMemory) throw;
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

RulerObject::RulerObject(platform::com::ServerCount& server) : server_(server) {
  server_.increment();
  ruler_.onPropertyChanged = [this](const QString& name) {
    if (site_) site_->propertyChanged(name);
  };
  view_ = new RulerView(ruler_.surface(), platform::twipsPerPixelX());
  view_->onMouseUp = [this](int button) { mouseUp(button); };
  addMembers();
}

RulerObject::~RulerObject() {
  delete view_.data();
  server_.decrement();
}

HResult RulerObject::queryInterface(const QUuid& iid, void** object) {
  if (!object) return platform::com::kPointer;
  if (iid == platform::com::kIidUnknown || iid == platform::com::kIidDispatch || iid == kRulerInterfaceId) {
    *object = static_cast<DispatchObject*>(this);
  } else if (iid == platform::com::kIidEmbeddedControl) {
    *object = static_cast<EmbeddedControl*>(this);
  } else {
    *object = nullptr;
    return platform::com::kNoInterface;
  }
  addRef();
  return platform::com::kOk;
}

std::uint32_t RulerObject::addRef() { return references_.add(); }

std::uint32_t RulerObject::release() {
  const std::uint32_t left = references_.drop();
  if (left == 0) delete this;
  return left;
}

// The members of _kwRuler. Property lets and MouseMoved take their values by
// reference, as the interface declares, and never change them.
void RulerObject::addMembers() {
  auto property = [this](const char* name, platform::DispId id, const char* parameter, auto get, auto let) {
    members_.add({QLatin1String(name), id, MemberKind::PropertyGet, {}, [this, get](const std::vector<Variant>&) {
                    return Variant((ruler_.*get)());
                  }});
    members_.add({QLatin1String(name),
                  id,
                  MemberKind::PropertyLet,
                  {platform::byRef(QLatin1String(parameter), VariantType::Int32)},
                  [this, let](const std::vector<Variant>& args) {
                    (ruler_.*let)(args[0].toInt32());
                    return Variant();
                  }});
  };
  property("RulerMode", kRulerModeId, "New_Mode", &KwRuler::rulerMode, &KwRuler::setRulerMode);
  property("Orientation", kOrientationId, "New_Val", &KwRuler::orientation, &KwRuler::setOrientation);
  property("BackColor", kBackColorId, "New_Val", &KwRuler::backColor, &KwRuler::setBackColor);
  property("ForeColor", kForeColorId, "New_Val", &KwRuler::foreColor, &KwRuler::setForeColor);
  members_.add({QStringLiteral("MouseMoved"),
                kMouseMovedId,
                MemberKind::Method,
                {platform::byRef(QStringLiteral("X"), VariantType::Single),
                 platform::byRef(QStringLiteral("aaa"), VariantType::Single),
                 platform::byRef(QStringLiteral("bbb"), VariantType::Single),
                 platform::byRef(QStringLiteral("ccc"), VariantType::Single)},
                [this](const std::vector<Variant>& args) {
                  ruler_.mouseMoved(args[0].toSingle(), args[1].toSingle(), args[2].toSingle(), args[3].toSingle());
                  return Variant();
                }});
}

HResult RulerObject::invoke(platform::DispId id, MemberKind kind, const std::vector<Variant>& args, Variant* result,
                            platform::com::ExceptionInfo* error) {
  return platform::com::invokeMember(members_, id, kind, args, result, error);
}

void RulerObject::setBounds(float left, float top, float width, float height) {
  // The host's extender has no way to hear of an error: bounds that no box
  // may take are refused by leaving the ruler as it was. Its surface keeps a
  // picture of its size.
  const float tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
  if (!platform::areBoxBounds(left / tx, top / ty, width / tx, height / ty)) return;
  // Nor can it hear of a lack of memory, after which the ruler is as it was.
  unlessOutOfMemory([&] { ruler_.setBounds(left, top, width, height); });
}

HResult RulerObject::readProperties(const platform::PropertyBag& bag, platform::com::ExceptionInfo* error) {
  return platform::com::catchRuntimeError([&] { ruler_.readProperties(bag); }, error);
}

HResult RulerObject::writeProperties(platform::PropertyBag& bag, platform::com::ExceptionInfo* error) {
  return platform::com::catchRuntimeError([&] { ruler_.writeProperties(bag); }, error);
}

void RulerObject::setDrawLog(std::function<void(const platform::DrawRecord&)> log) {
  ruler_.surface().onDraw = std::move(log);
}

void RulerObject::mouseUp(int button) {
  // The menu runs an event loop while it is open, in which the host may
  // drop its last reference: keep the object alive until the handler ends.
  addRef();
  platform::runHandler([&] { ruler_.mouseUp(button); });
  release();
}

}  // namespace ruler
