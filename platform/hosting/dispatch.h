#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "variant.h"

// Late binding: a control's public members listed by name and dispatch
// identity, and one entry point that calls any of them with variant
// arguments, as a host that knows the control only by its interface does.
namespace platform {

using DispId = std::int32_t;

enum class MemberKind { PropertyGet, PropertyLet, PropertySet, Method };

struct Parameter {
  QString name;
  std::optional<VariantType> type;  // none: a variant, taken as it comes
  bool byRef = false;               // as the interface declares it; see invoke
  bool optional = false;
};

// Parameter shorthands for member tables.
Parameter byVal(const QString& name, std::optional<VariantType> type);
Parameter byRef(const QString& name, std::optional<VariantType> type);
Parameter optionalByVal(const QString& name, std::optional<VariantType> type);
Parameter optionalByRef(const QString& name, std::optional<VariantType> type);

// The member's body. It gets one argument per declared parameter, each
// converted to its parameter's type or Missing where the caller left an
// optional one out, to read only. A property let or set gets the new value
// as its last argument.
using MemberBody = std::function<Variant(const std::vector<Variant>& args)>;

struct Member {
  QString name;
  DispId id;
  MemberKind kind;
  std::vector<Parameter> parameters;
  MemberBody body;
};

class DispatchTable {
 public:
  void add(Member member);

  // The identity of a member name, ignoring case.
  std::optional<DispId> idOf(const QString& name) const;

  // Calls a member. Raises MemberNotFound for an unknown identity or a kind
  // the member does not have, WrongArgumentCount for too many arguments or a
  // required one left out, and TypeMismatch or Overflow for an argument
  // that does not convert to its parameter's type; the body has not run
  // then. The body gets converted copies: no member changes an argument,
  // so the caller's variables keep their types and values, by reference or
  // not. Memory running out during the call raises OutOfMemory. Returns the
  // member's result (Empty for a method without one).
  Variant invoke(DispId id, MemberKind kind, const std::vector<Variant>& args) const;

 private:
  const Member* find(DispId id, MemberKind kind) const;
  // invoke, apart from raising OutOfMemory when memory runs out in the call.
  Variant invokeMember(DispId id, MemberKind kind, const std::vector<Variant>& args) const;

  std::vector<Member> members_;
};

// An optional argument's value, or nothing when the caller left it out.
std::optional<bool> optionalBool(const Variant& argument);
std::optional<std::int16_t> optionalInt16(const Variant& argument);
std::optional<std::int32_t> optionalInt32(const Variant& argument);
std::optional<float> optionalSingle(const Variant& argument);
std::optional<double> optionalDouble(const Variant& argument);

}  // namespace platform
