// GrabbableTargetTemplate: a small grabbable object (a stand-in civilian) for tests, benchmarks and
// sandbox scenes: a TentacleTarget with a kinematic body, a solid sphere collider and a capsule to draw.
//
//   engine::Template civilian = GrabbableTargetTemplate::Make();
//   TentacleTarget& target = GrabbableTargetTemplate::Spawn(civilian, {3, 0, 0});
#pragma once

#include <string>

#include "engine/core/template.h"
#include "engine/math/math.h"

namespace game {

class TentacleTarget;

class GrabbableTargetTemplate {
 public:
  struct Settings {
    std::string name = "Target";
    float radius = 0.5f;
    bool countAsHuman = true;
  };

  static engine::Template Make(const Settings& settings);
  static engine::Template Make() { return Make(Settings{}); }
  /// An instance at `position` in the current world; returns its TentacleTarget.
  static TentacleTarget& Spawn(const engine::Template& source, engine::Vec3 position);
};

}  // namespace game
