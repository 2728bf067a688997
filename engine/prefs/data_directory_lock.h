// An advisory lock on a data directory, held while the object lives, so that two processes never write
// one store over each other: the second one to ask is told who holds it. The kernel drops the lock when
// the holder ends, killed or not, so a crash never leaves the directory locked.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataDirectoryLock {
 public:
  enum class State {
    Held,        ///< This object holds the lock.
    InUse,       ///< Another process (or another lock object) holds it.
    Unavailable  ///< No lock file can be made here (a directory that cannot be written): nobody can write.
  };

  /// The lock file's name inside the data directory; it holds the holder's process id.
  static constexpr const char* kFileName = "data.lock";

  /// Tries once, without waiting.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  State state() const { return state_; }
  /// When InUse: the holder's process id as its lock file says, or 0 when that cannot be read.
  long holderPid() const { return holderPid_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  long holderPid_ = 0;
};

}  // namespace engine
