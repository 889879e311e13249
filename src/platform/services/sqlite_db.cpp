/*
 * Wraps an SQLite connection and its prepared statements so that handles are released by
 * destructors and moves. Work starts with an open call, goes through Exec, QueryText or a prepared
 * statement, and reports failure by result code or empty value. A statement is bound, stepped
 * until it stops giving rows, then reset for reuse. The static helpers sort result codes into
 * damage and unwritable, and move a damaged file out of the way so a new one can be created.
 */
#include "platform/services/sqlite_db.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/engine/log.h"

namespace eng {

// A null connection or SQL that does not compile leaves stmt_ null; IsValid tells, and the reason
// stays with the connection.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  if (db) sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
}

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& o) noexcept : stmt_(std::exchange(o.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
  if (this != &o) {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = std::exchange(o.stmt_, nullptr);
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int i, int64_t v) {
  sqlite3_bind_int64(stmt_, i, v);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int i, double v) {
  sqlite3_bind_double(stmt_, i, v);
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before Step.
SqliteStatement& SqliteStatement::BindBlob(int i, std::string_view b) {
  // A zero-length blob must still be a blob, not NULL, so that the empty key is a key.
  sqlite3_bind_blob(stmt_, i, b.empty() ? "" : b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::BindText(int i, std::string_view t) {
  sqlite3_bind_text(stmt_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  return *this;
}

int SqliteStatement::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

// Ends the running read but keeps the compiled SQL; clearing the bindings stops an old value from
// leaking into the next use.
void SqliteStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int64_t SqliteStatement::Int(int c) const { return sqlite3_column_int64(stmt_, c); }
double SqliteStatement::Real(int c) const { return sqlite3_column_double(stmt_, c); }
int SqliteStatement::ColumnType(int c) const { return sqlite3_column_type(stmt_, c); }

// A NULL column and an empty blob both give a null pointer and so an empty string.
std::string SqliteStatement::Bytes(int c) const {
  const void* p = sqlite3_column_blob(stmt_, c);
  int n = sqlite3_column_bytes(stmt_, c);
  return p ? std::string(static_cast<const char*>(p), size_t(n)) : std::string();
}

SqliteDb::~SqliteDb() { Close(); }

int SqliteDb::Open(const std::string& path, bool readOnly) {
  Close();
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // sqlite3_open_v2 can leave a handle even when it fails; Close releases it.
    Close();
    return rc;
  }
  // Keeps results to primary codes, so callers can compare directly with SQLITE_CORRUPT and the
  // like.
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, 2000);
  return SQLITE_OK;
}

int SqliteDb::OpenImmutable(const std::string& path) {
  Close();
  std::string uri = "file:";
  for (char c : path) {
    // These characters have a meaning in a URI: "a?b.db" becomes "file:a%3Fb.db?immutable=1",
    // where an unescaped '?' would cut the name short.
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) Close();
  return rc;
}

void SqliteDb::Close() {
  // The v2 close waits for statements that are still alive, so one may be finalized after its
  // connection is closed.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDb::Exec(std::string_view sql) {
  if (!db_) return SQLITE_MISUSE;
  return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteDb::QueryText(std::string_view sql) {
  SqliteStatement s = Prepare(sql);
  if (!s.IsValid() || s.Step() != SQLITE_ROW) return "";
  return s.Bytes(0);
}

std::string SqliteDb::ErrorText() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }
int SqliteDb::ErrorCode() const { return db_ ? sqlite3_errcode(db_) : SQLITE_MISUSE; }

bool SqliteDb::IsDamage(int rc) {
  // The low byte is the primary code: the extended code 267 gives 11, SQLITE_CORRUPT.
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

bool SqliteDb::IsUnwritable(int rc) {
  rc &= 0xff;
  return rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_IOERR ||
         rc == SQLITE_FULL || rc == SQLITE_AUTH;
}

namespace {

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

std::string SqliteDb::MoveAsideDamaged(const std::string& path, std::string_view tag, std::string_view reason,
                                       std::string_view startingWith) {
  namespace fs = std::filesystem;
  std::string aside = path + ".damaged-" + UtcStamp();
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  // The journal files belong to the damaged copy; left behind they would be replayed into
  // the new one.
  for (const char* side : {"-wal", "-shm"}) {
    // A separate error code keeps a failed side file from hiding the result of the main rename,
    // which is tested below.
    std::error_code sideEc;
    if (fs::exists(path + side, sideEc)) fs::rename(path + side, aside + side, sideEc);
  }
  if (ec) {
    Log::Error(Str(tag, ": ", path, " is damaged (", reason, ") and could not be moved aside: ", ec.message(),
                   "; ", startingWith));
    std::error_code removeEc;
    fs::remove(path, removeEc);
    return "";
  }
  Log::Error(Str(tag, ": ", path, " is damaged (", reason, "); moved aside to ", aside, "; ", startingWith));
  return aside;
}

}  // namespace eng
