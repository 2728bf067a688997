// Object tags the framework's code refers to.
#pragma once

#include <string_view>

namespace game {

struct Tags {
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view FinishTrigger = "Finish";
};

}  // namespace game
