#pragma once

#include <QLocale>
#include <clocale>
#include <string>

namespace testsupport {

// Qt's number format for the time of a scope; the user's comes back after.
class LocaleScope {
 public:
  explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleScope() { QLocale::setDefault(previous_); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  QLocale previous_;
};

// The C library's locale switched to one that writes numbers with a decimal
// comma, for the time of a scope. Such a locale exists only when it has been
// generated on the machine: found() says whether one was.
class CommaCLocaleScope {
 public:
  CommaCLocaleScope() : previous_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
      if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point == std::string(",")) return;
    std::setlocale(LC_ALL, previous_.c_str());
    previous_.clear();
  }
  ~CommaCLocaleScope() {
    if (found()) std::setlocale(LC_ALL, previous_.c_str());
  }
  CommaCLocaleScope(const CommaCLocaleScope&) = delete;
  CommaCLocaleScope& operator=(const CommaCLocaleScope&) = delete;

  bool found() const { return !previous_.empty(); }

 private:
  std::string previous_;  // empty when no comma locale was found
};

}  // namespace testsupport
