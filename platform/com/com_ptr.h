#pragma once

#include <QUuid>
#include <utility>

#include "unknown.h"

namespace platform::com {

// Holds one reference to an object and drops it when it goes.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr& other) : object_(other.object_) {
    if (object_) object_->addRef();
  }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Takes over a reference the caller already holds.
  static ComPtr adopt(T* object) {
    ComPtr pointer;
    pointer.object_ = object;
    return pointer;
  }

  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void reset() {
    if (object_) std::exchange(object_, nullptr)->release();
  }

  // Another interface of the same object, or an empty pointer.
  template <class U>
  ComPtr<U> query(const QUuid& iid) const {
    void* raw = nullptr;
    if (!object_ || !succeeded(object_->queryInterface(iid, &raw))) return {};
    return ComPtr<U>::adopt(static_cast<U*>(raw));
  }

 private:
  T* object_ = nullptr;
};

}  // namespace platform::com
