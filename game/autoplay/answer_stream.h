// AnswerStream: the random numbers one of the built-in player's answerers draws. They follow the world's
// seed, salted so that the game's own random sequence and the other answerers' streams stay untouched, and
// start again whenever the player is handed another world.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/random/random.h"

namespace engine {
class World;
}

namespace game {

class AnswerStream {
 public:
  explicit AnswerStream(uint64_t salt) : salt_(salt) {}

  /// Starts the stream from `world`'s seed unless it already follows `world`; true when it started anew.
  bool Follow(engine::World& world);
  /// The stream; Follow must have been called.
  engine::Random& random() { return *random_; }

 private:
  uint64_t salt_;
  std::optional<engine::Random> random_;
  const engine::World* followed_ = nullptr;
};

}  // namespace game
