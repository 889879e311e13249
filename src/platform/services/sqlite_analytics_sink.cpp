#include "platform/services/sqlite_analytics_sink.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/services/sqlite_db.h"

namespace eng {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_queue(id INTEGER PRIMARY KEY AUTOINCREMENT, line BLOB NOT NULL,"
    " file BLOB NOT NULL, file_offset INTEGER NOT NULL)";

bool WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= size_t(w);
  }
  return true;
}

bool ReadAt(int fd, int64_t offset, size_t n, std::string& out) {
  out.resize(n);
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, out.data() + got, n - got, offset + int64_t(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  out.resize(got);
  return got == n;
}

}  // namespace

SqliteAnalyticsSink::SqliteAnalyticsSink(std::string dbPath, std::string linesPath)
    : dbPath_(std::move(dbPath)), linesPath_(std::move(linesPath)) {}

SqliteAnalyticsSink::~SqliteAnalyticsSink() {
  BeginFrame();
  insert_.reset();
  removeUpTo_.reset();
  db_.reset();
  if (fd_ >= 0) ::close(fd_);
}

bool SqliteAnalyticsSink::OpenQueue() {
  db_ = std::make_unique<SqliteDb>();
  // NORMAL in WAL mode: a commit is in the file when the call returns, which is what
  // survives a killed process; only a power cut may take the last commits.
  if (db_->Open(dbPath_) || db_->Exec("PRAGMA journal_mode=WAL") || db_->Exec("PRAGMA synchronous=NORMAL") ||
      db_->Exec(kSchema)) {
    Log::Error(Str("analytics: cannot open the queue ", dbPath_, " (", db_->ErrorText(),
                   "); events go to the file only"));
    db_.reset();
    return false;
  }
  insert_ = std::make_unique<SqliteStatement>(
      db_->Prepare("INSERT INTO analytics_queue(line, file, file_offset) VALUES(?1, ?2, ?3)"));
  removeUpTo_ = std::make_unique<SqliteStatement>(
      db_->Prepare("DELETE FROM analytics_queue WHERE id <= ?1 AND file = ?2"));
  return insert_->IsValid() && removeUpTo_->IsValid();
}

bool SqliteAnalyticsSink::Open() {
  bool queueOk = OpenQueue();
  if (!linesPath_.empty()) {
    fd_ = ::open(linesPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      Log::Error(Str("analytics: cannot write ", linesPath_, ": ", std::strerror(errno)));
      failed_ = true;
      return false;
    }
    struct stat st{};
    fstat(fd_, &st);
    fileSize_ = st.st_size;
    if (queueOk) Recover();
    ::lseek(fd_, fileSize_, SEEK_SET);
  }
  if (queueOk) TrimQueue();
  return true;
}

bool SqliteAnalyticsSink::Recover() {
  // Rows of this file still queued were written, or not, in order: keep the written
  // prefix, then rewrite from the first line that is missing or torn.
  SqliteStatement s =
      db_->Prepare("SELECT id, line, file_offset FROM analytics_queue WHERE file = ?1 ORDER BY id");
  s.BindBlob(1, linesPath_);
  bool rewriting = false;
  int64_t last = 0, rewritten = 0;
  while (s.Step() == SQLITE_ROW) {
    int64_t id = s.Int(0);
    std::string line = s.Bytes(1);
    int64_t offset = s.Int(2);
    if (!rewriting) {
      std::string have;
      if (offset + int64_t(line.size()) <= fileSize_ && ReadAt(fd_, offset, line.size(), have) && have == line) {
        last = id;
        continue;
      }
      rewriting = true;
      int64_t cut = std::min(offset, fileSize_);
      if (::ftruncate(fd_, cut) != 0) return false;
      fileSize_ = cut;
      ::lseek(fd_, fileSize_, SEEK_SET);
    }
    if (!WriteLine(line)) return false;
    last = id;
    ++rewritten;
  }
  writtenUpTo_ = last;
  if (rewritten) Log::Warning(Str("analytics: wrote ", rewritten, " events that an earlier run left queued"));
  BeginFrame();
  return true;
}

bool SqliteAnalyticsSink::WriteLine(const std::string& line) {
  if (!WriteAll(fd_, line.data(), line.size())) {
    if (!failed_) Log::Error(Str("analytics: cannot write ", linesPath_, ": ", std::strerror(errno)));
    failed_ = true;
    return false;
  }
  fileSize_ += int64_t(line.size());
  return true;
}

void SqliteAnalyticsSink::Record(const AnalyticsEvent& event) {
  std::string line = event.ToJsonLine();
  line += '\n';
  int64_t id = 0;
  if (insert_) {
    insert_->BindBlob(1, line).BindBlob(2, linesPath_).Bind(3, int64_t{fd_ >= 0 ? fileSize_ : -1});
    int rc = insert_->Step();
    insert_->Reset();
    if (rc == SQLITE_DONE) id = sqlite3_last_insert_rowid(db_->Handle());
    else if (!failed_) Log::Error(Str("analytics: cannot queue an event (", db_->ErrorText(), ")"));
  }
  if (fd_ >= 0 && !failed_ && WriteLine(line) && id) writtenUpTo_ = id;
  if (++sinceTrim_ >= 1000) TrimQueue();
}

void SqliteAnalyticsSink::BeginFrame() {
  if (!removeUpTo_ || writtenUpTo_ <= removedUpTo_) return;
  removeUpTo_->Bind(1, writtenUpTo_).BindBlob(2, linesPath_);
  removeUpTo_->Step();
  removeUpTo_->Reset();
  removedUpTo_ = writtenUpTo_;
}

void SqliteAnalyticsSink::TrimQueue() {
  sinceTrim_ = 0;
  if (!db_) return;
  db_->Exec(Str("DELETE FROM analytics_queue WHERE id <= (SELECT MAX(id) FROM analytics_queue) - ", kMaxQueued));
}

int64_t SqliteAnalyticsSink::QueuedCount() {
  if (!db_) return 0;
  std::string n = db_->QueryText("SELECT COUNT(*) FROM analytics_queue");
  return n.empty() ? 0 : std::stoll(n);
}

}  // namespace eng
