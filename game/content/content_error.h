// A content file that cannot be used: the message names the file, the JSON path and what was expected,
// e.g. "levels/harbour.json: $.spawners[1].spawnPeriod: expected a number > 0, got -2".
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game
