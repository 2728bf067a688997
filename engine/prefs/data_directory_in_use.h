// Thrown when a preference store is opened on a data directory that another process already holds: two
// games writing one store would overwrite each other's progress, so the second one does not start.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

class DataDirectoryInUse : public std::runtime_error {
 public:
  /// `holderPid` is 0 when the holder is unknown. The message names the directory and the holder, e.g.
  /// "the data directory /d is in use by another process (pid 42)".
  DataDirectoryInUse(const std::filesystem::path& directory, long holderPid)
      : std::runtime_error("the data directory " + directory.string() + " is in use by another process" +
                           (holderPid > 0 ? " (pid " + std::to_string(holderPid) + ")" : std::string())),
        directory_(directory) {}

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

}  // namespace engine
