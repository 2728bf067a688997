// BuiltInAutoPlayer: the game's built-in player (game::BuiltInPlayer) behind the play loop's interface.
#pragma once

#include "app/play/auto_player.h"
#include "game/autoplay/built_in_player.h"

namespace app {

class BuiltInAutoPlayer final : public AutoPlayer {
 public:
  void Tick(engine::World& world) override { player_.Tick(world); }

 private:
  game::BuiltInPlayer player_;
};

}  // namespace app
