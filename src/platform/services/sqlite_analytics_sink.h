#pragma once
// Analytics of a run. Record appends the event's JSON line to an append-only file before it
// returns: the --analytics file when one is given, else the spool analytics.db.spool. That
// one write is what survives a killed process. Once a frame the frame's events go to a
// worker thread that commits them to the SQLite queue (analytics.db) in one transaction,
// together with how much of the spool that covers, so no commit ever lands on a frame; a
// spool left by a killed run is queued when the next run opens. The queue keeps the newest
// kMaxQueued events for a sender to take.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics.h"

namespace eng {

class SqliteDb;

class SqliteAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr int64_t kMaxQueued = 100000;

  /// linesPath may be empty (no --analytics file).
  SqliteAnalyticsSink(std::string dbPath, std::string linesPath);
  /// Commits what is still pending.
  ~SqliteAnalyticsSink() override;

  /// Opens the queue, the line file and the spool, and queues what a killed run left in
  /// the spool; false (with an error line) when the line file cannot be written.
  bool Open();

  void Record(const AnalyticsEvent& event) override;
  /// Hands the frame's events to the worker.
  void BeginFrame() override;
  /// Waits until everything recorded so far is in the queue (tests, shutdown).
  void Flush();
  /// Events in the queue (tests, tools).
  int64_t QueuedCount();

 private:
  struct Batch {
    std::vector<std::string> lines;
    int64_t spoolEnd = -1;  // spool bytes these lines cover; -1 when not spooled
  };
  bool OpenQueue();
  void ReplaySpool();
  void Commit(const Batch& batch);
  void Run();
  static bool WriteAll(int fd, const std::string& s);

  std::string dbPath_, linesPath_, spoolPath_;
  std::unique_ptr<SqliteDb> db_;  // used by the worker once it runs
  int linesFd_ = -1;
  int spoolFd_ = -1;
  int64_t spoolBytes_ = 0;
  bool linesFailed_ = false;
  bool spoolFailed_ = false;
  int commitsSinceTrim_ = 0;

  Batch frame_;  // main thread: this frame's events
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Batch> handed_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace eng
