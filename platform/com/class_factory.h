#pragma once

#include <QUuid>
#include <new>

#include "platform/core/error.h"
#include "unknown.h"

namespace platform::com {

// Makes the objects of one class of a server library.
class ClassFactory : public Unknown {
 public:
  // A new object, handed out as the interface iid. Aggregation (an outer
  // object) is not supported.
  virtual HResult createInstance(Unknown* outer, const QUuid& iid, void** object) = 0;
  // A lock keeps the server library loaded while the host holds it.
  virtual HResult lockServer(bool lock) = 0;

 protected:
  ~ClassFactory() = default;
};

inline constexpr QUuid kIidClassFactory{0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The factory of a class whose objects are made as `new Object(server)`,
// each starting with one reference and counting in the server's count for
// as long as it lives.
template <class Object>
class ObjectFactory final : public ClassFactory {
 public:
  explicit ObjectFactory(ServerCount& server) : server_(server) {}

  HResult queryInterface(const QUuid& iid, void** object) override {
    if (!object) return kPointer;
    if (iid == kIidUnknown || iid == kIidClassFactory) {
      *object = static_cast<ClassFactory*>(this);
      addRef();
      return kOk;
    }
    *object = nullptr;
    return kNoInterface;
  }
  std::uint32_t addRef() override { return references_.add(); }
  std::uint32_t release() override {
    const std::uint32_t left = references_.drop();
    if (left == 0) delete this;
    return left;
  }

  HResult createInstance(Unknown* outer, const QUuid& iid, void** object) override {
    if (!object) return kPointer;
    *object = nullptr;
    if (outer) return kNoAggregation;
    Object* created = nullptr;
    try {
      created = new Object(server_);
    } catch (const std::bad_alloc&) {
      return kOutOfMemory;
    } catch (const RuntimeError&) {
      return kFail;
    }
    const HResult result = created->queryInterface(iid, object);
    created->release();  // the creation's own reference
    return result;
  }

  HResult lockServer(bool lock) override {
    if (lock)
      server_.increment();
    else
      server_.decrement();
    return kOk;
  }

 private:
  ~ObjectFactory() = default;

  ReferenceCount references_;
  ServerCount& server_;
};

}  // namespace platform::com
