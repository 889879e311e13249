#include "platform/services/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
  dir_.clear();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir, long& ownerPid, std::string& error) {
  Release();
  ownerPid = 0;
  std::string path = dir + "/" + kFileName;
  // Close-on-exec: a browser or notifier started from the game must not keep the folder.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::string(std::strerror(errno));
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      char buf[32] = {};
      ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      if (n > 0) ownerPid = std::strtol(buf, nullptr, 10);
      ::close(fd);
      return Result::InUse;
    }
    ::close(fd);
    error = std::string(std::strerror(err));
    return Result::Unavailable;
  }
  std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  // Should this fail the lock holds all the same; others only miss the owner's name.
  bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
  (void)named;
  fd_ = fd;
  dir_ = dir;
  return Result::Acquired;
}

}  // namespace eng
