// Reads a whole file the game was pointed at (content, a replay, a file of the data directory) into
// memory, refusing what would hang or exhaust it: a path that is not a regular file (a pipe would wait
// for a writer for good, a device such as /dev/zero never ends) and a file larger than the limit. The
// writers of the data directory ask HoldsOtherThanAFile before they open a path.
//
//   std::string text = TextFile::Read(path);   // throws TextFileError with a line saying why
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class TextFileError : public std::runtime_error {
 public:
  TextFileError(const std::filesystem::path& file, std::string reason, bool missing = false)
      : std::runtime_error(file.string() + " " + reason), reason_(std::move(reason)), missing_(missing) {}
  /// What is wrong, without the path: "is not a regular file".
  const std::string& reason() const { return reason_; }
  /// Nothing is at the path.
  bool missing() const { return missing_; }

 private:
  std::string reason_;
  bool missing_;
};

class TextFile {
 public:
  /// Far above any file the game reads (its largest content file is a few kilobytes).
  static constexpr std::size_t kDefaultLimit = 64u << 20;

  /// The bytes of `file`. Throws TextFileError naming the path when it is missing, not a regular file,
  /// larger than `limit` bytes or cannot be read.
  static std::string Read(const std::filesystem::path& file, std::size_t limit = kDefaultLimit);

  /// Something other than a regular file is at `path` (a pipe, a device, a folder): opening it as a file
  /// to read or append could wait for good. False when nothing is there.
  static bool HoldsOtherThanAFile(const std::filesystem::path& path);
};

}  // namespace engine
