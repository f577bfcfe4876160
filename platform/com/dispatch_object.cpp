#include "dispatch_object.h"

#include <new>

namespace platform::com {

namespace {

// The error as the host gets it. Its text is made anew, which takes memory:
// where there is none, the standard text of its number, which takes none,
// rather than a failed allocation that would reach the host across the
// library's boundary.
ExceptionInfo exceptionInfoOf(const RuntimeError& raised) {
  try {
    return {raised.number(), raised.description()};
  } catch (const std::bad_alloc&) {
    return {raised.number(), standardDescription(raised.number())};
  }
}

}  // namespace

HResult catchRuntimeError(const std::function<void()>& call, ExceptionInfo* error) {
  try {
    call();
    return kOk;
  } catch (const RuntimeError& raised) {
    if (error) *error = exceptionInfoOf(raised);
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
