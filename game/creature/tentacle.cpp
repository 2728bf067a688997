/*
 * Runs the reach, pull and release of one target at a time, driven by physics contacts, per-frame
 * checks and the ends of tweens. Trigger contacts and the scan at the start of a try both pass
 * through ConsiderReach to ConnectSight. A tip contact only raises OnGrabTarget; the pull begins
 * when GrabMove is called, and the end of its jump calls Eat. isBusy is set from GrabMove until
 * Eat and holds off new reaches and releases in between. BreakConnectionSight is the common way
 * out: it drops the target, sends the tip home and starts the cool-down.
 */
#include "game/creature/tentacle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/effects/tail_chain.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tweens.h"
#include "game/creature/end_bone.h"
#include "game/creature/tentacle_target.h"
#include "game/economy/coin_animator.h"
#include "game/economy/currency_viewer.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {
constexpr float kReachBlend = 0.3f;
constexpr float kIdleBlend = 1.0f;
constexpr float kReachMoveTime = 0.3f;
constexpr float kStretchTime = 0.2f;
constexpr float kReleaseStretchTime = 0.5f;
constexpr float kPullOntoTipTime = 0.3f;
constexpr float kMouthJumpPower = 0.3f;
constexpr float kResizeTime = 0.3f;
}  // namespace

bool Tentacle::RigComplete() const {
  // tailAnimator is not required: SetBlend and ReplaceLostIkTarget do without it.
  return IKtarget && endBone && strechBone && targetTrigger;
}

void Tentacle::Awake() {
  if (!RigComplete()) {
    engine::Log::Error("creature: tentacle '" + name() + "' is missing part of its rig; it stays idle");
    return;
  }
  originTargetPos = IKtarget->localPosition();
  // Taken again when the try starts (after the manager sized the tentacle); a tentacle first activated
  // after that moment keeps its resting scale from here instead of 0.
  originScaleY = strechBone->localScale().y;
  SetBlend(kIdleBlend);
  Observer::Instance().OnStartGame.Add(*this, [this] {
    if (strechBone) originScaleY = strechBone->localScale().y;
    // The scan is left to Update, which holds it back until IsGameLaunched is true; before that
    // ConsiderReach would refuse every target.
    reachScanPending_ = true;
  });
  endBone->OnTrigger.Add(*this, [this] { OnTipContact(); });
}

void Tentacle::OnEnable() {
  // A cool-down cut short by deactivation (its sequence stopped) ends here instead of never.
  if (isOnCoolDown && runningCoroutines() == 0) EndCoolDown();
}

float Tentacle::BoneSize() const {
  return strechBone ? strechBone->localScale().x : 1.0f;
}

// Reach ------------------------------------------------------------------------------------------------

void Tentacle::OnTriggerEnter(engine::Collider& other) {
  if (TentacleTarget* target = other.GetComponent<TentacleTarget>()) ConsiderReach(*target);
}

void Tentacle::ConsiderReach(TentacleTarget& target) {
  if (!RigComplete() || !Observer::Instance().IsGameLaunched) return;
  if (!IsEligible(target)) return;
  const TentacleTarget* current = currentEnemyTarget.get();
  // A newcomer must be strictly nearer the tip: with the current target at 2.0, one at 1.5 takes
  // over and one at 2.0 does not. The current target entering again is ignored for the same
  // reason.
  if (current && !IsCloserToTip(target, *current)) return;
  ConnectSight(target);
}

void Tentacle::ReachForTargetsInside() {
  // Those that entered reach before the try started got no say then, and no new contact comes for them.
  if (!targetTrigger || !targetTrigger->isActiveAndEnabled()) return;
  engine::PhysicsWorld& physics = world().System<engine::PhysicsWorld>();
  // Each nearer target replaces the one before, so the order of the list does not matter unless a
  // tip contact starts a pull on the way; the rest are then ineligible.
  for (engine::Collider* inside : physics.Touching(*targetTrigger)) {
    if (TentacleTarget* target = inside->GetComponent<TentacleTarget>()) ConsiderReach(*target);
  }
}

bool Tentacle::IsEligible(const TentacleTarget& target) const {
  return !target.Grabbed() && !isBusy && target.InOrderToGrab();
}

bool Tentacle::IsCloserToTip(const TentacleTarget& candidate, const TentacleTarget& current) const {
  Vec3 tip = endBone->transform().position();
  return engine::math::Distance(candidate.transform().position(), tip) <
         engine::math::Distance(current.transform().position(), tip);
}

void Tentacle::ConnectSight(TentacleTarget& connected) {
  if (isOnCoolDown || isBusy || !RigComplete()) return;
  currentEnemyTarget = connected;
  // The new reach replaces any motion of the tip still running (and a pending return to idle).
  Tweens::Kill(*IKtarget);
  // As a child of the target, the IK target follows it while the tween brings the local offset to
  // zero. The price is that destroying the target destroys the IK target too, hence the early
  // release in LateUpdate and the replacement in ReplaceLostIkTarget.
  IKtarget->SetParent(&connected.transform());
  Tweens::LocalMove(*IKtarget, Vec3(0), kReachMoveTime).SetEase(Ease::Linear);
  SetBlend(kReachBlend);
  Tweens::ScaleY(*strechBone, strechBone->localScale().y * stretchMultiplier, kStretchTime);
  // A tip already inside the target gets no new contact: it has touched it.
  if (endBone->Touches(connected)) OnTipContact();
}

// Hold -------------------------------------------------------------------------------------------------

void Tentacle::Update() {
  // Comes first because a lost IK target makes the rig incomplete, and both reaching and the
  // return of the tip need a complete one.
  ReplaceLostIkTarget();
  if (reachScanPending_ && Observer::Instance().IsGameLaunched) {
    reachScanPending_ = false;
    ReachForTargetsInside();
  }
  if (TargetVanished()) {
    BreakConnectionSight();
    return;
  }
  const TentacleTarget* target = currentEnemyTarget.get();
  if (!target || isBusy) return;
  // Measured from the tentacle's own position, not from the tip as in IsCloserToTip.
  if (engine::math::Distance(transform().position(), target->transform().position()) > breakDistance) {
    BreakConnectionSight();
  }
}

void Tentacle::LateUpdate() {
  // Again after the frame's updates: a target destroyed this frame would take the IK target (its child)
  // with it at the end of the frame.
  if (TargetVanished()) BreakConnectionSight();
}

bool Tentacle::TargetVanished() const {
  // During a pull a missing target is left to Eat, which checks for it at the end of the jump.
  if (isBusy) return false;
  // Tells a target that was destroyed, which needs a release, from no target at all, which the
  // null check below reports as nothing to do.
  if (currentEnemyTarget.IsDestroyed()) return true;
  const TentacleTarget* target = currentEnemyTarget.get();
  if (!target) return false;
  if (!target->gameObject().activeInHierarchy()) return true;
  // A part goes with its object: destroying any ancestor destroys it too.
  for (const engine::Transform* t = &target->transform(); t; t = t->parent()) {
    if (t->gameObject().destroyPending()) return true;
  }
  return false;
}

void Tentacle::ReplaceLostIkTarget() {
  if (!IKtarget.IsDestroyed()) return;
  engine::Log::Warning("creature: tentacle '" + name() +
                       "' lost its IK target with a destroyed target; "
                       "a new one takes its place");
  engine::GameObject& made = world().CreateObject("IKTarget", &transform());
  // The new object starts where a release would have brought the old one, and the tail has to be
  // pointed at it as well.
  made.transform().SetLocalPosition(originTargetPos);
  IKtarget = made.transform();
  if (tailAnimator) tailAnimator->SetTarget(&made.transform());
}

// Pull and eat -----------------------------------------------------------------------------------------

void Tentacle::OnTipContact() {
  TentacleTarget* target = currentEnemyTarget.get();
  // Reached from the end bone's event and from ConnectSight; a contact without a target or during
  // a pull is dropped.
  if (target && !isBusy) OnGrabTarget.Raise(*this, *target);
}

void Tentacle::GrabMove(engine::Transform& eatPoint) {
  TentacleTarget* target = currentEnemyTarget.get();
  if (!target || isBusy || !RigComplete()) return;
  // Set before anything moves: from here BreakConnectionSight refuses, so neither distance nor
  // another caller can let the target go halfway.
  isBusy = true;
  engine::Transform& body = target->transform();
  // The body hangs on the tip and the tail bends toward the IK target, so sending the IK target to
  // eatPoint brings the body along.
  body.SetParent(&endBone->transform());
  Tweens::LocalMove(body, Vec3(0), kPullOntoTipTime).SetEase(Ease::Linear);
  target->Grab();
  Tweens::ScaleY(*strechBone, originScaleY, kStretchTime);
  // A reach tween still running would compete with the jump for the same local position.
  Tweens::Kill(*IKtarget);
  IKtarget->SetParent(&eatPoint);
  // The callback holds a reference that can be tested, so a tentacle destroyed during the jump is
  // not called.
  engine::Ref<Tentacle> self(this);
  Tweens::LocalJump(*IKtarget, Vec3(0), kMouthJumpPower, 1, eatTime).SetEase(Ease::Linear).OnComplete([self] {
    if (self) self->Eat();
  });
}

void Tentacle::Eat() {
  // Cleared first, since BreakConnectionSight, called on both ways out, does nothing while it is
  // set.
  isBusy = false;
  TentacleTarget* target = currentEnemyTarget.get();
  if (!target) {
    // Destroyed on its way to the mouth: nothing was eaten.
    BreakConnectionSight();
    return;
  }
  if (target->CountAsHuman()) PayForHuman();
  if (!target->OnEat.empty()) target->OnEat.Raise();
  target->gameObject().SetActive(false);
  // Raised before the release, while CurrentEnemyTarget still names what was eaten.
  OnEat.Raise();
  BreakConnectionSight();
}

void Tentacle::PayForHuman() {
  CoinAnimator::Instance().SpawnMovingCoinsFromCenter(CurrencyViewer::Instance().CoinImage());
  Templates::PlayerWallet::Instance().IncreaseCurrency("Coin", 1);
  // The hub's OnEat is raised only for targets that count as human, whereas the tentacle's own
  // OnEat follows each target eaten.
  Observer::Instance().OnEat.Raise();
}

// Release ----------------------------------------------------------------------------------------------

void Tentacle::BreakConnectionSight() {
  if (isBusy) return;
  currentEnemyTarget.Reset();
  if (!RigComplete()) return;
  Tweens::ScaleY(*strechBone, originScaleY, kReleaseStretchTime);
  // Reparented before the move, because originTargetPos is local to the tentacle.
  IKtarget->SetParent(&transform());
  engine::Ref<Tentacle> self(this);
  // The tail keeps its reaching blend on the way home and goes idle on arrival.
  Tweens::LocalMove(*IKtarget, originTargetPos, kReachMoveTime).OnComplete([self] {
    if (self) self->SetBlend(kIdleBlend);
  });
  StartCoolDown();
}

void Tentacle::StartCoolDown() {
  // A new release starts the cool-down afresh.
  if (coolDown_ != 0) StopCoroutine(coolDown_);
  coolDown_ = 0;
  // An inactive object starts no cool-down; if an earlier one was cut off, OnEnable clears it.
  if (!gameObject().activeInHierarchy()) return;
  coolDown_ = StartCoroutine(CoolDown());
}

engine::Coroutine Tentacle::CoolDown() {
  isOnCoolDown = true;
  if (targetTrigger) targetTrigger->SetEnabled(false);
  co_await engine::WaitForSeconds{disconnectSightCoolDown};
  EndCoolDown();
}

void Tentacle::EndCoolDown() {
  isOnCoolDown = false;
  // Zero means that no cool-down is running, so the next StartCoolDown has nothing to stop.
  coolDown_ = 0;
  if (targetTrigger) targetTrigger->SetEnabled(true);
}

// Size -------------------------------------------------------------------------------------------------

void Tentacle::SetBoneSize(float x) {
  // Finishes a resize still under way, so the next one starts from its final size.
  Tweens::Complete(transform());
  Tweens::Scale(transform(), x, kResizeTime);
  breakDistance += 1;
}

void Tentacle::SetBlend(float blend) {
  if (tailAnimator) tailAnimator->SetBlend(blend);
}

}  // namespace game
