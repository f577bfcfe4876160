/*
 * Keeps a control's members in a list searched in order, and calls one by identity and kind after
 * matching its arguments to the declared parameters. Missing trailing arguments are filled in, and
 * typed ones are converted. invoke wraps invokeMember so that allocation and length failures
 * become the OutOfMemory run-time error. The optional helpers let a body read an argument the
 * caller left out as no value.
 */
#include "dispatch.h"

#include <new>
#include <stdexcept>

#include "platform/core/error.h"

namespace platform {

// The fields are set in the order name, type, byRef, optional.
Parameter byVal(const QString& name, std::optional<VariantType> type) { return {name, type, false, false}; }
Parameter byRef(const QString& name, std::optional<VariantType> type) { return {name, type, true, false}; }
Parameter optionalByVal(const QString& name, std::optional<VariantType> type) { return {name, type, false, true}; }
Parameter optionalByRef(const QString& name, std::optional<VariantType> type) { return {name, type, true, true}; }

void DispatchTable::add(Member member) { members_.push_back(std::move(member)); }

// When several members share a name, the first one added gives the identity.
std::optional<DispId> DispatchTable::idOf(const QString& name) const {
  for (const Member& member : members_)
    if (member.name.compare(name, Qt::CaseInsensitive) == 0) return member.id;
  return std::nullopt;
}

// Both identity and kind must match, because one identity can appear under several kinds.
const Member* DispatchTable::find(DispId id, MemberKind kind) const {
  for (const Member& member : members_)
    if (member.id == id && member.kind == kind) return &member;
  return nullptr;
}

Variant DispatchTable::invoke(DispId id, MemberKind kind, const std::vector<Variant>& args) const {
  // Memory running out anywhere in the call, or a size that no allocation
  // can have, reaches the host as the run-time error, as every other failure
  // of a member does, instead of ending a host that catches only those.
  try {
    return invokeMember(id, kind, args);
  } catch (const std::bad_alloc&) {
    raise(ErrorNumber::OutOfMemory);
  } catch (const std::length_error&) {
    raise(ErrorNumber::OutOfMemory);
  }
}

Variant DispatchTable::invokeMember(DispId id, MemberKind kind, const std::vector<Variant>& args) const {
  const Member* member = find(id, kind);
  if (!member) raise(ErrorNumber::MemberNotFound);
  const std::vector<Parameter>& parameters = member->parameters;
  // Fewer arguments than parameters is allowed, because the remaining ones are filled in as
  // Missing below.
  if (args.size() > parameters.size()) raise(ErrorNumber::WrongArgumentCount);

  std::vector<Variant> converted;
  converted.reserve(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Parameter& parameter = parameters[i];
    // A parameter the caller did not pass counts as Missing, just as an explicit Missing argument
    // does.
    const Variant given = i < args.size() ? args[i] : Variant::missing();
    if (given.isMissing()) {
      if (!parameter.optional) raise(ErrorNumber::WrongArgumentCount);
      converted.push_back(given);
    } else {
      // A parameter with no type passes the variant unchanged, and a failed conversion raises
      // before the body runs.
      converted.push_back(parameter.type ? given.convertedTo(*parameter.type) : given);
    }
  }

  // The body sees only the converted copies, so args stays as the caller gave it.
  return member->body(converted);
}

// Missing maps to no value, and anything else goes through the variant's own conversion.
std::optional<bool> optionalBool(const Variant& argument) {
  if (argument.isMissing()) return std::nullopt;
  return argument.toBool();
}

std::optional<std::int16_t> optionalInt16(const Variant& argument) {
  if (argument.isMissing()) return std::nullopt;
  return argument.toInt16();
}

std::optional<std::int32_t> optionalInt32(const Variant& argument) {
  if (argument.isMissing()) return std::nullopt;
  return argument.toInt32();
}

std::optional<float> optionalSingle(const Variant& argument) {
  if (argument.isMissing()) return std::nullopt;
  return argument.toSingle();
}

std::optional<double> optionalDouble(const Variant& argument) {
  if (argument.isMissing()) return std::nullopt;
  return argument.toDouble();
}

}  // namespace platform
