#pragma once
// One owner per data folder: an advisory lock (flock) on DIR/skyway.lock, held while the
// object lives and dropped by the system when the process ends, however it ends. The file
// holds the owner's process id so that a second instance can say who has the folder.

#include <string>

namespace eng {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "skyway.lock";

  enum class Result { Acquired, InUse, Unavailable };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Takes the folder's lock without waiting. InUse: another process holds it (ownerPid
  /// is its id when the file names one, else 0). Unavailable: the lock file cannot be
  /// made (error says why); the folder may still be usable read-only.
  Result Acquire(const std::string& dir, long& ownerPid, std::string& error);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  const std::string& Dir() const { return dir_; }

 private:
  int fd_ = -1;
  std::string dir_;
};

}  // namespace eng
