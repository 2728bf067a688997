#include "engine/prefs/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

long ReadPid(int fd) {
  char text[32] = {};
  ssize_t length = pread(fd, text, sizeof text - 1, 0);
  if (length <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  return end != text && pid > 0 ? pid : 0;
}

// The process id only serves the message of a refused second process: failing to write it is harmless.
bool WritePid(int fd) {
  std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
  return ftruncate(fd, 0) == 0 &&
         pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  std::filesystem::path file = directory / kFileName;
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool writable = fd_ >= 0;
  // A lock file made by another user can still be locked through a read-only descriptor.
  if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;

  // flock, not fcntl: it belongs to this descriptor alone, so no other open or close of the file in this
  // process (SQLite's own locks are fcntl locks) can drop it.
  int code;
  do {
    code = flock(fd_, LOCK_EX | LOCK_NB);
  } while (code != 0 && errno == EINTR);
  if (code == 0) {
    state_ = State::Held;
    if (writable) WritePid(fd_);
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
    holderPid_ = ReadPid(fd_);
  }
  close(fd_);
  fd_ = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
  // Closing the descriptor releases the lock; the file stays for the next holder.
  if (fd_ >= 0) close(fd_);
}

}  // namespace engine
