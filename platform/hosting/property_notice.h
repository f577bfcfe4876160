#pragma once

#include <QString>
#include <functional>

namespace platform {

// Tells the host, through its handler (if any), that a property has
// changed. The notice goes out once the change is complete, so whatever the
// handler fails with (memory running out, a run-time error, any exception)
// is the host's own failure: it stays with the handler, the change stands
// and the control goes on as if the notice had been taken.
void notifyPropertyChanged(const std::function<void(const QString&)>& handler, const QString& name) noexcept;

}  // namespace platform
