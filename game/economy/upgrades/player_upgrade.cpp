/*
 * Stored levels become creature values by replaying one step per level on top of captured start
 * values. InitStartValues has to come first, then each rebuild is ResetUpgrades followed by
 * LoadProgress, while a purchase takes the short way through Upgrade. The level map mirrors the
 * store and is written back after both. HP and Size both animate the same head, so each step
 * finishes the head's running tween before reading its value.
 */
#include "game/economy/upgrades/player_upgrade.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/creature/camera_movement.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacles_manager.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/economy/upgrades/upgrade_selector.h"
#include "game/framework/observer.h"
#include "game/shared/particle_emitter.h"

namespace game {

using engine::Tweens;

namespace {
constexpr float kHeadGrowTime = 0.3f;
constexpr float kHeadRiseTime = 0.1f;
// The order levels are read, applied and written in.
constexpr UpgradeType kLoadOrder[] = {UpgradeType::HP, UpgradeType::Count, UpgradeType::EatTime,
                                      UpgradeType::Size};
}  // namespace

void PlayerUpgrade::Start() {
  StartCoroutine(StartSequence());
}

engine::Coroutine PlayerUpgrade::StartSequence() {
  // The parts capture their own start values in their Start first.
  co_await engine::NextFrame{};
  InitStartValues();
  LoadProgress();
  if (upgradeSelector) upgradeSelector->OnUpgrade.Add(*this, [this](UpgradeType type) { Upgrade(type); });
  Observer& hub = Observer::Instance();
  // LoadProgress only adds, so the reset must come first: without it, HP level 3 would add its 6
  // health a second time.
  hub.OnSkinSet.Add(*this, [this](SkinType) {
    ResetUpgrades();
    LoadProgress();
  });
  if (health) health->OnDeath.Add(*this, [this] { gameObject().SetActive(false); });
  hub.OnStartGame.Add(*this, [this] {
    ResetUpgrades();
    LoadProgress();
  });
}

// Looked up on each use because a skin change brings another head. Null without a current skin,
// and callers then skip the head's part.
engine::Transform* PlayerUpgrade::Head() const {
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  return skin ? skin->HeadTransform() : nullptr;
}

void PlayerUpgrade::InitStartValues() {
  if (engine::Transform* head = Head()) {
    // One axis stands for all three, as the reset restores a uniform scale. The values of this
    // first head are also given to the heads of later looks.
    startHeadSize = head->localScale().x;
    startHeadPosition = head->localPosition();
  }
  if (health) startHealth = health->CurrentHealth();
  if (movement) startSpeed = movement->Speed();
  initialized = true;
}

void PlayerUpgrade::Upgrade(UpgradeType type) {
  switch (type) {
    case UpgradeType::HP:
    case UpgradeType::EatTime:
    case UpgradeType::Count:
      SilentUpgrade(type);
      break;
    case UpgradeType::Size:
      SilentUpgrade(type);
      // The camera step is not part of SilentUpgrade, because LoadProgress moves the camera once
      // for all Size levels together.
      MoveCamera(1);
      break;
    default:
      Celebrate();
      SaveProgress();
      return;
  }
  // The map must catch up with the store before saving. If the button stored 3 and the map still
  // holds 2, saving without this would write 2 back and lose the purchase.
  ++upgradesLevels[type];
  Celebrate();
  SaveProgress();
}

void PlayerUpgrade::Celebrate() {
  // After the effect: the pulse ends the head's grow or rise at once and swings around the new size, where
  // a pulse started first would be cut short by them.
  if (tentaclesManager) tentaclesManager->PunchScale();
  if (upgradeParticles) upgradeParticles->PlayInParent();
}

void PlayerUpgrade::SilentUpgrade(UpgradeType type) {
  switch (type) {
    case UpgradeType::HP:
      UpgradeHealth();
      break;
    case UpgradeType::EatTime:
      UpgradeEatTime();
      break;
    case UpgradeType::Count:
      UpgradeTentacleCount();
      break;
    case UpgradeType::Size:
      UpgradeTentacle();
      break;
  }
}

void PlayerUpgrade::UpgradeHealth() {
  if (engine::Transform* head = Head()) {
    // A grow still running ends first, so levels applied one after another add up.
    Tweens::Complete(*head);
    // From scale 1, three levels in a row aim at 1.1, 1.2 and 1.3, and only the last grow is seen
    // running.
    float s = head->localScale().x;
    Tweens::Scale(*head, s + sizeIncreaseStep, kHeadGrowTime);
  }
  if (health) health->IncreaseHealth(healthIncreaseStep);
}

void PlayerUpgrade::UpgradeEatTime() {
  // The factor compounds: two levels at 0.9 leave 0.81 of the eat time.
  if (tentaclesManager) tentaclesManager->UpgradeEatTime(eatTimeDecreaseMultiplier);
}

void PlayerUpgrade::UpgradeTentacleCount() {
  if (tentaclesManager) tentaclesManager->AddTentacle();
}

void PlayerUpgrade::UpgradeTentacle() {
  if (movement) movement->SetSpeed(movement->Speed() + speedIncreaseStep);
  if (tentaclesManager) tentaclesManager->UpgradeSize(tentacleIncreaseStep);
  if (engine::Transform* head = Head()) {
    // Also ends a grow started by an HP level, so the height read next is a final one.
    Tweens::Complete(*head);
    float y = head->localPosition().y;
    Tweens::LocalMoveY(*head, y + headOffsetStep, kHeadRiseTime);
  }
}

void PlayerUpgrade::MoveCamera(int sizeLevels) {
  if (cameraMovement)
    cameraMovement->IncreaseOffset(cameraOffsetIncreaseStep * static_cast<float>(sizeLevels));
}

void PlayerUpgrade::LoadProgress() {
  const GameConstants& constants = GameConstants::Instance();
  // The levels are read before any is applied, and the loops below count against this copy.
  upgradesLevels.clear();
  for (UpgradeType type : kLoadOrder)
    upgradesLevels[type] = constants.GetUpgradeLevelOf(type);
  for (int i = 0; i < upgradesLevels[UpgradeType::HP]; ++i)
    UpgradeHealth();
  for (int i = 0; i < upgradesLevels[UpgradeType::Count]; ++i)
    UpgradeTentacleCount();
  for (int i = 0; i < upgradesLevels[UpgradeType::EatTime]; ++i)
    UpgradeEatTime();
  for (int i = 0; i < upgradesLevels[UpgradeType::Size]; ++i)
    UpgradeTentacle();
  MoveCamera(upgradesLevels[UpgradeType::Size]);
  SaveProgress();
}

void PlayerUpgrade::SaveProgress() {
  GameConstants& constants = GameConstants::Instance();
  // A track missing from the map reads as 0 here, so saving before LoadProgress would wipe the
  // stored levels.
  for (UpgradeType type : kLoadOrder)
    constants.SetUpgradeLevelOf(type, upgradesLevels[type]);
}

void PlayerUpgrade::ResetUpgrades() {
  // Before the capture startHealth is still 0, and a reset would set the creature's health to
  // that.
  if (!initialized) return;
  if (engine::Transform* head = Head()) {
    // A grow or rise still running would land on top of the rebuilt values.
    Tweens::Kill(*head);
    head->SetLocalScale(engine::Vec3(startHeadSize));
    head->SetLocalPosition(startHeadPosition);
  }
  if (health) health->SetHealth(startHealth);
  if (tentaclesManager) tentaclesManager->ResetTentacles();
  if (cameraMovement) cameraMovement->ResetOffset();
  if (movement) movement->SetSpeed(startSpeed);
}

}  // namespace game
