// Tentacle: one of the creature's tentacles as a state machine. It notices grabbable targets entering its
// reach sphere, reaches for the nearest, lets go when the target gets too far, and, once the tip touches
// the target (OnGrabTarget, answered by the TentaclesManager with GrabMove), pulls it to the mouth and
// eats it.
//
// States: Free -> Reaching (a target entered reach) -> Pulling (tip contact, GrabMove) -> eat -> Cooling;
// Reaching -> Cooling when the target gets farther than breakDistance, when another tentacle took it, or
// when the target's object goes inactive or away; Cooling -> Free after disconnectSightCoolDown seconds of
// game time, with the reach sphere off meanwhile.
// Contacts come only on entering, so two cases are looked at when they arise: targets already within reach
// when the try starts (the first Update after it), and a tip already inside the target it starts reaching
// for (grabbed at once).
//
// Rig (set when the tentacle is built): the reach sphere trigger on the tentacle's own object, a stretch
// bone whose local y scale lengthens it, a tail chain bent toward the IK target, the end bone at the tip.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/events/event.h"
#include "engine/math/math.h"
#include "game/shared/creature_settings.h"

namespace engine {
class SphereCollider;
class TailChain;
}  // namespace engine

namespace game {

class EndBone;
class TentacleTarget;

class Tentacle : public engine::Component {
 public:
  // Rig.
  engine::Ref<engine::Transform> IKtarget;
  engine::Ref<EndBone> endBone;
  engine::Ref<engine::Transform> strechBone;
  engine::Ref<engine::SphereCollider> targetTrigger;
  engine::Ref<engine::TailChain> tailAnimator;

  /// World units between the tentacle and its target beyond which it lets go; grows by 1 per SetBoneSize.
  float breakDistance = CreatureSettings{}.breakDistance;
  /// Seconds of the pull to the mouth.
  float eatTime = CreatureSettings{}.eatTime;
  /// Factor on the stretch bone's y scale when reaching.
  float stretchMultiplier = CreatureSettings{}.stretchMultiplier;
  /// Seconds of game time without reach after every release.
  float disconnectSightCoolDown = CreatureSettings{}.disconnectSightCoolDown;

  /// The tip touched the current target while reaching: (this tentacle, the target).
  engine::Event<Tentacle&, TentacleTarget&> OnGrabTarget;
  /// A target has been eaten.
  engine::Event<> OnEat;

  TentacleTarget* CurrentEnemyTarget() const { return currentEnemyTarget.get(); }
  float EatTime() const { return eatTime; }
  /// The stretch bone's local x scale.
  float BoneSize() const;
  bool IsBusy() const { return isBusy; }
  bool IsOnCoolDown() const { return isOnCoolDown; }
  engine::Vec3 OriginTargetPos() const { return originTargetPos; }
  float OriginScaleY() const { return originScaleY; }

  /// Starts reaching for `connected`; ignored while cooling down or pulling.
  void ConnectSight(TentacleTarget& connected);
  /// Lets go of the current target (refused while pulling) and starts the cool-down.
  void BreakConnectionSight();
  /// Pulls the current target onto the tip, then to `eatPoint` over eatTime, and eats it.
  void GrabMove(engine::Transform& eatPoint);
  void SetEatTime(float time) { eatTime = time; }
  /// Tweens the tentacle's uniform scale to x over 0.3 s and lengthens breakDistance by 1, whatever x is.
  void SetBoneSize(float x);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool RigComplete() const;
  void ConsiderReach(TentacleTarget& target);
  void ReachForTargetsInside();
  void OnTipContact();
  bool IsEligible(const TentacleTarget& target) const;
  bool IsCloserToTip(const TentacleTarget& candidate, const TentacleTarget& current) const;
  bool TargetVanished() const;
  void ReplaceLostIkTarget();
  void Eat();
  void PayForHuman();
  void StartCoolDown();
  void EndCoolDown();
  engine::Coroutine CoolDown();
  void SetBlend(float blend);

  engine::Vec3 originTargetPos{0};
  engine::Ref<TentacleTarget> currentEnemyTarget;
  bool isBusy = false;
  bool isOnCoolDown = false;
  float originScaleY = 1;
  engine::CoroutineId coolDown_ = 0;
  bool reachScanPending_ = false;  // the try started: look once at what is already within reach
};

}  // namespace game
