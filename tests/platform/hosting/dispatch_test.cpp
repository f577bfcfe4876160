/*
 * Checks DispatchTable, through which a control is called by member identity. Names map to
 * identities without regard to case. invoke picks the member by identity and kind, checks the
 * argument count, passes left-out optional arguments as missing and converts each argument to its
 * parameter's type before the body runs. A bad identity, kind, count, type or range raises an
 * error with no body run, and the caller's arguments stay as passed. A std::bad_alloc or
 * std::length_error from a body becomes OutOfMemory.
 */
#include "platform/hosting/dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "support/errors.h"
#include "support/variant_checks.h"

namespace {

using platform::DispatchTable;
using platform::ErrorNumber;
using platform::MemberKind;
using platform::Variant;
using platform::VariantType;
using testsupport::errorOf;

constexpr platform::DispId kCount = 0x68030001;
constexpr platform::DispId kJoin = 0x60030002;
constexpr platform::DispId kSum = 0x60030003;
using Args = const std::vector<Variant>;

// A small control reached only through its member table.
struct Counter {
  // count holds the property's value. calls counts body runs across all members, so a test can
  // show that a rejected call never reached a body.
  std::int16_t count = 0;
  int calls = 0;
  // The bodies capture this, so a copied Counter's table would still act on the original's fields.
  DispatchTable table;

  Counter() {
    using platform::byRef;
    using platform::byVal;
    // Get and Let share the identity kCount, and the kind passed to invoke chooses between them.
    add("Count", kCount, MemberKind::PropertyGet, {}, [this](Args&) { return Variant(count); });
    add("Count", kCount, MemberKind::PropertyLet, {byVal("New_Count", VariantType::Int16)}, [this](Args& a) {
      count = a[0].toInt16();
      return Variant();
    });
    // Join(text, [times]): the body reports whether times was left out.
    add("Join", kJoin, MemberKind::Method,
        {byVal("text", VariantType::String), platform::optionalByVal("times", VariantType::Int16)}, [](Args& a) {
          // optionalInt16 gives an empty optional for a missing argument and the converted number
          // otherwise.
          const std::optional<std::int16_t> times = platform::optionalInt16(a[1]);
          return Variant(a[0].toString() + QLatin1Char('|') +
                         (times ? QString::number(*times) : QStringLiteral("missing")));
        });
    // Sum(x, y, z): x and y by reference, z by value.
    add("Sum", kSum, MemberKind::Method,
        {byRef("x", VariantType::Int32), byRef("y", VariantType::Int32), byVal("z", VariantType::Int32)},
        [](Args& a) { return Variant(a[0].toInt32() + a[1].toInt32() + a[2].toInt32()); });
  }

  // Every body counts its calls.
  void add(const char* name, platform::DispId id, MemberKind kind, std::vector<platform::Parameter> parameters,
           platform::MemberBody body) {
    // Each body is wrapped so that calls goes up only when the table actually runs it.
    table.add({QLatin1String(name), id, kind, std::move(parameters), [this, body](Args& a) {
                 ++calls;
                 return body(a);
               }});
  }

  Variant call(platform::DispId id, MemberKind kind, std::vector<Variant> args = {}) {
    // args is taken by value, so this helper never changes the caller's vector.
    return table.invoke(id, kind, args);
  }
};

TEST(DispatchTest, APropertyRoundTripsThroughItsIdentity) {
  Counter c;
  ASSERT_EQ(c.table.idOf(QStringLiteral("count")), kCount);
  ASSERT_EQ(c.table.idOf(QStringLiteral("COUNT")), kCount);
  EXPECT_FALSE(c.table.idOf(QStringLiteral("Counter")).has_value());

  c.call(kCount, MemberKind::PropertyLet, {2.5});
  EXPECT_EQ(c.count, 2) << "the value is converted to the parameter's type, half to even";
  const Variant read = c.call(kCount, MemberKind::PropertyGet);
  EXPECT_EQ(read.type(), VariantType::Int16);
  EXPECT_EQ(read.toInt16(), 2);
}

TEST(DispatchTest, AnOptionalArgumentLeftOutReachesTheBodyAsMissing) {
  Counter c;
  EXPECT_EQ(c.call(kJoin, MemberKind::Method, {"a"}).toString(), QStringLiteral("a|missing"));
  EXPECT_EQ(c.call(kJoin, MemberKind::Method, {"a", Variant::missing()}).toString(), QStringLiteral("a|missing"));
  // The int16 7 becomes the text 7 for the String parameter, and 3.5 rounds to the even 4 for
  // times.
  EXPECT_EQ(c.call(kJoin, MemberKind::Method, {std::int16_t{7}, 3.5}).toString(), QStringLiteral("7|4"));
}

TEST(DispatchTest, BadCallsFailBeforeTheBodyRuns) {
  Counter c;
  c.count = 5;
  const struct {
    const char* what;
    platform::DispId id;
    MemberKind kind;
    std::vector<Variant> args;
    ErrorNumber error;
  } cases[] = {
      {"an identity in a gap", 0x60030004, MemberKind::Method, {}, ErrorNumber::MemberNotFound},
      {"a kind the member lacks", kCount, MemberKind::PropertySet, {std::int16_t{1}}, ErrorNumber::MemberNotFound},
      {"a property called as a method", kCount, MemberKind::Method, {}, ErrorNumber::MemberNotFound},
      {"too many arguments", kJoin, MemberKind::Method, {"a", 1, 2}, ErrorNumber::WrongArgumentCount},
      {"no required argument", kJoin, MemberKind::Method, {}, ErrorNumber::WrongArgumentCount},
      {"a required argument missing", kJoin, MemberKind::Method, {Variant::missing()}, ErrorNumber::WrongArgumentCount},
      {"a let without its value", kCount, MemberKind::PropertyLet, {}, ErrorNumber::WrongArgumentCount},
      {"text for a number", kCount, MemberKind::PropertyLet, {"lots"}, ErrorNumber::TypeMismatch},
      {"a number too large", kCount, MemberKind::PropertyLet, {40000.0}, ErrorNumber::Overflow},
      {"an optional argument of the wrong type", kJoin, MemberKind::Method, {"a", "b"}, ErrorNumber::TypeMismatch},
  };
  for (const auto& bad : cases) {
    EXPECT_EQ(errorOf([&] { c.call(bad.id, bad.kind, bad.args); }), bad.error) << bad.what;
  }
  // No body ran and count kept its 5, so every failure came before any body.
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(c.count, 5);
}

TEST(DispatchTest, TheBodyGetsConvertedValuesAndTheCallersArgumentsStayAsTheyWere) {
  Counter c;
  const std::vector<Variant> passed{2.5f, "3", std::int16_t{4}};
  std::vector<Variant> args = passed;
  // 2.5f rounds to 2, "3" converts to 3 and the int16 4 widens, giving 9. x and y are by
  // reference, yet the loop below checks that the caller's values are unchanged.
  EXPECT_EQ(c.table.invoke(kSum, MemberKind::Method, args), Variant(std::int32_t{9})) << "2.5 to the even 2";
  for (std::size_t i = 0; i < args.size(); ++i) EXPECT_TRUE(testsupport::keptAsPassed(args[i], passed[i])) << i;
}

TEST(DispatchTest, MemoryRunningOutInAMemberRaisesOutOfMemory) {
  const struct {
    const char* what;
    std::function<void()> allocate;
  } cases[] = {
      {"no memory left", [] { throw std::bad_alloc(); }},
      {"more than any vector holds", [] { std::vector<double>().reserve(std::vector<double>().max_size() + 1); }},
  };
  for (const auto& c : cases) {
    DispatchTable table;
    // Each case builds its own table holding only this member.
    table.add({QStringLiteral("Grow"), kJoin, MemberKind::Method, {}, [&](Args&) {
                 c.allocate();
                 return Variant();
               }});
    Args none;
    EXPECT_EQ(errorOf([&] { table.invoke(kJoin, MemberKind::Method, none); }), ErrorNumber::OutOfMemory) << c.what;
  }
}

}  // namespace
