/*
 * Builds the Tickstrip type library as plain data. It holds the dispatch interface _kwRuler, with
 * four property get/put pairs and MouseMoved, and the control class, which names _kwRuler as
 * default and __kwRuler as default source. It also holds an event interface with no members and
 * two enumerations. Helpers give the repeated member and parameter shapes, and
 * tickstripTypeLibrary assembles the types with the version and identities shared with
 * registration.
 */
#include "type_library_data.h"

#include "tickstrip_identity.h"

namespace ruler {

using namespace platform::com;

namespace {

// A getter returns HRESULT and has one unnamed out/retval parameter of the given type, so hosts
// see the property value as the call's result.
MemberDescription propertyGet(const char* name, platform::DispId id, const char* type) {
  return {QLatin1String(name),
          id,
          InvokeKind::PropertyGet,
          QStringLiteral("HRESULT"),
          {{QString(), QLatin1String(type), true, kParamOut | kParamRetval}}};
}

// A put passes its new value in and out, which matches the by-reference lets that RulerObject
// registers for the same identities.
MemberDescription propertyPut(const char* name, platform::DispId id, const char* type) {
  return {QLatin1String(name),
          id,
          InvokeKind::PropertyPut,
          QStringLiteral("HRESULT"),
          {{QString(), QLatin1String(type), true, kParamIn | kParamOut}}};
}

// Each MouseMoved parameter is a single-precision in/out value, as RulerObject's dispatch table
// declares them.
ParameterDescription singleByReference(const char* name) {
  return {QLatin1String(name), QStringLiteral("Single"), true, kParamIn | kParamOut};
}

// The value's name is also used as its third field.
EnumValue value(const char* name, std::int32_t number) { return {QLatin1String(name), number, QLatin1String(name)}; }

TypeDescription rulerInterface() {
  TypeDescription type{QStringLiteral("_kwRuler"),
                       kRulerInterfaceId,
                       TypeKind::Dispatch,
                       kTypeHidden | kTypeDual | kTypeNonExtensible | kTypeOleAutomation | kTypeDispatchable,
                       {},
                       {},
                       {}};
  // A property's get and put share one dispatch identity and differ only in their invoke kind.
  type.members = {
      propertyGet("RulerMode", kRulerModeId, "RulerModeConst"),
      propertyPut("RulerMode", kRulerModeId, "RulerModeConst"),
      propertyGet("Orientation", kOrientationId, "kwrOrientationConstants"),
      propertyPut("Orientation", kOrientationId, "kwrOrientationConstants"),
      propertyGet("BackColor", kBackColorId, "OLE_COLOR"),
      propertyPut("BackColor", kBackColorId, "OLE_COLOR"),
      propertyGet("ForeColor", kForeColorId, "OLE_COLOR"),
      propertyPut("ForeColor", kForeColorId, "OLE_COLOR"),
      {QStringLiteral("MouseMoved"),
       kMouseMovedId,
       InvokeKind::Method,
       QStringLiteral("HRESULT"),
       {singleByReference("X"), singleByReference("aaa"), singleByReference("bbb"), singleByReference("ccc")}},
  };
  return type;
}

TypeDescription rulerClass() {
  TypeDescription type{QStringLiteral("kwRuler"), kRulerClassId, TypeKind::CoClass, kTypeControl, {}, {}, {}};
  // The event interface is marked as a source as well as default, so hosts take it as the class's
  // outgoing interface.
  type.interfaces = {{QStringLiteral("_kwRuler"), kImplDefault},
                     {QStringLiteral("__kwRuler"), kImplDefault | kImplSource}};
  return type;
}

TypeDescription rulerEvents() {
  // Unlike _kwRuler it is not dual and lists no members.
  return {QStringLiteral("__kwRuler"),
          kRulerEventsId,
          TypeKind::Dispatch,
          kTypeHidden | kTypeNonExtensible | kTypeDispatchable,
          {},
          {},
          {}};
}

TypeDescription rulerModes() {
  TypeDescription type{QStringLiteral("RulerModeConst"), kRulerModeEnumId, TypeKind::Enumeration, 0, {}, {}, {}};
  // The numbers 0 to 3 are the values that RulerMode gets and lets carry as Int32.
  type.values = {value("Centimeters", 0), value("Millimeters", 1), value("Micrometers", 2), value("other", 3)};
  return type;
}

TypeDescription orientations() {
  TypeDescription type{
      QStringLiteral("kwrOrientationConstants"), kOrientationEnumId, TypeKind::Enumeration, 0, {}, {}, {}};
  // The second name is spelt as hosts know it.
  type.values = {value("kwrHorizontal", 0), value("kwrVertival", 1)};
  return type;
}

}  // namespace

TypeLibrary tickstripTypeLibrary() {
  TypeLibrary library;
  library.name = QStringLiteral("Tickstrip");
  library.libid = kLibraryId;
  library.majorVersion = kLibraryMajorVersion;
  library.minorVersion = kLibraryMinorVersion;
  library.helpString = QStringLiteral("Ruler ActiveX Control");
  library.flags = kLibraryControl;
  library.locale = 0x409;
  library.system = kSystemWin32;
  // The order is the one the header promises: interface, class, events, then enumerations.
  library.types = {rulerInterface(), rulerClass(), rulerEvents(), rulerModes(), orientations()};
  return library;
}

}  // namespace ruler
