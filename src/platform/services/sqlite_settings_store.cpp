/*
 * Keeps settings in an SQLite table with a copy in memory. Open loads the table into cache_ and
 * prepares the statements; afterwards each change goes to the database first and then to the
 * cache, and reads use the cache unless the key is read-through. Damage leads to one more try with
 * a new file, while other open failures and later write failures set memoryOnly_, after which the
 * database is left alone and the cache is the store. ReadFile works apart from this state, on its
 * own read-only connection.
 */
#include "platform/services/sqlite_settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/engine/log.h"
#include "platform/services/sqlite_db.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// The value column has no declared type, so SQLite stores each value as it was bound. Blob keys
// compare byte by byte.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

// The type numbers must match those Write binds, as they are what stored files contain. An unknown
// number leaves out unchanged and returns false.
bool RowValue(const SqliteStatement& s, SettingValue& out) {
  switch (s.Int(1)) {
    case 0: out = SettingValue::Int(static_cast<int32_t>(s.Int(2))); return true;
    case 1: out = SettingValue::Float(static_cast<float>(s.Real(2))); return true;
    case 2: out = SettingValue::String(s.Bytes(2)); return true;
  }
  return false;
}

// Rows of unknown type are skipped. Rows read before an error have already reached take, so a
// caller must discard them when the result is not SQLITE_OK.
int ReadRows(SqliteDb& db, const std::function<void(std::string, SettingValue)>& take) {
  SqliteStatement s = db.Prepare("SELECT key, type, value FROM settings ORDER BY key");
  if (!s.IsValid()) return db.ErrorCode();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    SettingValue v;
    if (RowValue(s, v)) take(s.Bytes(0), std::move(v));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Escape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {}
// Statements are finalized before the connection they belong to is closed.
SqliteSettingsStore::~SqliteSettingsStore() {
  select_.reset();
  upsert_.reset();
  remove_.reset();
  removeAll_.reset();
}

int SqliteSettingsStore::LoadRows(SqliteDb& db) {
  cache_.clear();
  return ReadRows(db, [this](std::string k, SettingValue v) { cache_.emplace(std::move(k), std::move(v)); });
}

// Returns the first failing code, or SQLITE_OK once every statement is ready. Open may call it
// twice, so it first drops the statements and connection of the earlier try.
int SqliteSettingsStore::TryOpen() {
  select_.reset();
  upsert_.reset();
  remove_.reset();
  removeAll_.reset();
  db_ = std::make_unique<SqliteDb>();
  if (int rc = db_->Open(path_)) return rc;
  // A file that is no database fails at its first read, which the journal mode is.
  if (int rc = db_->Exec("PRAGMA journal_mode=WAL")) return rc;
  // NORMAL in WAL mode: each commit is written to the log file before the call returns, so
  // it survives the process being killed; only a power cut can take the newest commits.
  // FULL would add an fsync to every write and cost milliseconds per call.
  if (int rc = db_->Exec("PRAGMA synchronous=NORMAL")) return rc;
  if (int rc = db_->Exec(kSchema)) return rc;
  // A sound file answers with the single row "ok"; otherwise the first row describes a problem.
  // Checking before LoadRows keeps values of a corrupt file out of the cache.
  std::string check = db_->QueryText("PRAGMA quick_check");
  if (check != "ok") return SQLITE_CORRUPT;
  if (int rc = LoadRows(*db_)) return rc;
  upsert_ = std::make_unique<SqliteStatement>(db_->Prepare(
      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"));
  remove_ = std::make_unique<SqliteStatement>(db_->Prepare("DELETE FROM settings WHERE key = ?1"));
  removeAll_ = std::make_unique<SqliteStatement>(db_->Prepare("DELETE FROM settings"));
  select_ = std::make_unique<SqliteStatement>(db_->Prepare("SELECT key, type, value FROM settings WHERE key = ?1"));
  if (!upsert_->IsValid() || !remove_->IsValid() || !removeAll_->IsValid() || !select_->IsValid())
    return db_->ErrorCode();
  return SQLITE_OK;
}

bool SqliteSettingsStore::Open() {
  memoryOnly_ = false;
  int rc = TryOpen();
  // Only damage justifies replacing the file; a locked or unwritable one goes straight to the
  // memory fallback with its contents untouched.
  if (SqliteDb::IsDamage(rc)) {
    // The reason is taken before db_ is dropped. A failed quick_check is an ordinary query result,
    // not a connection error, so ErrorText would not describe it.
    std::string reason = rc == SQLITE_CORRUPT ? "failed its integrity check" : db_->ErrorText();
    db_.reset();
    MoveAside(reason);
    rc = TryOpen();
  }
  if (rc != SQLITE_OK) {
    std::string reason = db_ ? db_->ErrorText() : "cannot open";
    FallBackToMemory(reason);
    return false;
  }
  return true;
}

void SqliteSettingsStore::MoveAside(const std::string& reason) {
  SqliteDb::MoveAsideDamaged(path_, "settings", reason, "starting with an empty store");
}

void SqliteSettingsStore::FallBackToMemory(const std::string& reason) {
  select_.reset();
  upsert_.reset();
  remove_.reset();
  removeAll_.reset();
  db_.reset();
  memoryOnly_ = true;
  // Whatever can still be read is the start of this run's values.
  cache_.clear();
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    // A WAL database in a folder that cannot be written can often only be read as immutable.
    SqliteDb ro;
    // The normal read-only open comes first because it sees changes still in the WAL; the
    // immutable one does not. The cache is cleared between tries so that no partial load remains.
    if (ro.Open(path_, true) != SQLITE_OK || LoadRows(ro) != SQLITE_OK) {
      cache_.clear();
      if (ro.OpenImmutable(path_) != SQLITE_OK || LoadRows(ro) != SQLITE_OK) cache_.clear();
    }
  }
  Log::Error(Str("settings: cannot write ", path_, " (", reason, "); changes are kept in memory for this run"));
}

// The first failure sets memoryOnly_, so later changes skip the database and the error is logged
// once. Callers still update the cache afterwards, so the failed change holds for this run.
void SqliteSettingsStore::Persist(int rc, const char* what) {
  if (rc == SQLITE_DONE || rc == SQLITE_OK || memoryOnly_) return;
  std::string reason = db_ ? db_->ErrorText() : "no database";
  memoryOnly_ = true;
  Log::Error(Str("settings: cannot write ", path_, " (", what, ": ", reason,
                 "); changes are kept in memory for this run"));
}

void SqliteSettingsStore::SetReadThroughKeys(std::vector<std::string> keys) { readThrough_ = std::move(keys); }

std::optional<SettingValue> SqliteSettingsStore::Find(std::string_view key) const {
  if (!memoryOnly_ && select_ && std::find(readThrough_.begin(), readThrough_.end(), key) != readThrough_.end()) {
    select_->BindBlob(1, key);
    int rc = select_->Step();
    std::optional<SettingValue> stored;
    SettingValue v;
    if (rc == SQLITE_ROW && RowValue(*select_, v)) stored = std::move(v);
    // The value has been copied out by now. Without the reset the statement would keep its read
    // open and hold on to an old view of the file.
    select_->Reset();
    // A failed read falls back to the copy rather than reading as absent.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      // The cache follows what the file said, so Entries and a later memory fallback start from
      // the newest value read.
      if (stored) cache_[std::string(key)] = *stored;
      else if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
      return stored;
    }
  }
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

bool SqliteSettingsStore::Write(std::string_view key, SettingValue value) {
  if (!memoryOnly_ && upsert_) {
    upsert_->BindBlob(1, key);
    switch (value.type) {
      // The number in column 2 tells RowValue how to read column 3: a float 0.5 is stored as type
      // 1 with the real value 0.5.
      case SettingType::Int: upsert_->Bind(2, int64_t{0}).Bind(3, int64_t{value.intValue}); break;
      case SettingType::Float: upsert_->Bind(2, int64_t{1}).Bind(3, double{value.floatValue}); break;
      case SettingType::String: upsert_->Bind(2, int64_t{2}).BindBlob(3, value.stringValue); break;
    }
    int rc = upsert_->Step();
    upsert_->Reset();
    Persist(rc, "write");
  }
  // The map's transparent comparison finds a string_view directly; a std::string key is built only
  // for a new entry.
  auto it = cache_.find(key);
  if (it != cache_.end()) it->second = std::move(value);
  else cache_.emplace(std::string(key), std::move(value));
  return true;
}

bool SqliteSettingsStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return false;
  if (!memoryOnly_ && remove_) {
    remove_->BindBlob(1, key);
    int rc = remove_->Step();
    remove_->Reset();
    Persist(rc, "delete");
  }
  // Erased even when the database delete failed, since the store then runs from memory. Persist
  // does not touch cache_, so the iterator is still valid.
  cache_.erase(it);
  return true;
}

void SqliteSettingsStore::DeleteAll() {
  if (!memoryOnly_ && removeAll_) {
    int rc = removeAll_->Step();
    removeAll_->Reset();
    Persist(rc, "delete all");
  }
  cache_.clear();
}

// Gives a snapshot in key order. A read-through key appears with the value last loaded, found or
// written, not with a new read.
std::vector<std::pair<std::string, SettingValue>> SqliteSettingsStore::Entries() const {
  return {cache_.begin(), cache_.end()};
}

bool SqliteSettingsStore::ReadFile(const std::string& path, std::vector<std::pair<std::string, SettingValue>>& out,
                                   std::string& error) {
  out.clear();
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  SqliteDb db;
  int rc = db.Open(path, true);
  if (rc == SQLITE_OK) {
    rc = ReadRows(db, [&out](std::string k, SettingValue v) { out.emplace_back(std::move(k), std::move(v)); });
    // A file without the table yet is an empty store.
    if (rc == SQLITE_ERROR && db.ErrorText().find("no such table") != std::string::npos) return true;
  }
  // The file may be sound but unreadable through its journal, so it is tried once more as
  // immutable. Rows from the failed first read are dropped, or they would appear twice.
  if (rc != SQLITE_OK && !SqliteDb::IsDamage(rc)) {
    out.clear();
    SqliteDb frozen;
    if (frozen.OpenImmutable(path) == SQLITE_OK &&
        ReadRows(frozen, [&out](std::string k, SettingValue v) { out.emplace_back(std::move(k), std::move(v)); }) ==
            SQLITE_OK)
      return true;
  }
  if (rc != SQLITE_OK) {
    // A failed Open has already closed its handle, so the text then comes from the code alone.
    error = Str(path, ": ", db.IsOpen() ? db.ErrorText() : sqlite3_errstr(rc));
    out.clear();
    return false;
  }
  return true;
}

// Key and value are escaped before joining, so a real tab in them cannot be taken for a separator.
std::string SqliteSettingsStore::PrintLine(const std::string& key, const SettingValue& value) {
  return Escape(key) + "\t" + SettingTypeName(value.type) + "\t" + Escape(SettingValueText(value));
}

}  // namespace eng
