#include "game/autoplay/built_in_player.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_driver.h"
#include "game/autoplay/try_report_reader.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/creature/scene_roster.h"
#include "game/creature/tentacle_target.h"
#include "game/economy/player_wallet.h"
#include "game/economy/upgrades/game_constants.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_car.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_shooting.h"
#include "game/framework/level_manager.h"
#include "game/framework/observer.h"
#include "game/framework/start_on_click.h"
#include "game/ui/hud/tap_mini_game.h"

namespace game {

BuiltInPlayer::BuiltInPlayer() : BuiltInPlayer(Settings{}) {}
BuiltInPlayer::BuiltInPlayer(Settings settings)
    : settings_(settings), shopper_(settings.spend), items_(settings.spend) {}

void BuiltInPlayer::Tick(engine::World& world) {
  if (world.activeScene().handle() != sceneHandle_) EnterScene(world);
  // An advert or the consent screen covers the game: it is answered before anything else is touched.
  if (adverts_.Tick(world)) return;
  if (!hub_) return;  // the launch scene, or a scene without a try
  switch (phase_) {
    case Phase::Waiting:
      if (hub_->IsGameLaunched) {
        phase_ = Phase::Playing;
        tryStart_ = TryReportReader::Begin(world);
      } else if (!shopper_.Tick(world) && !items_.Tick(world)) {
        PressStart(world);
      }
      break;
    case Phase::Playing:
      Play(world);
      break;
    case Phase::Ended:
      Steer(engine::Vec2(0));
      if (world.time().unscaledTime() >= endedAtRealTime_ + settings_.moveOnDelay) MoveOn(world);
      break;
    case Phase::Offer:
      if (offer_.Tick(world)) {
        phase_ = Phase::MovedOn;
        endedAtRealTime_ = world.time().unscaledTime();
      } else if (world.time().unscaledTime() >= endedAtRealTime_ + settings_.offerTimeout) {
        // The offer never closed (a video that never answered, say): the try moves on regardless.
        phase_ = Phase::MovedOn;
        movedOnDirectly_ = true;
        RaiseMoveOn();
      }
      break;
    case Phase::MovedOn:
      // The gift panel after a win: answered, and the move-on waits for it to close.
      if (gifts_.Tick(world)) {
        endedAtRealTime_ = world.time().unscaledTime();
        break;
      }
      // The panel's button did not take the press (covered, say): move on directly, once.
      if (!movedOnDirectly_ &&
          world.time().unscaledTime() >= endedAtRealTime_ + settings_.moveOnDelay + 2.0) {
        movedOnDirectly_ = true;
        RaiseMoveOn();
      }
      break;
  }
}

void BuiltInPlayer::EnterScene(engine::World& world) {
  sceneHandle_ = world.activeScene().handle();
  phase_ = Phase::Waiting;
  shopper_.EnterScene();
  items_.EnterScene();
  gifts_.EnterScene();
  targets_.clear();
  threats_.clear();
  tapMiniGame_ = nullptr;
  nextScan_ = nextTap_ = nextStartPress_ = 0;
  standingSince_ = -1;
  backingOff_ = false;
  movedOnDirectly_ = false;
  // A try whose scene moved on without reporting its end (no finish panel) is reported as it ended.
  ReportPending();
  hub_ = world.FindObjectOfType<Observer>();
  creature_ = world.FindObjectOfType<PlayerMovement>();
  health_ = creature_ ? creature_->GetComponent<Health>() : nullptr;
  startingHealth_ = health_ ? std::max(1, health_->CurrentHealth()) : 1;
  if (!hub_) return;
  hub_->OnWinLevel.Add([this, &world] { EndTry(world, true); });
  hub_->OnLoseLevel.Add([this, &world] { EndTry(world, false); });
  hub_->OnFinishTry.Add([this, &world](bool /*won*/, int multiplier) { FinishTry(world, multiplier); });
}

void BuiltInPlayer::PressStart(engine::World& world) {
  if (world.time().unscaledTime() < nextStartPress_) return;
  nextStartPress_ = world.time().unscaledTime() + 0.5;
  for (StartOnClick* start : world.FindObjectsOfType<StartOnClick>()) {
    if (auto* button = start->GetComponent<engine::Button>()) {
      engine::UiDriver(world).Tap(*button);
      return;
    }
  }
}

void BuiltInPlayer::Play(engine::World& world) {
  if (!creature_) return;
  if (world.time().time() >= nextScan_) Rescan(world);
  TapMiniGameIfShown(world);
  // The start-up health counts the upgrades applied at the start of the try.
  if (health_) startingHealth_ = std::max(startingHealth_, health_->CurrentHealth());
  Steer(ChooseDirection(creature_->transform().position(), world.time().time()));
}

void BuiltInPlayer::Rescan(engine::World& world) {
  nextScan_ = world.time().time() + settings_.rescanSeconds;
  targets_.clear();
  SceneRoster<TentacleTarget>::Of(world).ForEachActive(
      [this](TentacleTarget& target) { targets_.emplace_back(&target); });
  threats_.clear();
  // Shooters, then cars, then fighters, each kind in the scene's order. A grabbed soldier or fighter is
  // frozen for good; a held car keeps firing until it is eaten.
  const SceneRoster<Enemy>& enemies = SceneRoster<Enemy>::Of(world);
  enemies.ForEachActive([this](Enemy& enemy) {
    auto* shooter = engine::ComponentCast<EnemyShooting>(&enemy);
    if (shooter && (!shooter->tentacleTarget || !shooter->tentacleTarget->Grabbed())) {
      threats_.push_back({shooter->transform(), shooter->shot.shotDistance});
    }
  });
  enemies.ForEachActive([this](Enemy& enemy) {
    if (auto* car = engine::ComponentCast<EnemyCar>(&enemy))
      threats_.push_back({car->transform(), car->shot.shotDistance});
  });
  enemies.ForEachActive([this](Enemy& enemy) {
    auto* fighter = engine::ComponentCast<EnemyMelee>(&enemy);
    if (fighter && (!fighter->tentacleTarget || !fighter->tentacleTarget->Grabbed())) {
      threats_.push_back({fighter->transform(), settings_.meleeRange});
    }
  });
}

bool BuiltInPlayer::IsDangerous(const TentacleTarget& target) {
  const engine::GameObject& object = target.gameObject();
  return object.GetComponentInParent<EnemyShooting>() || object.GetComponentInParent<EnemyCar>() ||
         object.GetComponentInParent<EnemyMelee>();
}

bool BuiltInPlayer::InShootersReach(engine::Vec3 point) const {
  for (const Threat& threat : threats_) {
    if (!threat.transform || !threat.transform->gameObject().activeInHierarchy()) continue;
    engine::Vec3 offset = point - threat.transform->position();
    if (glm::length(engine::Vec2(offset.x, offset.z)) < threat.range + settings_.safetyMargin) return true;
  }
  return false;
}

engine::Vec2 BuiltInPlayer::ChooseDirection(engine::Vec3 creature, double now) {
  bool cautious = health_ && static_cast<float>(health_->CurrentHealth()) <
                                 settings_.cautiousHealthShare * static_cast<float>(startingHealth_);
  // The nearest target a tentacle may take; a cautious player passes over targets its attackers cover,
  // unless nothing else is left.
  const TentacleTarget* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : targets_) {
    const TentacleTarget* target = ref.get();
    if (!target || !target->gameObject().activeInHierarchy() || target->Grabbed() ||
        !target->InOrderToGrab()) {
      continue;
    }
    engine::Vec3 offset = target->transform().position() - creature;
    float distance = glm::length(engine::Vec2(offset.x, offset.z));
    // Eating an attacker close by ends its attacks: it counts as nearer than it is (half its distance);
    // being in a shooter's reach only adds to the score. A target that loses even at half its distance
    // loses whatever the two (costly) tests say, and one that loses at half with the addition loses
    // whether it attacks or not: the tests are asked only where they can change the choice.
    const float halved = distance * 0.5f;
    if (!(halved < nearestDistance)) continue;
    const bool covered = cautious && InShootersReach(target->transform().position());
    const bool halvedWins = (covered ? halved + 1000 : halved) < nearestDistance;
    float score =
        distance < settings_.huntAttackersWithin && halvedWins && IsDangerous(*target) ? halved : distance;
    if (covered) score += 1000;
    if (score < nearestDistance) {
      nearestDistance = score;
      nearest = target;
    }
  }
  engine::Vec2 pull(0);
  if (nearest) {
    engine::Vec3 offset = nearest->transform().position() - creature;
    pull = Approach(engine::Vec2(offset.x, offset.z), now);
  } else {
    standingSince_ = -1;
    backingOff_ = false;
  }

  // Low on health: get out of every shooter's reach first.
  if (!cautious) return pull;
  engine::Vec2 push(0);
  for (const Threat& threat : threats_) {
    if (!threat.transform || !threat.transform->gameObject().activeInHierarchy()) continue;
    engine::Vec3 away = creature - threat.transform->position();
    engine::Vec2 flat(away.x, away.z);
    float distance = glm::length(flat);
    float keep = threat.range + settings_.safetyMargin;
    if (distance < keep) push += engine::math::NormalizedOrZero(flat) * ((keep - distance) / keep);
  }
  if (push == engine::Vec2(0)) return pull;
  return engine::math::NormalizedOrZero(push * 2.0f + pull * 0.5f);
}

engine::Vec2 BuiltInPlayer::Approach(engine::Vec2 toTarget, double now) {
  float distance = glm::length(toTarget);
  engine::Vec2 toward = engine::math::NormalizedOrZero(toTarget);
  if (backingOff_) {
    if (distance < settings_.standDistance + settings_.backOffMargin) return -toward;
    backingOff_ = false;
  }
  if (distance > settings_.standDistance) {
    standingSince_ = -1;
    return toward;
  }
  // Standing by the target: the tentacles take it from here, unless it stands too close for them or they
  // have not taken it for a while.
  if (standingSince_ < 0) standingSince_ = now;
  if (distance < settings_.backOffDistance || now - standingSince_ > settings_.standSeconds) {
    backingOff_ = true;
    standingSince_ = -1;
    return -toward;
  }
  return engine::Vec2(0);
}

void BuiltInPlayer::TapMiniGameIfShown(engine::World& world) {
  // The mini game pauses the game while it shows; otherwise its overlay is inactive and not looked for.
  if (!hub_->IsGamePaused || world.time().unscaledTime() < nextTap_) return;
  if (!tapMiniGame_ || !tapMiniGame_->gameObject().activeInHierarchy())
    tapMiniGame_ = world.FindObjectOfType<TapMiniGame>();
  TapMiniGame* game = tapMiniGame_.get();
  if (game && game->button && game->button->gameObject().activeInHierarchy()) {
    engine::UiDriver(world).Tap(*game->button);
    nextTap_ = world.time().unscaledTime() + settings_.tapInterval;
  }
}

void BuiltInPlayer::EndTry(engine::World& world, bool won) {
  if (phase_ == Phase::Ended || phase_ == Phase::MovedOn) return;
  phase_ = Phase::Ended;
  won_ = won;
  endedAtRealTime_ = world.time().unscaledTime();
  ++triesEnded_;
  pending_ = TryReportReader::Read(world, hub_.get(), health_.get(), won, tryStart_, triesEnded_);
}

void BuiltInPlayer::FinishTry(engine::World& world, int multiplier) {
  if (!pending_) return;
  TryReportReader::AddFinish(world, multiplier, tryStart_, *pending_);
  ReportPending();
}

void BuiltInPlayer::ReportPending() {
  if (!pending_) return;
  const TryReport report = *pending_;
  pending_.reset();
  if (onTryEnded) onTryEnded(report);
}

void BuiltInPlayer::MoveOn(engine::World& world) {
  phase_ = Phase::MovedOn;
  if (!hub_) return;
  // The finish screen's reward offer, when the scene has one, is answered like a player would.
  if (offer_.Begin(world)) {
    phase_ = Phase::Offer;
    return;
  }
  movedOnDirectly_ = true;
  RaiseMoveOn();
}

void BuiltInPlayer::RaiseMoveOn() {
  ReportPending();
  if (!hub_) return;
  if (won_) {
    hub_->OnLoadNextScene.Raise();
  } else {
    hub_->OnRestartScene.Raise();
  }
}

void BuiltInPlayer::Steer(engine::Vec2 direction) {
  if (!creature_ || !creature_->joystick) return;
  creature_->joystick->SetDirectionOverride(direction);
}

}  // namespace game
