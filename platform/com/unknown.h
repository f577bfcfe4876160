#pragma once

#include <QUuid>
#include <atomic>
#include <cstdint>

#include "status.h"

// Objects shared between a host and a server library: each answers for the
// interfaces it offers by identity and counts the references held to it. A
// QUuid has the published memory layout of a GUID (Data1, Data2, Data3,
// Data4), so it serves as the identity type on both sides.
namespace platform::com {

class Unknown {
 public:
  // Hands out the interface with that identity, with a reference added, or
  // sets *object to null and returns kNoInterface.
  virtual HResult queryInterface(const QUuid& iid, void** object) = 0;
  virtual std::uint32_t addRef() = 0;
  // Drops a reference; the object deletes itself with the last one.
  virtual std::uint32_t release() = 0;

 protected:
  ~Unknown() = default;
};

inline constexpr QUuid kIidUnknown{0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The live objects and server locks of one server library: the library may
// be unloaded only while this is zero.
class ServerCount {
 public:
  void increment() { ++count_; }
  void decrement() { --count_; }
  bool isZero() const { return count_ == 0; }

 private:
  std::atomic<int> count_{0};
};

// One object's reference count.
class ReferenceCount {
 public:
  std::uint32_t add() { return ++count_; }
  std::uint32_t drop() { return --count_; }

 private:
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace platform::com
