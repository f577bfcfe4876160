/*
 * Fixtures shared by the ruler tests: the library path, a per-test registry redirected through an
 * environment variable, and a host that embeds one ruler and records what it reports. RulerHost
 * registers the library, creates the ruler by ProgID, queries its EmbeddedControl and makes itself
 * the site, so property notices land in notices, and a draw log fills drawn. Its helpers wrap
 * callMember for property get, let and MouseMoved, and wrap readProperties and writeProperties so
 * a failing result is raised through raiseOnFailure with the control's ExceptionInfo.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <vector>

#include "platform/com/dispatch_object.h"
#include "platform/com/embedded_control.h"
#include "platform/com/object_creation.h"
#include "platform/com/registry_store.h"
#include "platform/com/server_library.h"
#include "ruler/tickstrip_identity.h"

namespace rulertest {

// TICKSTRIP_LIBRARY must be defined as a string when the tests are compiled.
inline QString tickstripPath() { return QStringLiteral(TICKSTRIP_LIBRARY); }

// A class registry of its own for one test: TICKSTRIP_REGISTRY names a file
// in a fresh temporary directory while it lives.
class TemporaryRegistry {
 public:
  // The old value is saved before redirecting, and the destructor puts it back.
  TemporaryRegistry() : previous_(qgetenv("TICKSTRIP_REGISTRY")) {
    qputenv("TICKSTRIP_REGISTRY", QFile::encodeName(path()));
  }
  ~TemporaryRegistry() { qputenv("TICKSTRIP_REGISTRY", previous_); }
  // Not copyable, since each copy would restore the variable and remove the directory on its own.
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  // Only names the file; the library or a test creates it.
  QString path() const { return directory_.filePath(QStringLiteral("registry.json")); }
  platform::com::RegistryStore store() const { return platform::com::RegistryStore::load(path()); }

 private:
  QTemporaryDir directory_;
  QByteArray previous_;
};

// A host window holding one ruler: registers the library in a temporary
// registry, creates the ruler by its ProgID, embeds its widget and keeps
// the ruler's property notices and drawing calls.
class RulerHost : public platform::com::ControlSite {
 public:
  // registry_ is declared before library_, so the registry variable is already redirected when the
  // library is built and registered; reversed, registration would go to the outer registry.
  RulerHost() : library_(tickstripPath()) {
    if (library_.registerServer() != platform::com::kOk) throw std::runtime_error("registration failed");
    ruler_ = platform::com::createObject<platform::com::DispatchObject>(QLatin1String(ruler::kRulerProgId),
                                                                        platform::com::kIidDispatch);
    control_ = ruler_.query<platform::com::EmbeddedControl>(platform::com::kIidEmbeddedControl);
    // The site is set before any property is touched, so every notice reaches notices.
    control_->setSite(this);
    control_->setDrawLog([this](const platform::DrawRecord& record) { drawn.push_back(record); });
    // Parenting to window_ embeds the widget; members are destroyed in reverse order, so both
    // ruler pointers are released before window_, library_ and registry_ go.
    control_->widget()->setParent(&window_);
  }
  // The draw log captures this, so it is cleared while drawn still exists.
  ~RulerHost() { control_->setDrawLog(nullptr); }

  void propertyChanged(const QString& name) override { notices.append(name); }

  platform::Variant get(platform::DispId id) {
    std::vector<platform::Variant> args;
    return platform::com::callMember(*ruler_, id, platform::MemberKind::PropertyGet, args);
  }
  void let(platform::DispId id, const platform::Variant& value) {
    std::vector<platform::Variant> args{value};
    platform::com::callMember(*ruler_, id, platform::MemberKind::PropertyLet, args);
  }
  // The floats become Single arguments, in MouseMoved's parameter order.
  void mouseMoved(float x, float labelStep, float firstLabel, float tickSpacing) {
    std::vector<platform::Variant> args{x, labelStep, firstLabel, tickSpacing};
    platform::com::callMember(*ruler_, ruler::kMouseMovedId, platform::MemberKind::Method, args);
  }
  // Redraws the scale (setting the orientation it has) with a fresh log.
  void redraw() {
    const platform::Variant orientation = get(ruler::kOrientationId);
    // The log is cleared before the let so it holds only the drawing that the let causes.
    drawn.clear();
    let(ruler::kOrientationId, orientation);
  }
  void releaseButton(Qt::MouseButton button) {
    QWidget* widget = control_->widget();
    // A release at local point (10, 10) with no buttons left held, sent straight to the ruler's
    // widget.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }
  void readProperties(const platform::PropertyBag& bag) {
    platform::com::ExceptionInfo error;
    platform::com::raiseOnFailure(control_->readProperties(bag, &error), error);
  }
  platform::PropertyBag writeProperties() {
    platform::PropertyBag bag;
    platform::com::ExceptionInfo error;
    platform::com::raiseOnFailure(control_->writeProperties(bag, &error), error);
    return bag;
  }

  // Records of one kind, in order.
  std::vector<platform::DrawRecord> drawnOf(platform::DrawRecord::Kind kind) const {
    std::vector<platform::DrawRecord> records;
    for (const auto& record : drawn)
      if (record.kind == kind) records.push_back(record);
    return records;
  }
  QStringList labels() const {
    QStringList texts;
    for (const auto& record : drawnOf(platform::DrawRecord::Kind::Text)) texts.append(record.text);
    return texts;
  }

  platform::com::DispatchObject& ruler() { return *ruler_; }
  platform::com::EmbeddedControl& control() { return *control_; }

  QStringList notices;
  std::vector<platform::DrawRecord> drawn;

 private:
  TemporaryRegistry registry_;
  platform::com::ServerLibrary library_;
  QWidget window_;
  platform::com::ComPtr<platform::com::DispatchObject> ruler_;
  platform::com::ComPtr<platform::com::EmbeddedControl> control_;
};

}  // namespace rulertest
