/*
 * Reseeds only when the world's address changes, so repeated calls for one world continue the
 * sequence.
 */
#include "game/autoplay/answer_stream.h"

#include "engine/core/world.h"

namespace game {

bool AnswerStream::Follow(engine::World& world) {
  if (followed_ == &world) return false;
  followed_ = &world;
  random_.emplace(world.random().seed() ^ salt_);
  return true;
}

}  // namespace game
