// DeathAnimation: the creature does not simply vanish when it dies. On its Health's OnDeath it leaves its
// remains where it stood, an object of their own that outlives the creature's (which Health deactivates):
// the body slumps into a puddle in the skin's colour, the tentacles go limp around it, crossed-out eyes
// appear on top and a splash of the body's colour bursts out. The motion runs on the real clock, so a lose
// screen that stops game time still shows it finish; the remains stay until the scene is replaced.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace game {

class Health;
class PlayerSkinChanger;

class DeathAnimation : public engine::Component {
 public:
  static constexpr const char* kRemainsName = "CreatureRemains";
  /// Seconds for the body to slump and the tentacles to fall.
  static constexpr float kSlumpTime = 0.55f;
  /// The crossed-out eyes show after this, seconds from the death.
  static constexpr float kEyesDelay = 0.35f;
  /// Limp tentacles around the remains: one per tentacle in use, and never fewer than this.
  static constexpr int kMinLimbs = 3;

  engine::Ref<Health> health;
  engine::Ref<PlayerSkinChanger> skinChanger;
  /// The body's size, as the creature's settings give it. [Limit: > 0]
  float bodyRadius = 0.8f;
  float bodyHeight = 1.6f;
  /// Colours when the current skin has no head or tentacles to take them from.
  engine::Color bodyColor{0.1f, 0.82f, 0.85f, 1};
  engine::Color tentacleColor{0.05f, 0.66f, 0.72f, 1};

  /// The remains left by the last death, null before it.
  engine::GameObject* remains() const { return remains_.get(); }

 protected:
  void Start() override;

 private:
  void Play();
  void TakeSkinColours(engine::Color& body, engine::Color& tentacles, int& tentacleCount) const;

  engine::Ref<engine::GameObject> remains_;
};

}  // namespace game
