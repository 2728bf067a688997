// The built-in player: plays the game by itself, headless or in the window. Each frame, before the world
// runs, it looks at the scene and acts only through what a person could use: it presses the start button
// through the UI (the real click path) once it has spent its coins on the pre-play screen by its rule
// (UpgradeShopper), steers the on-screen joystick toward the nearest grabbable target
// (stopping where the tentacles reach it, and backing off to come again when they cannot take it),
// keeps out of the shooters' reach when its health is low, taps through the helicopter mini-game, and when
// a try ends answers the finish screen's reward offer (FinishOfferAnswerer: the video or the decline
// button), which moves the game on (next level after a win, the same level again after a loss); a scene
// without a finish screen it moves on itself.
// It is deterministic: it draws no random numbers of the game's and decides from the world's state alone;
// adverts and the consent screen it answers first (AdvertAnswerer), the offer after them, each by a rule
// drawn from the seed on a stream of its own.
//
//   BuiltInPlayer player;
//   player.onTryEnded = [](const TryReport& report) { ... };
//   while (running) { player.Tick(world); clock.Advance(1.0 / 60); world.RunFrame(); }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/autoplay/advert_answerer.h"
#include "game/autoplay/finish_offer_answerer.h"
#include "game/autoplay/try_report.h"
#include "game/autoplay/try_report_reader.h"
#include "game/autoplay/upgrade_shopper.h"

namespace engine {
class Component;
class GameObject;
class Joystick;
class Transform;
class World;
}  // namespace engine

namespace game {

class Observer;
class PlayerMovement;
class Health;
class TapMiniGame;
class TentacleTarget;

class BuiltInPlayer {
 public:
  struct Settings {
    /// Below this share of its starting health the player keeps away from shooters.
    float cautiousHealthShare = 0.5f;
    /// Distance beyond a shooter's range the cautious player keeps.
    float safetyMargin = 2.0f;
    /// Seconds between two looks for targets and threats (the scene is scanned, not every frame).
    double rescanSeconds = 0.25;
    /// Seconds between two taps in the helicopter mini-game.
    double tapInterval = 0.1;
    /// Real seconds between the end of a try and moving on.
    double moveOnDelay = 1.0;
    /// Real seconds the finish screen's offer may stay open before the player moves on without it.
    double offerTimeout = 60.0;
    /// Closer than this to its target the creature stands still and lets the tentacles work.
    float standDistance = 2.0f;
    /// Closer than this the tentacles curl past the target: the creature backs off and comes again.
    float backOffDistance = 1.4f;
    /// A creature backing off goes this far beyond standDistance before it comes again, facing the target.
    float backOffMargin = 1.5f;
    /// Game seconds the creature stands by a target that no tentacle takes before it backs off and comes
    /// again (the target may stand where the tentacles, turned another way, do not reach).
    double standSeconds = 3.0;
    /// Attackers within this distance are hunted before the civilians around them.
    float huntAttackersWithin = 8.0f;
    /// How close a melee fighter has to come to strike, for the cautious player.
    float meleeRange = 2.0f;
    /// How the coins are spent on the pre-play screen before the start button is pressed.
    SpendRule spend = SpendRule::Balanced;
  };

  BuiltInPlayer();
  explicit BuiltInPlayer(Settings settings);

  /// Looks and acts; call once per frame before World::RunFrame.
  void Tick(engine::World& world);

  /// Called once per try, when the try has been reported (OnFinishTry, with the reward multiplier) or,
  /// in a scene without a finish screen, when the player moves on.
  std::function<void(const TryReport&)> onTryEnded;
  int triesEnded() const { return triesEnded_; }

 private:
  enum class Phase { Waiting, Playing, Ended, Offer, MovedOn };

  void EnterScene(engine::World& world);
  void PressStart(engine::World& world);
  void Play(engine::World& world);
  void Rescan(engine::World& world);
  engine::Vec2 ChooseDirection(engine::Vec3 creature, double now);
  engine::Vec2 Approach(engine::Vec2 toTarget, double now);
  static bool IsDangerous(const TentacleTarget& target);
  bool InShootersReach(engine::Vec3 point) const;
  void TapMiniGameIfShown(engine::World& world);
  void EndTry(engine::World& world, bool won);
  void MoveOn(engine::World& world);
  void FinishTry(engine::World& world, int multiplier);
  void ReportPending();
  void RaiseMoveOn();
  void Steer(engine::Vec2 direction);

  Settings settings_;
  AdvertAnswerer adverts_;
  FinishOfferAnswerer offer_;
  // The try that ended, until it is reported.
  std::optional<TryReport> pending_;
  UpgradeShopper shopper_;
  uint64_t sceneHandle_ = 0;
  Phase phase_ = Phase::Waiting;
  engine::Ref<Observer> hub_;
  engine::Ref<PlayerMovement> creature_;
  engine::Ref<Health> health_;
  int startingHealth_ = 1;
  std::vector<engine::Ref<TentacleTarget>> targets_;
  // The HUD's mini game, looked up only while the game is paused (a lookup scans every component).
  engine::Ref<TapMiniGame> tapMiniGame_;
  struct Threat {
    engine::Ref<engine::Transform> transform;
    float range;
  };
  std::vector<Threat> threats_;
  double nextScan_ = 0;
  double nextTap_ = 0;
  double nextStartPress_ = 0;
  TryReportReader::Start tryStart_;
  double standingSince_ = -1;  // game time the creature stopped by its target; -1 while it moves
  bool backingOff_ = false;
  double endedAtRealTime_ = 0;
  bool ended_ = false;
  bool won_ = false;
  bool movedOnDirectly_ = false;
  int triesEnded_ = 0;
};

}  // namespace game
