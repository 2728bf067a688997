#include "game/shared/pool.h"

namespace game {

void Pool::ResetQueue() {
  poolQueue.clear();
  queued_.clear();
  parent.Reset();
}

void Pool::Enqueue(engine::GameObject& object) {
  poolQueue.emplace_back(&object);
  queued_.insert(object.instanceId());
}

engine::GameObject* Pool::Dequeue() {
  while (!poolQueue.empty()) {
    engine::Ref<engine::GameObject> next = poolQueue.front();
    poolQueue.pop_front();
    // An instance destroyed while it waited (its scene is gone, or someone destroyed it) is skipped.
    if (engine::GameObject* object = next.get()) {
      queued_.erase(object->instanceId());
      return object;
    }
  }
  queued_.clear();
  return nullptr;
}

}  // namespace game
