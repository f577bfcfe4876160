#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <vector>

#include "platform/hosting/dispatch.h"

// A type library as data: the description of a server library's classes,
// interfaces and enumerations that a host reads to learn the dispatch
// identities and parameters of a control's members. The kinds and flags
// carry the numbers of the published type-library format; the library
// itself is kept as JSON (toJson / fromJson).
namespace platform::com {

enum class TypeKind { Enumeration = 0, Dispatch = 4, CoClass = 5 };
enum class InvokeKind { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// Type flags.
inline constexpr std::uint16_t kTypeHidden = 0x10;
inline constexpr std::uint16_t kTypeControl = 0x20;
inline constexpr std::uint16_t kTypeDual = 0x40;
inline constexpr std::uint16_t kTypeNonExtensible = 0x80;
inline constexpr std::uint16_t kTypeOleAutomation = 0x100;
inline constexpr std::uint16_t kTypeDispatchable = 0x1000;
// Parameter flags.
inline constexpr std::uint16_t kParamIn = 0x1;
inline constexpr std::uint16_t kParamOut = 0x2;
inline constexpr std::uint16_t kParamRetval = 0x8;
// Flags of a class's interfaces.
inline constexpr std::uint16_t kImplDefault = 0x1;
inline constexpr std::uint16_t kImplSource = 0x2;
// Library flags and system kind.
inline constexpr std::uint16_t kLibraryControl = 0x2;
inline constexpr std::int32_t kSystemWin32 = 1;

struct ParameterDescription {
  QString name;  // empty: unnamed
  QString type;
  bool byReference = false;
  std::uint16_t flags = 0;
  bool operator==(const ParameterDescription&) const = default;
};

struct MemberDescription {
  QString name;
  DispId id = 0;
  InvokeKind kind = InvokeKind::Method;
  QString resultType;
  std::vector<ParameterDescription> parameters;
  bool operator==(const MemberDescription&) const = default;
};

struct EnumValue {
  QString name;
  std::int32_t value = 0;
  QString helpString;
  bool operator==(const EnumValue&) const = default;
};

struct ImplementedInterface {
  QString name;
  std::uint16_t flags = 0;
  bool operator==(const ImplementedInterface&) const = default;
};

struct TypeDescription {
  QString name;
  QUuid guid;
  TypeKind kind = TypeKind::Dispatch;
  std::uint16_t flags = 0;
  std::vector<MemberDescription> members;        // interfaces
  std::vector<ImplementedInterface> interfaces;  // classes
  std::vector<EnumValue> values;                 // enumerations
  bool operator==(const TypeDescription&) const = default;
};

struct TypeLibrary {
  QString name;
  QUuid libid;
  std::uint16_t majorVersion = 0;
  std::uint16_t minorVersion = 0;
  QString helpString;
  std::uint16_t flags = 0;
  std::int32_t locale = 0;
  std::int32_t system = kSystemWin32;
  std::vector<TypeDescription> types;

  QByteArray toJson() const;
  // Raises InvalidFileFormat for bytes that are not a type library.
  static TypeLibrary fromJson(const QByteArray& json);
  bool operator==(const TypeLibrary&) const = default;
};

}  // namespace platform::com
