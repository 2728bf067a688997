// MultipleTentacleTarget: makes the parts of one object (a car's turret, then its cabin...) grabbable one
// after the other, the last part of the list first.
#pragma once

#include <stack>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class TentacleTarget;

class MultipleTentacleTarget : public engine::Component {
 public:
  /// Scene setting: the parts, in the reverse of the order in which they can be grabbed.
  std::vector<engine::Ref<TentacleTarget>> tentacleTargets;

  /// The part on top: the one that can be grabbed now (the first of the list stays there once taken).
  /// Null without parts.
  TentacleTarget* CurrentTarget() const;

 protected:
  // Set up on waking rather than at Start, so a physics step before Start cannot reach a hidden part.
  void Awake() override;

 private:
  void Advance();

  std::stack<engine::Ref<TentacleTarget>> targetStack;
};

}  // namespace game
