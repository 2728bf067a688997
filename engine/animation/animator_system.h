// Evaluates every enabled animator once per frame, after LateUpdate and before drawing: state time moves
// on in scaled time and the triggers set during the frame fire (and are consumed).
#pragma once

#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class Animator;
class World;

class AnimatorSystem final : public WorldSystem {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}

  void BeforeGui() override;

  /// Called by Animator on enable and disable.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  const std::vector<Animator*>& animators() const { return animators_; }

 private:
  World& world_;
  std::vector<Animator*> animators_;
};

}  // namespace engine
