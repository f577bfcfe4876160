// The ruler's costs as its host sees them: one marker move (two inverted
// lines) and one redraw of the scale at the design size.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/com/embedded_control.h"
#include "platform/com/object_creation.h"
#include "platform/com/server_library.h"
#include "ruler/tickstrip_identity.h"

namespace {

using namespace platform::com;

struct Ruler {
  QTemporaryDir directory;
  ComPtr<DispatchObject> object;
  Ruler() {
    qputenv("TICKSTRIP_REGISTRY", QFile::encodeName(directory.filePath(QStringLiteral("registry.json"))));
    ServerLibrary(QStringLiteral(TICKSTRIP_LIBRARY)).registerServer();
    object = createObject<DispatchObject>(QLatin1String(ruler::kRulerProgId), kIidDispatch);
  }
  void call(platform::DispId id, platform::MemberKind kind, std::vector<platform::Variant> args) {
    callMember(*object, id, kind, args);
  }
};

void BM_MouseMoved(benchmark::State& state) {
  Ruler ruler;
  float x = 0;
  for (auto _ : state) {
    x = x >= 4800 ? 0 : x + 15;
    ruler.call(ruler::kMouseMovedId, platform::MemberKind::Method, {x, 1.0f, 0.0f, 500.0f});
  }
}
BENCHMARK(BM_MouseMoved);

void BM_Redraw(benchmark::State& state) {
  Ruler ruler;
  for (auto _ : state) ruler.call(ruler::kOrientationId, platform::MemberKind::PropertyLet, {std::int32_t{0}});
}
BENCHMARK(BM_Redraw);

}  // namespace
