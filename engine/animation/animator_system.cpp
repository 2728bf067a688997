/*
 * Keeps the list of enabled animators and evaluates each with the same delta time, in the order
 * they were added.
 */
#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace engine {

void AnimatorSystem::BeforeGui() {
  float deltaTime = world_.time().deltaTime();
  for (Animator* animator : animators_)
    animator->Evaluate(deltaTime);
}

void AnimatorSystem::Add(Animator& animator) {
  // A second entry would advance the animator's state time twice per frame.
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase(animators_, &animator);
}

}  // namespace engine
