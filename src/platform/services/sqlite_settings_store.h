#pragma once
// The settings store of a run: the database settings.db in the data folder, WAL mode,
// every write committed before the call returns (it survives the process being killed).
// Reads come from a copy in memory, except for the keys named read-through, which are read
// from the file at every read so that no stale copy can be written back over a newer value.
// A damaged file is moved aside and the store starts empty; a store that cannot be
// written logs one error and keeps its values in memory for the run.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/settings_store.h"

namespace eng {

class SqliteDb;
class SqliteStatement;

class SqliteSettingsStore : public SettingsStore {
 public:
  explicit SqliteSettingsStore(std::string path);
  ~SqliteSettingsStore() override;

  /// Opens (or creates) the database; false when the store runs from memory only.
  bool Open();
  bool IsMemoryOnly() const { return memoryOnly_; }
  /// Keys read from the file at every read (progress that must never go back).
  void SetReadThroughKeys(std::vector<std::string> keys);
  const std::string& Path() const { return path_; }

  std::optional<SettingValue> Find(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, SettingValue>> Entries() const override;

  /// Reads the entries of a database file without changing it (--print-settings). A
  /// missing file gives no entries; false with a reason when the file cannot be read.
  static bool ReadFile(const std::string& path, std::vector<std::pair<std::string, SettingValue>>& out,
                       std::string& error);
  /// The "key<TAB>type<TAB>value" line of an entry; tabs, newlines and backslashes in the
  /// key and value are written \t, \n and \\ so that each entry stays on one line.
  static std::string PrintLine(const std::string& key, const SettingValue& value);

 protected:
  bool Write(std::string_view key, SettingValue value) override;

 private:
  int TryOpen();
  int LoadRows(SqliteDb& db);
  void MoveAside(const std::string& reason);
  void FallBackToMemory(const std::string& reason);
  void Persist(int rc, const char* what);

  std::string path_;
  std::unique_ptr<SqliteDb> db_;
  std::unique_ptr<SqliteStatement> upsert_, remove_, removeAll_;
  std::unique_ptr<SqliteStatement> select_;  // the read-through keys' reads
  std::vector<std::string> readThrough_;
  mutable std::map<std::string, SettingValue, std::less<>> cache_;
  bool memoryOnly_ = false;
};

}  // namespace eng
