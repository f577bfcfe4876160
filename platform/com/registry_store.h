#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The class registrations of this machine's user: a tree of keys (the
// class's InprocServer32 key, the ProgID, the type library's version key,
// ...), keys holding named string values, "" being a key's default value.
// Hosts and server libraries agree on those key paths, so a host finds a
// class by its ProgID. Key paths and value names match without regard to
// case; a key's parents need not exist.
//
// The store is a JSON file of our own. Its location is the environment
// variable TICKSTRIP_REGISTRY when set, else $XDG_DATA_HOME/tickstrip/
// registry.json (~/.local/share/... without XDG_DATA_HOME): always per user.
namespace platform::com {

class RegistryStore {
 public:
  static QString location();

  // An empty store for a file that does not exist. Raises FileAccess for a
  // file that cannot be read and InvalidFileFormat for one that is no store.
  static RegistryStore load(const QString& path);
  // Replaces the file in one step (a crash leaves the old file or the new
  // one, never a mix). Raises FileAccess.
  void save(const QString& path) const;
  // Load, change, save, holding a lock file so that two programs updating
  // the store at once do not lose each other's entries. A change that
  // raises leaves the file as it was.
  static void update(const QString& path, const std::function<void(RegistryStore&)>& change);

  std::optional<QString> value(const QString& key, const QString& name = QString()) const;
  void createKey(const QString& key);
  // Creates the key when needed.
  void setValue(const QString& key, const QString& name, const QString& value);
  // Removes the key and every key below it.
  void removeTree(const QString& key);
  // Every key path, sorted.
  QStringList keys() const;

 private:
  struct Key {
    QString path;
    std::vector<std::pair<QString, QString>> values;  // name, value
  };
  static QString folded(const QString& text) { return text.toCaseFolded(); }

  std::map<QString, Key> keys_;  // by folded path
};

}  // namespace platform::com
