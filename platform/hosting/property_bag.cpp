#include "property_bag.h"

#include <algorithm>

namespace platform {

namespace {

// Fonts are reference objects: keep and hand out copies, so that neither a
// later change to the written font nor a change by one reader reaches the
// stored value.
Variant detached(const Variant& value) {
  if (value.type() == VariantType::Font) return value.toFont().clone();
  return value;
}

}  // namespace

std::vector<PropertyBag::Entry>::iterator PropertyBag::find(const QString& name) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::find(const QString& name) const {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

Variant PropertyBag::readProperty(const QString& name, const Variant& defaultValue) const {
  const auto entry = find(name);
  return entry == entries_.end() ? defaultValue : detached(entry->value);
}

void PropertyBag::writeProperty(const QString& name, const Variant& value, const Variant& defaultValue) {
  const auto entry = find(name);
  const bool isDefault = !defaultValue.isMissing() && value == defaultValue;
  if (isDefault) {
    if (entry != entries_.end()) entries_.erase(entry);
  } else if (entry != entries_.end()) {
    entry->value = detached(value);
  } else {
    entries_.push_back({name, detached(value)});
  }
}

bool PropertyBag::contains(const QString& name) const { return find(name) != entries_.end(); }

}  // namespace platform
