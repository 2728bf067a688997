// Thrown when code follows a reference to an object that has been destroyed.
// The frame loop logs it and carries on, so a stale reference ends one callback, never the game.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& typeName)
      : std::runtime_error("Missing reference: the " + typeName +
                           " it points to was destroyed or never set") {}
};

}  // namespace engine
