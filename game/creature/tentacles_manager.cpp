/*
 * Runs the current skin's tentacles as one group, fetching the list anew on each use so that a
 * skin change is followed. Start takes the starting values, Init binds and activates the
 * tentacles, and the upgrade calls then alter count, size and eat time. A tentacle's grab event
 * leads to EatTarget, which starts the pull; its eat event leads to OnEatEnemy, which raises OnEat
 * and pulses the head. A new skin's tentacles get their listeners only when Init runs again.
 */
#include "game/creature/tentacles_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/creature/audio_manager.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacle.h"
#include "game/creature/vibration_manager.h"

namespace game {

using engine::Tweens;

namespace {
constexpr float kPunchShare = 0.2f;
constexpr float kPunchTime = 0.3f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
constexpr float kSettleTime = 0.1f;
}  // namespace

void TentaclesManager::Start() {
  std::vector<Tentacle*> tentacles = Tentacles();
  // The starting values must be read before Init, which copies them into the current ones and
  // resizes the tentacles. Without a skin the header's 0.5 and 1 stay.
  if (!tentacles.empty()) {
    startEatTime = tentacles.front()->EatTime();
    startBoneSize = tentacles.front()->BoneSize();
  }
  Init();
}

std::vector<Tentacle*> TentaclesManager::Tentacles() const {
  std::vector<Tentacle*> found;
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  if (!skin) return found;
  // Empty entries are skipped, so currentTentacleIndex counts positions in this filtered list, not
  // in the skin's own.
  for (const engine::Ref<Tentacle>& tentacle : skin->Tentacles()) {
    if (tentacle) found.push_back(tentacle.get());
  }
  return found;
}

void TentaclesManager::Init() {
  currentEatTime = startEatTime;
  currentBoneSize = startBoneSize;
  std::vector<Tentacle*> tentacles = Tentacles();
  for (Tentacle* tentacle : tentacles) {
    Bind(*tentacle);
    tentacle->SetBoneSize(currentBoneSize);
  }
  for (Tentacle* tentacle : tentacles)
    tentacle->gameObject().SetActive(false);
  int count = static_cast<int>(tentacles.size());
  if (count < defaultTentacleCount) {
    engine::Log::Error("creature: the skin has " + std::to_string(count) + " tentacles, fewer than the " +
                       std::to_string(defaultTentacleCount) + " the creature starts with");
  }
  int active = std::min(defaultTentacleCount, count);
  for (int i = 0; i < active; ++i)
    tentacles[static_cast<size_t>(i)]->gameObject().SetActive(true);
  // The index names the last active tentacle: with the default of 2 it is 1, and the next
  // AddTentacle turns on entry 2, the third.
  currentTentacleIndex = defaultTentacleCount - 1;
}

void TentaclesManager::Bind(Tentacle& tentacle) {
  // Our own earlier listeners go first, so repeated calls leave exactly one of each.
  Unbind(tentacle);
  // The handles are kept so that Unbind can remove just these two listeners.
  Binding binding{tentacle, {}, {}};
  binding.grab = tentacle.OnGrabTarget.Add(
      *this, [this](Tentacle& touching, TentacleTarget& target) { EatTarget(touching, target); });
  binding.eat = tentacle.OnEat.Add(*this, [this] { OnEatEnemy(); });
  bindings_.push_back(binding);
}

void TentaclesManager::Unbind(Tentacle& tentacle) {
  std::erase_if(bindings_, [&tentacle](const Binding& binding) {
    Tentacle* bound = binding.tentacle.get();
    if (bound != &tentacle) return !bound;  // drop bindings of destroyed tentacles on the way
    bound->OnGrabTarget.Remove(binding.grab);
    bound->OnEat.Remove(binding.eat);
    return true;
  });
}

void TentaclesManager::AddTentacle() {
  std::vector<Tentacle*> tentacles = Tentacles();
  if (currentTentacleIndex >= static_cast<int>(tentacles.size()) - 1) return;
  ++currentTentacleIndex;
  tentacles[static_cast<size_t>(currentTentacleIndex)]->gameObject().SetActive(true);
}

void TentaclesManager::ResetTentacles() {
  for (Tentacle* tentacle : Tentacles()) {
    // Clear drops every listener of the tentacle, other objects' included; Init then adds back
    // only this manager's.
    tentacle->OnGrabTarget.Clear();
    tentacle->OnEat.Clear();
    Unbind(*tentacle);
  }
  currentBoneSize = startBoneSize;
  Init();
  // Init resets currentEatTime without passing it to the tentacles, so they are given the starting
  // value here.
  SetEatTime(startEatTime);
  SetSize(startBoneSize);
}

void TentaclesManager::UpgradeSize(float step) {
  currentBoneSize += step;
  for (Tentacle* tentacle : Tentacles())
    tentacle->SetBoneSize(currentBoneSize);
}

void TentaclesManager::SetSize(float size) {
  for (Tentacle* tentacle : Tentacles())
    tentacle->SetBoneSize(size);
}

void TentaclesManager::UpgradeEatTime(float step) {
  // Steps compound: from 0.5, two steps of 0.9 give 0.45 and then 0.405.
  currentEatTime *= step;
  for (Tentacle* tentacle : Tentacles())
    tentacle->SetEatTime(currentEatTime);
}

void TentaclesManager::SetEatTime(float value) {
  for (Tentacle* tentacle : Tentacles())
    tentacle->SetEatTime(value);
}

void TentaclesManager::EatTarget(Tentacle& tentacle, TentacleTarget& target) {
  AudioManager::Instance().PlayGrabSound();
  VibrationManager::Instance().Micro();
  // Without a mouth the sound and vibration have already played, but nothing is pulled and the
  // other tentacles keep their target.
  if (!eatPosition) {
    engine::Log::Error("creature: TentaclesManager on '" + name() + "' has no mouth to pull targets to");
    return;
  }
  tentacle.GrabMove(*eatPosition);
  for (Tentacle* other : Tentacles()) {
    if (other != &tentacle && other->CurrentEnemyTarget() == &target) other->BreakConnectionSight();
  }
}

void TentaclesManager::OnEatEnemy() {
  OnEat.Raise();
  PunchScale();
}

void TentaclesManager::PunchScale() {
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  engine::Transform* head = skin ? skin->HeadTransform() : nullptr;
  if (!head) return;
  // Tweens are completed before the scale is read, so that a size from the middle of a pulse is
  // not taken as the new base.
  Tweens::Complete(*head);
  float s = head->localScale().x;
  startHeadScale = s;
  engine::Ref<engine::Transform> headRef(head);
  engine::Ref<TentaclesManager> self(this);
  // At a head scale of 2 the punch is 0.4, played over 0.3 seconds; a 0.1 second tween then
  // settles the head on the saved scale. The refs are tested because the head or manager may be
  // gone by then.
  Tweens::PunchScale(*head, engine::Vec3(kPunchShare * s), kPunchTime, kPunchVibrato, kPunchElasticity)
      .OnComplete([headRef, self] {
        if (headRef && self) Tweens::Scale(*headRef, self->startHeadScale, kSettleTime);
      });
}

}  // namespace game
