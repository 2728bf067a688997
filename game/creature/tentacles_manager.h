// TentaclesManager: the creature's tentacles as a whole. It works on the current skin's tentacle list:
// how many are active, their size and eat time, the answer to a tip contact (grab sound, a short
// vibration, the pull, and taking the target away from every other tentacle), and a pulse of the head on
// every eat. The upgrade logic drives it through AddTentacle, UpgradeSize, UpgradeEatTime, PunchScale and
// ResetTentacles.
//
//   manager.AddTentacle();          // one more tentacle, while the list has any left
//   manager.UpgradeEatTime(0.9f);   // every tentacle eats 10% faster
//   manager.ResetTentacles();       // back to the starting count, size and eat time
//
// The skin's list must hold at least defaultTentacleCount tentacles, in activation order; a shorter list
// is logged and as many as there are are used.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/events/event_handle.h"

namespace game {

class PlayerSkinChanger;
class Tentacle;
class TentacleTarget;

class TentaclesManager : public engine::Component {
 public:
  engine::Ref<PlayerSkinChanger> skinChanger;
  /// The mouth, where pulled targets are brought.
  engine::Ref<engine::Transform> eatPosition;
  /// Tentacles active before any count upgrade.
  int defaultTentacleCount = 2;

  /// Raised after any tentacle has eaten a target.
  engine::Event<> OnEat;

  /// (Re)binds the current skin's tentacles to this manager (one listener each, however often called),
  /// sizes them to the current bone size and activates the default count.
  void Init();
  /// Activates the next tentacle of the list; nothing once all are active.
  void AddTentacle();
  /// Clears the tentacles' listeners and returns them to the starting count, size and eat time.
  void ResetTentacles();
  /// currentBoneSize += step, then every tentacle (active or not) is resized to it.
  void UpgradeSize(float step);
  /// Every tentacle is resized to `size`; currentBoneSize is left as it is.
  void SetSize(float size);
  /// currentEatTime *= step (a multiplier), then every tentacle gets it.
  void UpgradeEatTime(float step);
  /// Every tentacle's eat time := value; currentEatTime is left as it is.
  void SetEatTime(float value);
  /// Pulses the head's scale; running head tweens are completed first.
  void PunchScale();

  /// A tentacle's tip touched its target: start the pull and take the target from the others.
  void EatTarget(Tentacle& tentacle, TentacleTarget& target);
  /// A tentacle has eaten.
  void OnEatEnemy();

  float CurrentEatTime() const { return currentEatTime; }
  float CurrentBoneSize() const { return currentBoneSize; }
  int CurrentTentacleIndex() const { return currentTentacleIndex; }
  float StartEatTime() const { return startEatTime; }
  float StartBoneSize() const { return startBoneSize; }
  float StartHeadScale() const { return startHeadScale; }

 protected:
  void Start() override;

 private:
  struct Binding {
    engine::Ref<Tentacle> tentacle;
    engine::EventHandle grab;
    engine::EventHandle eat;
  };

  /// The current skin's list, without missing entries.
  std::vector<Tentacle*> Tentacles() const;
  void Bind(Tentacle& tentacle);
  void Unbind(Tentacle& tentacle);

  float currentEatTime = 0.5f;
  float currentBoneSize = 1;
  int currentTentacleIndex = -1;
  float startHeadScale = 1;
  float startEatTime = 0.5f;
  float startBoneSize = 1;
  std::vector<Binding> bindings_;
};

}  // namespace game
