/*
 * Turns a TypeLibrary into a JSON document and reads one back. toJson writes the library, then
 * each type with its members and their parameters, its interfaces and its enumeration values, as
 * nested objects under fixed keys. fromJson parses the bytes and checks the format tag first, then
 * reads the same keys through small readers that call malformed on a missing or wrongly typed
 * field. The first fault therefore ends the read with InvalidFileFormat and no partial library is
 * returned. Kinds and flags travel as plain numbers, and fromJson accepts only the kind numbers
 * the enums define.
 */
#include "type_library.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/error.h"

namespace platform::com {

namespace {

// Written as the first field of every document; fromJson rejects any other tag before reading
// anything else.
const QString kFormat = QStringLiteral("Tracewright type library 1");

// Every read failure ends here; raise is [[noreturn]], so the readers need no return after calling
// it.
[[noreturn]] void malformed(const QString& why) {
  raise(ErrorNumber::InvalidFileFormat, QStringLiteral("Not a type library: %1").arg(why));
}

// Field readers that reject a missing field or one of another type.
QJsonValue field(const QJsonObject& object, const char* name) {
  // Only an absent key counts as missing here; a key that is present with a null value fails the
  // type check of the reader that called this.
  const QJsonValue value = object.value(QLatin1String(name));
  if (value.isUndefined()) malformed(QStringLiteral("no %1").arg(QLatin1String(name)));
  return value;
}
QString text(const QJsonObject& object, const char* name) {
  const QJsonValue value = field(object, name);
  if (!value.isString()) malformed(QStringLiteral("%1 is not a text").arg(QLatin1String(name)));
  return value.toString();
}
qint64 integer(const QJsonObject& object, const char* name) {
  const QJsonValue value = field(object, name);
  // QJsonValue stores every JSON number as a double, so isDouble is the number check; toInteger
  // then gives the whole-number value as qint64.
  if (!value.isDouble()) malformed(QStringLiteral("%1 is not a number").arg(QLatin1String(name)));
  return value.toInteger();
}
QJsonArray list(const QJsonObject& object, const char* name) {
  const QJsonValue value = field(object, name);
  if (!value.isArray()) malformed(QStringLiteral("%1 is not a list").arg(QLatin1String(name)));
  return value.toArray();
}
QUuid guid(const QJsonObject& object, const char* name) {
  // Text that QUuid cannot parse gives a null id, which is rejected below.
  const QUuid id = QUuid::fromString(text(object, name));
  if (id.isNull()) malformed(QStringLiteral("%1 is not a GUID").arg(QLatin1String(name)));
  return id;
}
// Reads every element of the array in order with read; an empty array gives an empty vector, and
// any element that is not an object ends the read. T is named at each call because it is not
// deduced from read.
template <class T, class Read>
std::vector<T> each(const QJsonArray& array, Read read) {
  std::vector<T> items;
  for (const QJsonValue& item : array) {
    if (!item.isObject()) malformed(QStringLiteral("a list item is not an object"));
    items.push_back(read(item.toObject()));
  }
  return items;
}

// The keys written by these three functions must match those read by parameterFrom, memberFrom and
// typeFrom, or a written library will not read back.
QJsonObject toJson(const ParameterDescription& p) {
  return {{"name", p.name}, {"type", p.type}, {"byReference", p.byReference}, {"flags", p.flags}};
}
QJsonObject toJson(const MemberDescription& m) {
  QJsonArray parameters;
  for (const auto& p : m.parameters) parameters.append(toJson(p));
  // The invoke kind is stored as its enum number (1, 2 or 4), which memberFrom checks on the way
  // back.
  return {{"name", m.name},
          {"dispid", m.id},
          {"invokeKind", static_cast<int>(m.kind)},
          {"resultType", m.resultType},
          {"parameters", parameters}};
}
QJsonObject toJson(const TypeDescription& t) {
  QJsonArray members, interfaces, values;
  for (const auto& m : t.members) members.append(toJson(m));
  // Interfaces and enumeration values are written inline, with no helper, and are read back by the
  // two lambdas in typeFrom.
  for (const auto& i : t.interfaces) interfaces.append(QJsonObject{{"name", i.name}, {"flags", i.flags}});
  for (const auto& v : t.values)
    values.append(QJsonObject{{"name", v.name}, {"value", v.value}, {"helpString", v.helpString}});
  // The GUID is written with braces in upper case; QUuid::fromString in guid() reads that form
  // back to the same id.
  return {{"name", t.name},
          {"guid", t.guid.toString(QUuid::WithBraces).toUpper()},
          {"typeKind", static_cast<int>(t.kind)},
          {"flags", t.flags},
          {"members", members},
          {"interfaces", interfaces},
          {"values", values}};
}

ParameterDescription parameterFrom(const QJsonObject& o) {
  // There is no reader for booleans, so byReference gets its own type check here.
  const QJsonValue byReference = field(o, "byReference");
  if (!byReference.isBool()) malformed(QStringLiteral("byReference is not true or false"));
  return {text(o, "name"), text(o, "type"), byReference.toBool(), static_cast<std::uint16_t>(integer(o, "flags"))};
}
MemberDescription memberFrom(const QJsonObject& o) {
  const qint64 kind = integer(o, "invokeKind");
  // Only the three InvokeKind numbers pass; any other value would otherwise be cast to an enum
  // value with no name.
  if (kind != 1 && kind != 2 && kind != 4) malformed(QStringLiteral("unknown invoke kind %1").arg(kind));
  return {text(o, "name"), static_cast<DispId>(integer(o, "dispid")), static_cast<InvokeKind>(kind),
          text(o, "resultType"), each<ParameterDescription>(list(o, "parameters"), parameterFrom)};
}
TypeDescription typeFrom(const QJsonObject& o) {
  const qint64 kind = integer(o, "typeKind");
  // Likewise only the TypeKind numbers 0, 4 and 5 pass.
  if (kind != 0 && kind != 4 && kind != 5) malformed(QStringLiteral("unknown type kind %1").arg(kind));
  // The three lists start empty and are filled below. Because list() requires its key, every type
  // must carry members, interfaces and values, even the ones that do not apply to its kind.
  TypeDescription type{text(o, "name"),
                       guid(o, "guid"),
                       static_cast<TypeKind>(kind),
                       static_cast<std::uint16_t>(integer(o, "flags")),
                       {},
                       {},
                       {}};
  type.members = each<MemberDescription>(list(o, "members"), memberFrom);
  type.interfaces = each<ImplementedInterface>(list(o, "interfaces"), [](const QJsonObject& i) {
    return ImplementedInterface{text(i, "name"), static_cast<std::uint16_t>(integer(i, "flags"))};
  });
  type.values = each<EnumValue>(list(o, "values"), [](const QJsonObject& v) {
    return EnumValue{text(v, "name"), static_cast<std::int32_t>(integer(v, "value")), text(v, "helpString")};
  });
  return type;
}

}  // namespace

// QJsonObject keeps its keys sorted, so the output lists fields alphabetically rather than in the
// order they are given here.
QByteArray TypeLibrary::toJson() const {
  QJsonArray typeList;
  for (const auto& type : types) typeList.append(platform::com::toJson(type));
  const QJsonObject root{{"format", kFormat},
                         {"name", name},
                         {"libid", libid.toString(QUuid::WithBraces).toUpper()},
                         {"majorVersion", majorVersion},
                         {"minorVersion", minorVersion},
                         {"helpString", helpString},
                         {"flags", flags},
                         {"locale", locale},
                         {"system", system},
                         {"types", typeList}};
  // QJsonDocument::toJson writes the indented form by default.
  return QJsonDocument(root).toJson();
}

TypeLibrary TypeLibrary::fromJson(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  // The parser's own message becomes the reason shown after "Not a type library:".
  if (error.error != QJsonParseError::NoError) malformed(error.errorString());
  if (!document.isObject()) malformed(QStringLiteral("no object"));
  const QJsonObject root = document.object();
  // The tag is checked before any other field, so unrelated JSON fails on the tag and not on some
  // later key.
  if (text(root, "format") != kFormat) malformed(QStringLiteral("unknown format"));
  TypeLibrary library;
  library.name = text(root, "name");
  library.libid = guid(root, "libid");
  // Fields are read one at a time in this order, so the first missing or mistyped one decides the
  // error message.
  library.majorVersion = static_cast<std::uint16_t>(integer(root, "majorVersion"));
  library.minorVersion = static_cast<std::uint16_t>(integer(root, "minorVersion"));
  library.helpString = text(root, "helpString");
  library.flags = static_cast<std::uint16_t>(integer(root, "flags"));
  library.locale = static_cast<std::int32_t>(integer(root, "locale"));
  library.system = static_cast<std::int32_t>(integer(root, "system"));
  library.types = each<TypeDescription>(list(root, "types"), typeFrom);
  return library;
}

}  // namespace platform::com
