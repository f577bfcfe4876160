#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <vector>

#include "platform/core/error.h"
#include "platform/hosting/dispatch.h"
#include "unknown.h"

namespace platform::com {

// The run-time error of a failed late-bound call, carried back to the host.
struct ExceptionInfo {
  ErrorNumber number = ErrorNumber::InvalidCall;
  QString description;
};

// Late binding across a library boundary: a host calls an object's members
// by dispatch identity with variant arguments (see DispatchTable::invoke).
class DispatchObject : public Unknown {
 public:
  // kOk with the member's result, or kException with the run-time error the
  // member raised in *error. The arguments stay as the host passed them.
  virtual HResult invoke(DispId id, MemberKind kind, const std::vector<Variant>& args, Variant* result,
                         ExceptionInfo* error) = 0;

 protected:
  ~DispatchObject() = default;
};

inline constexpr QUuid kIidDispatch{0x00020400, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// For objects: runs a call and turns a run-time error (or a failed
// allocation) into kException with the error in *error.
HResult catchRuntimeError(const std::function<void()>& call, ExceptionInfo* error);

// For objects: runs a member of their table, as catchRuntimeError does.
HResult invokeMember(const DispatchTable& table, DispId id, MemberKind kind, const std::vector<Variant>& args,
                     Variant* result, ExceptionInfo* error);

// For hosts: raises the object's run-time error again on this side of the
// boundary when a call failed.
void raiseOnFailure(HResult status, const ExceptionInfo& error);

// For hosts: calls a member and raises the object's run-time error again on
// this side of the boundary.
Variant callMember(DispatchObject& object, DispId id, MemberKind kind, const std::vector<Variant>& args);

}  // namespace platform::com
