// A content file that cannot be used: the message names the file, the JSON path and what was expected,
// e.g. "levels/harbour.json: $.spawners[1].spawnPeriod: expected a number in [0.01, 600], got -2".
// The message is always one printable line: control characters and bytes that are not UTF-8 (from the
// file's names and texts) are written as escapes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(Printable(message)) {}

  /// `text` with control characters, DEL and malformed UTF-8 replaced by \xNN escapes.
  static std::string Printable(std::string_view text);
};

}  // namespace game
