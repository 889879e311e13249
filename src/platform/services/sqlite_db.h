#pragma once
// A small owner of an SQLite connection and its prepared statements, shared by the stores
// of the services. Internal to the services: scripts never include it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& o) noexcept;
  SqliteStatement& operator=(SqliteStatement&& o) noexcept;

  bool IsValid() const { return stmt_ != nullptr; }
  SqliteStatement& Bind(int index, int64_t v);
  SqliteStatement& Bind(int index, double v);
  SqliteStatement& BindBlob(int index, std::string_view bytes);
  SqliteStatement& BindText(int index, std::string_view text);
  /// SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  /// Resets for the next use and clears the bindings.
  void Reset();
  int64_t Int(int col) const;
  double Real(int col) const;
  std::string Bytes(int col) const;
  int ColumnType(int col) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
 public:
  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  /// Opens read-write (creating the file) or read-only; returns the SQLite result code.
  int Open(const std::string& path, bool readOnly = false);
  /// Opens a file that cannot be written as immutable: no journal is read or made. Only
  /// for a file no one else writes, since changes in a journal are not seen.
  int OpenImmutable(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  /// Runs statements without results; returns the result code.
  int Exec(std::string_view sql);
  /// The text of the first column of the first row of a query, or "" on failure.
  std::string QueryText(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
  std::string ErrorText() const;
  int ErrorCode() const;
  sqlite3* Handle() const { return db_; }

  /// True for result codes that mean the file is not a sound database.
  static bool IsDamage(int rc);
  /// True for result codes that mean the file or its folder cannot be written.
  static bool IsUnwritable(int rc);

  /// Moves a damaged database (and its -wal and -shm files) aside to
  /// "PATH.damaged-YYYYMMDD-HHMMSS" so a fresh one can start in its place, and logs one error
  /// line "<tag>: PATH is damaged (<reason>); moved aside to ...; <startingWith>". When it
  /// cannot be moved it is removed instead. Returns the new name, or "" when not moved.
  static std::string MoveAsideDamaged(const std::string& path, std::string_view tag, std::string_view reason,
                                      std::string_view startingWith);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace eng
