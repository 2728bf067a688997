// The message of the ContentError that `read` throws, or "no error": content tests compare what a bad
// file is reported as.
#pragma once

#include <functional>
#include <string>

#include "game/content/content_error.h"

namespace game::testing {

inline std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace game::testing
