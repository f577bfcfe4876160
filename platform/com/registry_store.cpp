/*
 * Keeps the class registry as a JSON document with a format marker and a "keys" object that maps
 * each key path to an object of string values. load checks that shape and rebuilds the map, save
 * writes it back through QSaveFile, and update wraps load, change and save in a lock file. Keys
 * are indexed by their case-folded path, and each Key keeps the path as it was first written, so
 * lookups ignore case while saved files keep the original spelling.
 */
#include "registry_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/core/error.h"

namespace platform::com {

namespace {

const QString kFormat = QStringLiteral("Tracewright class registry 1");

[[noreturn]] void notAStore(const QString& path, const QString& why) {
  raise(ErrorNumber::InvalidFileFormat, QStringLiteral("%1 is not a class registry: %2").arg(path, why));
}

}  // namespace

QString RegistryStore::location() {
  const QString configured = qEnvironmentVariable("TICKSTRIP_REGISTRY");
  if (!configured.isEmpty()) return configured;
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
  if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
    dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  return dataHome + QStringLiteral("/tickstrip/registry.json");
}

RegistryStore RegistryStore::load(const QString& path) {
  RegistryStore store;
  QFile file(path);
  // A missing file is an empty registry, so the first registration can start from nothing.
  if (!file.exists()) return store;
  if (!file.open(QIODevice::ReadOnly)) raise(ErrorNumber::FileAccess, QStringLiteral("Cannot read %1").arg(path));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError) notAStore(path, error.errorString());
  const QJsonObject root = document.object();
  if (root.value(QStringLiteral("format")).toString() != kFormat) notAStore(path, QStringLiteral("unknown format"));
  const QJsonValue keys = root.value(QStringLiteral("keys"));
  if (!keys.isObject()) notAStore(path, QStringLiteral("no keys"));
  const QJsonObject keyObject = keys.toObject();
  for (auto key = keyObject.begin(); key != keyObject.end(); ++key) {
    if (!key.value().isObject()) notAStore(path, QStringLiteral("key %1 is not an object").arg(key.key()));
    // The key is created before its values so that a key with no values still survives a load.
    store.createKey(key.key());
    const QJsonObject values = key.value().toObject();
    for (auto value = values.begin(); value != values.end(); ++value) {
      if (!value.value().isString()) notAStore(path, QStringLiteral("value %1 is not a string").arg(value.key()));
      // setValue matches names without regard to case, so two JSON names that differ only by case
      // become one value; the one iterated later wins.
      store.setValue(key.key(), value.key(), value.value().toString());
    }
  }
  return store;
}

void RegistryStore::save(const QString& path) const {
  QJsonObject keys;
  for (const auto& [id, key] : keys_) {
    QJsonObject values;
    for (const auto& [name, value] : key.values) values.insert(name, value);
    keys.insert(key.path, values);
  }
  const QJsonObject root{{QStringLiteral("format"), kFormat}, {QStringLiteral("keys"), keys}};

  // QSaveFile writes a temporary file beside the target and renames it on commit, so the directory
  // must exist first.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit())
    raise(ErrorNumber::FileAccess, QStringLiteral("Cannot write %1").arg(path));
}

void RegistryStore::update(const QString& path, const std::function<void(RegistryStore&)>& change) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QLockFile lock(path + QStringLiteral(".lock"));
  // Waits up to ten seconds for a lock held by another program.
  if (!lock.tryLock(10000)) raise(ErrorNumber::FileAccess, QStringLiteral("%1 is locked").arg(path));
  RegistryStore store = load(path);
  // If change throws, the save is skipped and QLockFile's destructor releases the lock, which
  // leaves the file untouched.
  change(store);
  store.save(path);
}

std::optional<QString> RegistryStore::value(const QString& key, const QString& name) const {
  const auto found = keys_.find(folded(key));
  if (found == keys_.end()) return std::nullopt;
  for (const auto& [valueName, value] : found->second.values)
    if (valueName.compare(name, Qt::CaseInsensitive) == 0) return value;
  return std::nullopt;
}

void RegistryStore::createKey(const QString& key) {
  const QString id = folded(key);
  if (!keys_.count(id)) keys_[id] = Key{key, {}};
}

void RegistryStore::setValue(const QString& key, const QString& name, const QString& value) {
  createKey(key);
  auto& values = keys_[folded(key)].values;
  for (auto& [valueName, stored] : values)
    if (valueName.compare(name, Qt::CaseInsensitive) == 0) {
      stored = value;
      return;
    }
  values.emplace_back(name, value);
}

void RegistryStore::removeTree(const QString& key) {
  const QString id = folded(key);
  // The trailing backslash keeps a sibling such as CLSID\AB from being removed along with CLSID\A.
  const QString below = id + QLatin1Char('\\');
  std::erase_if(keys_, [&](const auto& entry) { return entry.first == id || entry.first.startsWith(below); });
}

QStringList RegistryStore::keys() const {
  QStringList paths;
  // The order is that of the folded paths, because std::map sorts by its key.
  for (const auto& [id, key] : keys_) paths.append(key.path);
  return paths;
}

}  // namespace platform::com
