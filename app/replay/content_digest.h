// ContentDigest: a fingerprint of a content folder: every file's path inside it and its bytes, in path
// order. A replay recorded on other content cannot be played back on this one.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class ContentDigest {
 public:
  /// Sixteen hexadecimal digits; throws std::filesystem::filesystem_error when the folder cannot be read.
  static std::string Of(const std::filesystem::path& dir);
};

}  // namespace app
