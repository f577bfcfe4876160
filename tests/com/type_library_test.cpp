/*
 * Tests the JSON form of a type library. A sample with a dual dispatch interface, an enumeration
 * and a control class must read back equal to itself, and damaged texts must be refused as an
 * invalid format.
 */
#include "platform/com/type_library.h"

#include <gtest/gtest.h>

#include "support/errors.h"

namespace {

using namespace platform::com;

// The sample covers a property get and a method, a negative and a positive enumeration value, and
// a value with an empty third field.
TypeLibrary sample() {
  TypeLibrary library;
  library.name = "Sample";
  library.libid = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  library.majorVersion = 2;
  library.minorVersion = 1;
  library.locale = 0x409;
  TypeDescription counter{"_Counter",
                          QUuid::fromString(QStringLiteral("{21111111-2222-3333-4444-555555555555}")),
                          TypeKind::Dispatch,
                          kTypeDual,
                          {},
                          {},
                          {}};
  counter.members = {
      {"Count", 0x68030000, InvokeKind::PropertyGet, "HRESULT", {{"", "Long", true, kParamOut | kParamRetval}}},
      {"Add", 0x60030001, InvokeKind::Method, "HRESULT", {{"amount", "Single", false, kParamIn}}}};
  TypeDescription kinds{"Kinds",
                        QUuid::fromString(QStringLiteral("{31111111-2222-3333-4444-555555555555}")),
                        TypeKind::Enumeration,
                        0,
                        {},
                        {},
                        {{"First", -1, "First"}, {"Second", 7, ""}}};
  TypeDescription cls{"Counter",
                      QUuid::fromString(QStringLiteral("{41111111-2222-3333-4444-555555555555}")),
                      TypeKind::CoClass,
                      kTypeControl,
                      {},
                      {{"_Counter", kImplDefault}},
                      {}};
  library.types = {counter, kinds, cls};
  return library;
}

// Both sides are built fresh by sample(), so the check relies on TypeLibrary's own equality.
TEST(TypeLibraryTest, ATypeLibraryReadsBackAsWritten) { EXPECT_EQ(TypeLibrary::fromJson(sample().toJson()), sample()); }

TEST(TypeLibraryTest, TextThatIsNoTypeLibraryIsRefused) {
  const QByteArray good = sample().toJson();
  // Each text damages one thing: the whole document, the format tag, a typeKind number, a numeric
  // invokeKind turned into text, a GUID, or the name of the members field.
  const QByteArray damaged[] = {
      "",
      "[]",
      QByteArray(good).replace("Tracewright type library 1", "Other 1"),
      QByteArray(good).replace("\"typeKind\": 4", "\"typeKind\": 9"),
      QByteArray(good).replace("\"invokeKind\": 2", "\"invokeKind\": \"get\""),
      QByteArray(good).replace("{21111111", "{not a guid"),
      QByteArray(good).replace("\"members\"", "\"memb\""),
  };
  for (const QByteArray& text : damaged) {
    // This catches a replace that matched nothing and left the good text, which would otherwise be
    // expected to fail and not do so.
    ASSERT_NE(text, good);
    EXPECT_EQ(testsupport::errorOf([&] { TypeLibrary::fromJson(text); }), platform::ErrorNumber::InvalidFileFormat)
        << text.left(200).toStdString();
  }
}

}  // namespace
