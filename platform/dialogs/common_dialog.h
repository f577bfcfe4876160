#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

// The open and save file dialogs with the chosen name kept between uses, as
// the program's one dialog control keeps it. A cancelled dialog leaves the
// name as it was. The save dialog does not ask about replacing a file: the
// caller asks about the name it writes.
class CommonDialog {
 public:
  enum class Kind { Open, Save };

  // True when a name was chosen, false for a cancel.
  bool showOpen();
  bool showSave();

  const QString& fileName() const { return fileName_; }
  void setFileName(const QString& name) { fileName_ = name; }

  // Tests answer the dialogs: the responder gets the kind and the current
  // name and returns the chosen name, or nothing for a cancel.
  using Responder = std::function<std::optional<QString>(Kind, const QString&)>;
  void setResponder(Responder responder) { responder_ = std::move(responder); }

 private:
  bool show(Kind kind);

  QString fileName_;
  Responder responder_;
};

}  // namespace platform
