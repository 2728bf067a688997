// A pool of reusable scene objects made from one template: an authored data asset shared by every scene
// that lists it. Its run-time fields (queue, parent) are reset when a scene's pooler first uses it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace game {

class Pool {
 public:
  engine::Template sourceObject;
  /// When true the pool's tag becomes the template's name at initialisation.
  bool nameAsTag = true;
  std::string poolTag;
  /// Every object handed out is given back by itself after autoReturnDelay seconds (real time).
  bool autoReturn = false;
  float autoReturnDelay = 1;

  /// Inactive objects waiting for reuse, earliest returned first.
  std::deque<engine::Ref<engine::GameObject>> poolQueue;
  /// Parent of the pool's instances; made on first need.
  engine::Ref<engine::Transform> parent;

  /// Starts a scene with an empty queue (whatever an earlier scene left behind is dropped).
  void ResetQueue();
  bool IsQueued(const engine::GameObject& object) const { return queued_.contains(object.instanceId()); }
  void Enqueue(engine::GameObject& object);
  /// The earliest returned object that still exists, taken off the queue; null when none is left.
  engine::GameObject* Dequeue();

 private:
  std::unordered_set<uint64_t> queued_;
};

}  // namespace game
