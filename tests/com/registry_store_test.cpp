/*
 * Tests the JSON-file registry store. Keys and value names match without regard to case but keep
 * their first spelling, removeTree takes only a key and its descendants, and malformed files are
 * refused. An update whose callback fails leaves the file untouched, and the file's location comes
 * from TICKSTRIP_REGISTRY, then XDG_DATA_HOME, then HOME. EnvironmentVariable restores each
 * variable when its scope ends, so the location test leaves the process environment as it found
 * it.
 */
#include "platform/com/registry_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/errors.h"

namespace {

using platform::ErrorNumber;
using platform::com::RegistryStore;
using testsupport::errorOf;

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // ASSERT_TRUE here ends only this helper, though it still fails the test. The file is closed
  // when it goes out of scope.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets an environment variable for one scope, or unsets it (a null value).
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const QByteArray& value)
      : name_(name), previous_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~EnvironmentVariable() {
    if (wasSet_)
      qputenv(name_, previous_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray previous_;
  bool wasSet_;
};

TEST(RegistryStoreTest, KeysAndNamesMatchWithoutCaseAndKeepTheirSpellingInTheFile) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("store.json"));
  RegistryStore store;
  store.setValue(QStringLiteral("CLSID\\{A}\\InprocServer32"), QStringLiteral("ThreadingModel"),
                 QStringLiteral("Free"));
  // Same key and value name in another spelling: this overwrites "Free" and does not make a second
  // entry.
  store.setValue(QStringLiteral("clsid\\{a}\\INPROCSERVER32"), QStringLiteral("threadingmodel"),
                 QStringLiteral("Apartment"));
  // The null name sets the key's default value next to ThreadingModel.
  store.setValue(QStringLiteral("CLSID\\{A}\\InprocServer32"), QString(), QStringLiteral("/lib/x.so"));
  store.save(path);

  const RegistryStore loaded = RegistryStore::load(path);
  // Only one key exists, still spelled as it was first written.
  EXPECT_EQ(loaded.keys(), QStringList{QStringLiteral("CLSID\\{A}\\InprocServer32")});
  EXPECT_EQ(loaded.value(QStringLiteral("Clsid\\{A}\\InprocServer32"), QStringLiteral("THREADINGMODEL")),
            QStringLiteral("Apartment"));
  EXPECT_EQ(loaded.value(QStringLiteral("CLSID\\{A}\\InprocServer32")), QStringLiteral("/lib/x.so"));
  EXPECT_FALSE(loaded.value(QStringLiteral("CLSID\\{A}")).has_value()) << "parents are implied, not stored";
  // The file keeps the value name as it was first spelled, not the later lowercase one.
  EXPECT_TRUE(readFile(path).contains("ThreadingModel"));
}

TEST(RegistryStoreTest, RemovingATreeKeepsKeysThatOnlyShareAPrefix) {
  RegistryStore store;
  // A\BC shares the prefix A\B but is not a child of it, so it must survive.
  for (const char* key : {"A", "A\\B", "A\\B\\C", "A\\BC", "B"}) store.createKey(QLatin1String(key));
  // The lowercase path still matches A\B.
  store.removeTree(QStringLiteral("a\\b"));
  EXPECT_EQ(store.keys(), (QStringList{"A", "A\\BC", "B"}));
}

TEST(RegistryStoreTest, AFileThatIsNoStoreIsRefused) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("store.json"));
  EXPECT_TRUE(RegistryStore::load(path).keys().isEmpty()) << "no file: an empty store";
  // Each text lacks something different: content, an object, the format, the keys, an object as a
  // key, or a string as a value.
  const char* const texts[] = {
      "",
      "[]",
      "{\"keys\": {}}",
      "{\"format\": \"Tracewright class registry 1\"}",
      "{\"format\": \"Tracewright class registry 1\", \"keys\": {\"A\": \"x\"}}",
      "{\"format\": \"Tracewright class registry 1\", \"keys\": {\"A\": {\"\": 5}}}",
  };
  for (const char* text : texts) {
    writeFile(path, text);
    EXPECT_EQ(errorOf([&] { RegistryStore::load(path); }), ErrorNumber::InvalidFileFormat) << text;
  }
}

TEST(RegistryStoreTest, AnUpdateThatFailsLeavesTheFileAsItWas) {
  QTemporaryDir directory;
  // The sub directory does not exist yet, and the first update must still leave a loadable file.
  const QString path = directory.filePath(QStringLiteral("sub/store.json"));
  RegistryStore::update(path, [](RegistryStore& store) { store.setValue("First", QString(), "1"); });
  const QByteArray before = readFile(path);
  EXPECT_EQ(errorOf([&] {
              // The callback changes the store and then raises, so the change must not reach the
              // disk.
              RegistryStore::update(path, [](RegistryStore& store) {
                store.setValue("Second", QString(), "2");
                platform::raise(ErrorNumber::InvalidCall);
              });
            }),
            ErrorNumber::InvalidCall);
  // Byte-identical to before, so nothing was partly written.
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(RegistryStore::load(path).keys(), QStringList{"First"});
}

TEST(RegistryStoreTest, TheLocationIsTheVariableOrTheUsersDataDirectory) {
  {
    // When the variable is set, it is used as the path and wins over everything else.
    const EnvironmentVariable store("TICKSTRIP_REGISTRY", "/tmp/elsewhere/registry.json");
    EXPECT_EQ(RegistryStore::location(), QStringLiteral("/tmp/elsewhere/registry.json"));
  }
  // Unset for the rest of the test, so the fallbacks to XDG_DATA_HOME and HOME are reached.
  const EnvironmentVariable store("TICKSTRIP_REGISTRY", QByteArray());
  {
    const EnvironmentVariable data("XDG_DATA_HOME", "/tmp/xdg-data");
    EXPECT_EQ(RegistryStore::location(), QStringLiteral("/tmp/xdg-data/tickstrip/registry.json"));
  }
  // With XDG_DATA_HOME also unset, the location falls back to .local/share under HOME.
  const EnvironmentVariable data("XDG_DATA_HOME", QByteArray());
  const EnvironmentVariable home("HOME", "/home/someone");
  EXPECT_EQ(RegistryStore::location(), QStringLiteral("/home/someone/.local/share/tickstrip/registry.json"));
}

}  // namespace
