#pragma once

#include <QString>
#include <vector>

#include "variant.h"

namespace platform {

// The host's store of one control's settings: named values in the order they
// were written. Names match without regard to case. A value is stored, not
// shared: a font is kept as a copy of its attributes, and reading gives a
// new font object each time.
class PropertyBag {
 public:
  struct Entry {
    QString name;
    Variant value;
  };

  // The stored value, or defaultValue when the name is not stored.
  Variant readProperty(const QString& name, const Variant& defaultValue = Variant()) const;

  // Stores the value unless it equals defaultValue (a missing default stores
  // it always). An entry of the same name is replaced in place, or removed
  // when the new value equals the default, so that reading gives the default.
  void writeProperty(const QString& name, const Variant& value, const Variant& defaultValue = Variant::missing());

  bool contains(const QString& name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry>::iterator find(const QString& name);
  std::vector<Entry>::const_iterator find(const QString& name) const;

  std::vector<Entry> entries_;
};

}  // namespace platform
