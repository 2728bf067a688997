// EyeBlink: the creature blinks now and then, on screen only: every few seconds of game time (a fixed
// rhythm of uneven gaps, so it never looks mechanical and never draws on the game's random numbers) the
// current skin's eyes shut for a moment by squashing them, then open again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerSkinChanger;
class Skin;

class EyeBlink : public engine::Component {
 public:
  /// Seconds the eyes stay shut.
  static constexpr float kShutTime = 0.12f;
  /// How far a shut eye is squashed.
  static constexpr float kShutScale = 0.1f;

  engine::Ref<PlayerSkinChanger> skinChanger;

  bool shut() const { return shut_; }

 protected:
  void Update() override;

 private:
  /// Squashes the eyes of `skin` to `openness` of their height.
  static void SetEyes(const Skin* skin, float openness);

  float untilNext_ = 2.2f;
  float shutFor_ = 0;
  bool shut_ = false;
  int blinks_ = 0;
  /// The skin whose eyes are shut: a skin changed mid-blink still opens its eyes again.
  engine::Ref<Skin> blinked_;
};

}  // namespace game
