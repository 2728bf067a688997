// The game's built-in content, loaded once for the scene tests.
#pragma once

#include <memory>

#include "game/content/game_content.h"

namespace game::testing {

inline std::shared_ptr<const GameContent> ShippedContent() {
  static auto content =
      std::make_shared<const GameContent>(GameContent::Load(GameContent::BuiltInDirectory()));
  return content;
}

}  // namespace game::testing
