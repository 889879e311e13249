#pragma once
// Analytics of a run. Record stamps each event with a unique id and the install's next
// sequence number and appends its JSON line to the spool analytics.db.spool before it
// returns: that one write is what survives a killed process. The --analytics file, when
// given, gets a copy of each line as the game wrote it (no stamp); it starts empty at every
// run. Once a frame the frame's events go to a worker thread that commits them to the
// SQLite queue (analytics.db) in one transaction, together with how much of the spool and
// which sequence numbers that covers, so no commit ever lands on a frame. A spool left by a
// killed run is queued when the next run opens: lines already in the queue (told by their
// sequence numbers) are skipped, lines that are no JSON object are dropped. A damaged queue
// is moved aside and a fresh one started. The queue keeps the newest kMaxQueued events
// until a sender (AnalyticsDelivery) has them delivered; the worker also reads and deletes
// the sender's batches, so the sender never touches the database on a frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics.h"

namespace eng {

class SqliteDb;
class AnalyticsDelivery;

/// The oldest queued events as one request body.
struct AnalyticsUpload {
  int64_t firstId = 0, lastId = 0;  // queue rows covered
  int events = 0;                   // 0: the queue was empty
  size_t rawBytes = 0;              // JSON lines before compression
  bool more = false;                // a limit cut the batch: more events wait behind it
  std::string body;                 // gzip of the JSON lines
};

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
  /// Hands the frame's events to the worker and lets the sender take its turn.
  void BeginFrame() override;
  /// Waits until everything handed to the worker is done (tests, shutdown).
  void Flush();
  /// Events in the queue (tests, tools).
  int64_t QueuedCount();
  /// The random id that, with the sequence number, names each event of this install.
  const std::string& InstallId() const { return installId_; }

  /// From now on delivers the queue to this http(s) collector (see AnalyticsDelivery).
  void DeliverTo(std::string collectorUrl);
  AnalyticsDelivery* Delivery() { return delivery_.get(); }

  // The sender's side: RequestUpload asks the worker for the oldest events (at most
  // maxEvents lines and maxBytes bytes before compression), TakeUpload hands the batch over
  // on a later frame, ConfirmUpload deletes its rows once the collector took it.
  void RequestUpload(int maxEvents, size_t maxBytes);
  std::optional<AnalyticsUpload> TakeUpload();
  void ConfirmUpload(const AnalyticsUpload& upload);

 private:
  struct Batch {
    std::vector<std::string> lines;
    int64_t spoolEnd = -1;  // spool bytes these lines cover; -1 when not spooled
    int64_t nextSeq = 0;    // the sequence number after the last of these lines
  };
  struct Task {
    enum class Kind { Commit, Prepare, Confirm } kind = Kind::Commit;
    Batch batch;
    int maxEvents = 0;
    size_t maxBytes = 0;
    int64_t firstId = 0, lastId = 0;
  };
  bool OpenQueue();
  std::string TryOpenQueue(bool& damaged);
  bool LoadMeta();
  void StampOldRows();
  void ReplaySpool();
  std::string Stamp(const std::string& json, int64_t seq) const;
  void Commit(const Batch& batch);
  void Prepare(const Task& task);
  void Confirm(const Task& task);
  void Hand(Task task);
  void Run();
  static bool WriteAll(int fd, const std::string& s);

  std::string dbPath_, linesPath_, spoolPath_;
  std::unique_ptr<SqliteDb> db_;  // used by the worker once it runs
  std::string installId_;
  int64_t nextSeq_ = 1;  // main thread
  int linesFd_ = -1;
  int spoolFd_ = -1;
  int64_t spoolBytes_ = 0;
  bool linesFailed_ = false;
  bool spoolFailed_ = false;
  int commitsSinceTrim_ = 0;
  std::vector<std::string> retry_;  // worker: lines of a commit that failed

  Batch frame_;  // main thread: this frame's events
  std::unique_ptr<AnalyticsDelivery> delivery_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Task> handed_;
  std::optional<AnalyticsUpload> ready_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace eng
