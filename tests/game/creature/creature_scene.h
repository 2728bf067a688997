// A level scene around the real creature rig for the creature's tests: the level services as the game
// builds them (LevelServices without a HUD: the hub, delayed calls, the wallet, the coin counter and coin
// flight with their pool), and CreatureRig. Tests drive targets by setting their
// positions frame by frame and read the creature's parts through `rig`.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/world.h"
#include "engine/haptics/haptics.h"
#include "engine/haptics/logging_haptics_backend.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/test_world.h"
#include "game/creature/end_bone.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacle.h"
#include "game/creature/tentacle_target.h"
#include "game/creature/tentacles_manager.h"
#include "game/economy/player_wallet.h"
#include "game/framework/observer.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/grabbable_target_template.h"
#include "game/scenes/level_services.h"

namespace game::testing {

class CreatureScene {
 public:
  explicit CreatureScene(CreatureSettings settings = {}, std::function<void(engine::World&)> extra = nullptr,
                         engine::testing::TestWorldOptions options = {})
      : test(
            [this, settings, extra](engine::World& world) {
              services = LevelServices::Build(world);
              rig = CreatureRig::Build(world, settings);
              if (extra) extra(world);
            },
            options) {
    test.Step();
  }

  engine::World& world() { return test.world(); }
  Observer& hub() { return Observer::Instance(); }
  /// Launches the try (the start button's effect) and lets a frame pass.
  void StartGame() {
    hub().OnStartGame.Raise();
    test.Step();
  }

  Skin& skin() { return rig.skinChanger->CurrentSkin(); }
  Tentacle& tentacle(int index) { return *skin().tentacles.at(static_cast<size_t>(index)); }
  std::vector<Tentacle*> activeTentacles() {
    std::vector<Tentacle*> active;
    for (const auto& t : skin().tentacles)
      if (t->gameObject().activeSelf()) active.push_back(t.get());
    return active;
  }

  /// A grabbable stand-in at `position`.
  TentacleTarget& Spawn(engine::Vec3 position, bool countAsHuman = true) {
    GrabbableTargetTemplate::Settings settings;
    settings.countAsHuman = countAsHuman;
    return GrabbableTargetTemplate::Spawn(GrabbableTargetTemplate::Make(settings), position);
  }
  /// Moves `target` in a straight line to `to` over `seconds`, setting its position every frame.
  void Walk(TentacleTarget& target, engine::Vec3 to, double seconds) {
    engine::Ref<TentacleTarget> walker(target);
    engine::Vec3 from = target.transform().position();
    int frames = static_cast<int>(seconds / test.frameTime() + 0.5);
    for (int i = 1; i <= frames; ++i) {
      // A target the tentacle took is no longer ours to move.
      if (!walker || walker->Grabbed()) return;
      float t = static_cast<float>(i) / static_cast<float>(frames);
      walker->transform().SetPosition(from + (to - from) * t);
      test.Step();
    }
  }

  /// Steps frames until `done()` holds after one (true) or `maxSeconds` pass (false), moving `target` toward
  /// `to` at `speed` units per second meanwhile; it waits once there and is left alone once grabbed.
  bool WalkUntil(TentacleTarget& target, engine::Vec3 to, float speed, const std::function<bool()>& done,
                 double maxSeconds = 10) {
    engine::Ref<TentacleTarget> walker(target);
    float step = speed * static_cast<float>(test.frameTime());
    for (double t = 0; t < maxSeconds; t += test.frameTime()) {
      if (walker && !walker->Grabbed()) {
        engine::Vec3 at = walker->transform().position();
        engine::Vec3 left = to - at;
        float distance = glm::length(left);
        walker->transform().SetPosition(distance <= step ? to : at + left / distance * step);
      }
      test.Step();
      if (done()) return true;
    }
    return false;
  }

  /// Switches off every tip trigger, so reaching tentacles never touch (and stay reaching).
  void TipsOff() {
    for (const auto& skinRef : rig.skins)
      for (const auto& t : skinRef->tentacles)
        t->endBone->template GetComponent<engine::SphereCollider>()->SetEnabled(false);
  }

  engine::SilentAudioBackend& audio() {
    return *world().System<engine::AudioSystem>().backendAs<engine::SilentAudioBackend>();
  }
  engine::LoggingHapticsBackend& haptics() {
    return *world().System<engine::Haptics>().backendAs<engine::LoggingHapticsBackend>();
  }
  int Plays(const std::string& clip) {
    int count = 0;
    for (const auto& play : audio().plays())
      count += play.clip == clip ? 1 : 0;
    return count;
  }
  int Coins() { return Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"); }

  LevelServices services;
  CreatureRig rig;
  engine::testing::TestWorld test;
};

}  // namespace game::testing
