#pragma once
// Analytics of a run: every event is committed to a queue in analytics.db before Record
// returns, then appended to the --analytics file (when given) as one JSON line. A run that
// was killed between the two leaves queued lines that the next run with the same file
// writes first, so no event is lost or written twice. Written rows leave the queue once a
// frame; without a file the queue keeps the newest kMaxQueued events.

#include <memory>
#include <string>

#include "platform/services/analytics.h"

namespace eng {

class SqliteDb;
class SqliteStatement;

class SqliteAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr int64_t kMaxQueued = 100000;

  /// linesPath may be empty (no file).
  SqliteAnalyticsSink(std::string dbPath, std::string linesPath);
  ~SqliteAnalyticsSink() override;

  /// Opens the queue and the file, and writes what an earlier run left queued; false (with
  /// an error line) when the file cannot be written. Without the queue, events still go to
  /// the file.
  bool Open();

  void Record(const AnalyticsEvent& event) override;
  /// Drops the rows written since the last frame from the queue.
  void BeginFrame() override;
  /// Rows in the queue (tests).
  int64_t QueuedCount();

 private:
  bool OpenQueue();
  bool Recover();
  bool WriteLine(const std::string& line);
  void TrimQueue();

  std::string dbPath_, linesPath_;
  std::unique_ptr<SqliteDb> db_;
  std::unique_ptr<SqliteStatement> insert_, removeUpTo_;
  int fd_ = -1;
  int64_t fileSize_ = 0;
  int64_t writtenUpTo_ = 0;
  int64_t removedUpTo_ = 0;
  int64_t sinceTrim_ = 0;
  bool failed_ = false;
};

}  // namespace eng
