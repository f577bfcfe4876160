/*
 * Carries a member's run-time error across the library boundary: on the object's side,
 * catchRuntimeError and invokeMember turn a raised error into kException plus an ExceptionInfo,
 * and on the host's side, raiseOnFailure and callMember raise that error again.
 */
#include "dispatch_object.h"

#include <new>

namespace platform::com {

HResult catchRuntimeError(const std::function<void()>& call, ExceptionInfo* error) {
  try {
    call();
    return kOk;
  } catch (const RuntimeError& raised) {
    // A null error pointer still gives kException; only the number and description are lost.
    if (error) *error = {raised.number(), raised.description()};
  } catch (const std::bad_alloc&) {
    if (error) *error = {ErrorNumber::OutOfMemory, standardDescription(ErrorNumber::OutOfMemory)};
  }
  return kException;
}

HResult invokeMember(const DispatchTable& table, DispId id, MemberKind kind, const std::vector<Variant>& args,
                     Variant* result, ExceptionInfo* error) {
  return catchRuntimeError(
      [&] {
        Variant value = table.invoke(id, kind, args);
        if (result) *result = std::move(value);
      },
      error);
}

void raiseOnFailure(HResult status, const ExceptionInfo& error) {
  // Checked before the general failure so that the member's own number and description come back
  // instead of InvalidCall.
  if (status == kException) raise(error.number, error.description);
  if (!succeeded(status)) raise(ErrorNumber::InvalidCall, QStringLiteral("Call failed: %1").arg(statusText(status)));
}

Variant callMember(DispatchObject& object, DispId id, MemberKind kind, const std::vector<Variant>& args) {
  Variant result;
  ExceptionInfo error;
  raiseOnFailure(object.invoke(id, kind, args, &result, &error), error);
  return result;
}

}  // namespace platform::com
