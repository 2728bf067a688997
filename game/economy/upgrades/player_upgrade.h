// PlayerUpgrade: turns the four stored upgrade levels into the creature's values. Every level adds the
// same step: HP raises health and grows the head, EatTime shortens every tentacle's eat time by a factor,
// Count activates one more tentacle, Size lengthens the tentacles, speeds the creature up, raises the head
// and pulls the camera back.
//
// The creature's upgraded state is always rebuilt from its start values (ResetUpgrades, then LoadProgress):
// one frame after the component first becomes active, at every game start and after every skin change, so
// nothing is applied twice and a new look carries the same upgrades. A purchase (the upgrade selector's
// OnUpgrade) applies one level on top, pulses the head and plays the upgrade particles.
//
//   upgrade.Upgrade(UpgradeType::Count);   // after the button stored the new level
//
// On the creature's root: the creature's death deactivates it until the scene is loaded again.
#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/math/math.h"
#include "game/shared/upgrade_type.h"

namespace game {

class CameraMovement;
class Health;
class ParticleEmitter;
class PlayerMovement;
class PlayerSkinChanger;
class TentaclesManager;
class UpgradeSelector;

class PlayerUpgrade : public engine::Component {
 public:
  engine::Ref<TentaclesManager> tentaclesManager;
  engine::Ref<ParticleEmitter> upgradeParticles;
  engine::Ref<UpgradeSelector> upgradeSelector;
  engine::Ref<PlayerSkinChanger> skinChanger;
  engine::Ref<Health> health;
  /// Hit points per HP level.
  int healthIncreaseStep = 2;
  /// Head scale per HP level.
  float sizeIncreaseStep = 0.1f;
  /// Eat-time factor per EatTime level. [Limit: > 0]
  float eatTimeDecreaseMultiplier = 0.9f;
  /// Tentacle bone size per Size level.
  float tentacleIncreaseStep = 0.1f;
  engine::Ref<PlayerMovement> movement;
  /// Move speed per Size level.
  float speedIncreaseStep = 1;
  engine::Ref<CameraMovement> cameraMovement;
  /// Camera rise per Size level (it moves back by 0.83 of it).
  float cameraOffsetIncreaseStep = 0.1f;
  /// Head height per Size level.
  float headOffsetStep = 0.03f;

  /// The levels as applied in this scene.
  const std::map<UpgradeType, int>& UpgradesLevels() const { return upgradesLevels; }
  bool Initialized() const { return initialized; }

  /// One purchased level of `type` (the store already holds it): the effect, then the head's pulse and the
  /// particles; saved.
  void Upgrade(UpgradeType type);
  /// One level's effect of `type` only: no pulse, no particles, not counted or saved.
  void SilentUpgrade(UpgradeType type);
  void UpgradeHealth();
  void UpgradeEatTime();
  void UpgradeTentacleCount();
  void UpgradeTentacle();

  /// Reads the stored levels and applies them on top of the current values, then writes them back.
  void LoadProgress();
  void SaveProgress();
  /// Captures the start values the rebuilds go back to.
  void InitStartValues();
  /// Back to the start values (nothing before InitStartValues).
  void ResetUpgrades();

 protected:
  void Start() override;

 private:
  engine::Coroutine StartSequence();
  engine::Transform* Head() const;
  void MoveCamera(int sizeLevels);
  /// The head's pulse and the particles of a purchase.
  void Celebrate();

  std::map<UpgradeType, int> upgradesLevels;
  bool initialized = false;
  float startHeadSize = 1;
  int startHealth = 0;
  engine::Vec3 startHeadPosition{0};
  float startSpeed = 0;
};

}  // namespace game
