// HitFlashRig: the red hit flash along the HUD canvas's four edges, lit by the creature's health.
#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class Health;
class HitFlash;

class HitFlashRig {
 public:
  /// Edge bands this many canvas units deep.
  static constexpr float kEdgeDepth = 36;

  static HitFlash& Build(engine::World& world, engine::Transform& canvas, Health& health);
};

}  // namespace game
