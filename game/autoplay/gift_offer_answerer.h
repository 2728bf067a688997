// GiftOfferAnswerer: how the built-in player answers the gift panel after a won try: the boost and the
// unlock offers are taken with a video most of the time, by a rule drawn from the world's seed on a stream
// of its own, and declined otherwise (the decline button, once it shows). Taps go through the UI; the
// adverts themselves are answered by AdvertAnswerer first.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "game/autoplay/answer_stream.h"

namespace engine {
class World;
}

namespace game {

class GiftProgressUpdatePanel;

namespace Templates::UI {
class RewardedPanel;
}

class GiftOfferAnswerer {
 public:
  /// Share of gift offers taken with a video. [Limit: 0..1]
  static constexpr float kAcceptShare = 0.7f;
  /// Real seconds the player looks at an offer before tapping.
  static constexpr double kLook = 0.6;

  void EnterScene();
  /// Looks and taps; true while the gift panel is open (the try is not over for the player yet).
  bool Tick(engine::World& world);
  int offersTaken() const { return taken_; }

 private:
  bool Answer(engine::World& world, Templates::UI::RewardedPanel& offer);

  engine::Ref<GiftProgressUpdatePanel> panel_;
  engine::Ref<Templates::UI::RewardedPanel> offer_;
  // Its own stream: the game's random sequence and the other answers are untouched.
  AnswerStream stream_{0x6769'6674'7321'0000ULL};
  bool lookedUp_ = false;
  bool accept_ = false;
  double tapAt_ = 0;
  int taken_ = 0;
};

}  // namespace game
