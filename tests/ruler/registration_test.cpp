/*
 * Registers and unregisters the Tickstrip server library in a per-test registry and checks the
 * entries it writes, what removal leaves behind, the errors from creation and class-object lookup,
 * the rule for unloading and the exported symbols. Each test makes its TemporaryRegistry first, so
 * the library, classIdOf and createInstance all work on a registry file private to that test.
 * Tests that need foreign, taken-over or unreadable entries write them through
 * RegistryStore::update or QFile before or between calls to the library.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/com/class_factory.h"
#include "platform/com/guid.h"
#include "ruler_host.h"
#include "support/errors.h"

namespace {

using namespace platform::com;
using rulertest::TemporaryRegistry;
using rulertest::tickstripPath;

// Key paths for the ruler's class, its type library at version 3.0, its dispatch interface and its
// events interface; the expected entries append subkeys to these.
const QString kClassKey = QStringLiteral("CLSID\\{0D8FBB15-8648-432C-8AC0-722831DC5FBD}");
const QString kTypeLibraryKey = QStringLiteral("TypeLib\\{553677A6-03B9-44E8-ADA1-8AB6315A30B2}\\3.0");
const QString kInterfaceKey = QStringLiteral("Interface\\{34F087DB-E183-4C1B-9810-7E2888D031F6}");
const QString kEventsKey = QStringLiteral("Interface\\{19C773B7-18BE-45CD-BE09-FAFF78D31CAF}");

// The ProgID leads to the class identity through classIdOf, and the class key leads back through
// its ProgID subkey.
TEST(RegistrationTest, TheProgIdAndTheClassResolveEachOtherAfterRegistering) {
  TemporaryRegistry registry;
  const ServerLibrary library(tickstripPath());
  ASSERT_EQ(library.registerServer(), kOk);

  QUuid clsid;
  ASSERT_EQ(classIdOf(QStringLiteral("Tickstrip.kwRuler"), &clsid), kOk);
  EXPECT_EQ(guidText(clsid), QStringLiteral("{0D8FBB15-8648-432C-8AC0-722831DC5FBD}"));
  EXPECT_EQ(registry.store().value(kClassKey + QStringLiteral("\\ProgID")), QStringLiteral("Tickstrip.kwRuler"));
}

TEST(RegistrationTest, EveryEntryNamesTheLibraryByItsAbsolutePath) {
  TemporaryRegistry registry;
  // Resolved before the working directory changes, while the relative build path still points at
  // the library.
  const QString path = QFileInfo(tickstripPath()).absoluteFilePath();
  // Loaded by a relative name, as a host working in the library's folder may.
  const QString workingDirectory = QDir::currentPath();
  QDir::setCurrent(QFileInfo(path).absolutePath());
  const HResult registered = ServerLibrary(QStringLiteral("./") + QFileInfo(path).fileName()).registerServer();
  // The working directory is restored before any assertion, so a failure cannot leave later tests
  // running in the library's folder.
  QDir::setCurrent(workingDirectory);
  ASSERT_EQ(registered, kOk);
  const RegistryStore store = registry.store();

  struct Entry {
    QString key, name, value;
  };
  const Entry entries[] = {
      {kClassKey + "\\InprocServer32", "", path},
      {kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kClassKey + "\\ToolboxBitmap32", "", path + ",30000"},
      {kClassKey + "\\MiscStatus\\1", "", QString::number(0x2C191)},
      {kClassKey + "\\TypeLib", "", "{553677A6-03B9-44E8-ADA1-8AB6315A30B2}"},
      {kClassKey + "\\Version", "", "3.0"},
      {kTypeLibraryKey + "\\0\\win32", "", path},
      {kTypeLibraryKey + "\\FLAGS", "", "2"},
      {kTypeLibraryKey, "", "Ruler ActiveX Control"},
      {kInterfaceKey, "", "_kwRuler"},
      {kEventsKey, "", "__kwRuler"},
      {kEventsKey + "\\TypeLib", "Version", "3.0"},
  };
  // Each entry is checked by key and value name; the empty name stands for the key's default
  // value.
  for (const Entry& entry : entries)
    EXPECT_EQ(store.value(entry.key, entry.name), entry.value)
        << entry.key.toStdString() << " " << entry.name.toStdString();
  // Only the Control key's presence is checked, ignoring case, since it holds no value to compare.
  EXPECT_TRUE(store.keys().contains(kClassKey + QStringLiteral("\\Control"), Qt::CaseInsensitive));
}

TEST(RegistrationTest, UnregisteringRemovesTheRulersEntriesAndKeepsForeignOnes) {
  TemporaryRegistry registry;
  const QString foreign = QStringLiteral("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32");
  // The foreign class is stored before registering, so the library finds it already there.
  RegistryStore::update(registry.path(), [&](RegistryStore& store) {
    store.setValue(foreign, QString(), QStringLiteral("/opt/other/libOther.so"));
  });
  const ServerLibrary library(tickstripPath());
  ASSERT_EQ(library.registerServer(), kOk);
  ASSERT_EQ(library.unregisterServer(), kOk);

  const RegistryStore store = registry.store();
  // Exactly the foreign key remains, so unregistering also removes the parent keys the ruler's
  // entries created.
  EXPECT_EQ(store.keys(), QStringList{foreign});
  QUuid clsid;
  EXPECT_EQ(classIdOf(QStringLiteral("Tickstrip.kwRuler"), &clsid), kInvalidClassString);
  void* object = nullptr;
  // mid(6) drops the six characters "CLSID\" and leaves the braced class identity text for
  // QUuid::fromString.
  EXPECT_EQ(createInstance(QUuid::fromString(kClassKey.mid(6)), kIidUnknown, &object), kClassNotRegistered);
  EXPECT_EQ(object, nullptr);
}

TEST(RegistrationTest, UnregisteringLeavesTheClassToAnotherCopyThatRegisteredItSince) {
  TemporaryRegistry registry;
  const ServerLibrary library(tickstripPath());
  ASSERT_EQ(library.registerServer(), kOk);
  // Another copy of the library took the class and the type library over.
  RegistryStore::update(registry.path(), [](RegistryStore& store) {
    store.setValue(kClassKey + QStringLiteral("\\InprocServer32"), QString(),
                   QStringLiteral("/opt/copy/libTickstrip.so"));
    store.setValue(kTypeLibraryKey + QStringLiteral("\\0\\win32"), QString(),
                   QStringLiteral("/opt/copy/libTickstrip.so"));
  });
  const QStringList before = registry.store().keys();
  ASSERT_EQ(library.unregisterServer(), kOk);
  // Once another path is recorded for the class and type library, unregistering removes nothing at
  // all, parent keys included.
  EXPECT_EQ(registry.store().keys(), before);
}

TEST(RegistrationTest, AStoreThatCannotBeReadFailsRegistrationAndStaysAsItWas) {
  TemporaryRegistry registry;
  {
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a registry");
  }
  // The file is not a store the library can parse, so registration fails with kSelfRegClass and,
  // as checked next, rewrites nothing.
  EXPECT_EQ(ServerLibrary(tickstripPath()).registerServer(), kSelfRegClass);
  QFile file(registry.path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("not a registry"));
}

TEST(RegistrationTest, AnotherClassIsNotAvailable) {
  TemporaryRegistry registry;
  const ServerLibrary library(tickstripPath());
  const QUuid other = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
  // The pointer is set to a non-null value first so the test can see the call clear it on failure.
  void* object = &object;
  EXPECT_EQ(library.getClassObject(other, kIidClassFactory, &object), kClassNotAvailable);
  EXPECT_EQ(object, nullptr);

  object = &object;
  // The class is right, but the factory is asked for the events interface, which it does not hand
  // out.
  EXPECT_EQ(library.getClassObject(ruler::kRulerClassId, ruler::kRulerEventsId, &object), kNoInterface);
  EXPECT_EQ(object, nullptr);
}

TEST(RegistrationTest, CreationFailsWithoutRegistrationOrWithARelativeLibraryPath) {
  TemporaryRegistry registry;
  // The registry is still empty, so creation by ProgID fails.
  EXPECT_EQ(
      testsupport::errorOf([] { createObject<DispatchObject>(QStringLiteral("Tickstrip.kwRuler"), kIidDispatch); }),
      platform::ErrorNumber::CannotCreateObject);

  RegistryStore::update(registry.path(), [](RegistryStore& store) {
    // A bare file name instead of an absolute path cannot be loaded, which is why registration
    // stores absolute paths.
    store.setValue(kClassKey + QStringLiteral("\\InprocServer32"), QString(), QStringLiteral("libTickstrip.so"));
  });
  void* object = nullptr;
  EXPECT_EQ(createInstance(ruler::kRulerClassId, kIidDispatch, &object), kDllNotFound);
  EXPECT_EQ(object, nullptr);
}

TEST(RegistrationTest, TheRulerIsCreatedByItsClassTextToo) {
  TemporaryRegistry registry;
  ASSERT_EQ(ServerLibrary(tickstripPath()).registerServer(), kOk);
  // The braced class identity text is accepted where a ProgID would go.
  const auto ruler =
      createObject<DispatchObject>(QStringLiteral("{0D8FBB15-8648-432C-8AC0-722831DC5FBD}"), ruler::kRulerInterfaceId);
  ASSERT_TRUE(ruler);
  // A query for an interface the ruler does not implement yields an empty pointer.
  EXPECT_FALSE(ruler.query<Unknown>(QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"))));
}

// Counts what keeps the library loaded: a live ruler through any of its interfaces, or a server
// lock, but not a class factory on its own.
TEST(RegistrationTest, TheLibraryMayBeUnloadedOnlyWithoutLiveRulersAndLocks) {
  TemporaryRegistry registry;
  const ServerLibrary library(tickstripPath());
  ASSERT_EQ(library.registerServer(), kOk);
  ASSERT_EQ(library.canUnloadNow(), kOk);

  void* raw = nullptr;
  ASSERT_EQ(library.getClassObject(ruler::kRulerClassId, kIidClassFactory, &raw), kOk);
  const auto factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(raw));
  EXPECT_EQ(library.canUnloadNow(), kOk) << "a factory alone does not hold the library";

  ASSERT_EQ(factory->createInstance(nullptr, kIidDispatch, &raw), kOk);
  auto ruler = ComPtr<DispatchObject>::adopt(static_cast<DispatchObject*>(raw));
  auto control = ruler.query<EmbeddedControl>(kIidEmbeddedControl);
  EXPECT_EQ(library.canUnloadNow(), kFalse);
  ASSERT_EQ(factory->lockServer(true), kOk);
  // Releasing the dispatch interface alone does not free the ruler while control still refers to
  // it.
  ruler.reset();
  EXPECT_EQ(library.canUnloadNow(), kFalse) << "the control interface still holds the ruler";
  control.reset();
  EXPECT_EQ(library.canUnloadNow(), kFalse) << "the lock still holds the library";
  ASSERT_EQ(factory->lockServer(false), kOk);
  EXPECT_EQ(library.canUnloadNow(), kOk);
}

TEST(RegistrationTest, TheLibraryExportsExactlyItsFourEntryPoints) {
  QProcess nm;
  // Lists only the dynamic symbols the library defines, not those it imports.
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), tickstripPath()});
  // Waits up to 30000 ms; nm must be on the path for the process to start.
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QStringList names;
  for (const QByteArray& line : nm.readAllStandardOutput().split('\n'))
    if (!line.trimmed().isEmpty()) names.append(QString::fromUtf8(line.split(' ').last()));
  // Sorted so the comparison does not depend on the order nm prints in.
  names.sort();
  EXPECT_EQ(names, (QStringList{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}));
}

}  // namespace
