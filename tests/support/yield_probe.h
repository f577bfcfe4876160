#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

namespace testsupport {

// Sees every yield to the event loop while it lives: a queued call that posts
// itself again runs once per pass of the loop. `onYield` runs at each one,
// e.g. to note where a progress bar stands at that moment.
class YieldProbe : public QObject {
 public:
  explicit YieldProbe(std::function<void()> onYield = {}) : onYield_(std::move(onYield)) { post(); }

  int yields = 0;

 private:
  void post() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          ++yields;
          if (onYield_) onYield_();
          post();
        },
        Qt::QueuedConnection);
  }

  std::function<void()> onYield_;
};

}  // namespace testsupport
