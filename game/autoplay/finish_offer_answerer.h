// FinishOfferAnswerer: how the built-in player answers the reward multiplier at the end of a try. For each
// offer it decides, by a rule drawn from the world's seed on a stream of its own, whether to take the
// video (most of the time) and when to tap, so the needle stops at different multipliers; the other
// times it waits for the decline button and declines (which asks for an interstitial). A video that
// does not pay is followed by the decline button as soon as it shows. It taps through the UI, like a
// person; adverts on screen are answered by AdvertAnswerer first.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "game/autoplay/answer_stream.h"

namespace engine {
class World;
}

namespace game {

namespace Templates::UI::RewardMultiplier {
class RewardMultiplierPanel;
}

class FinishOfferAnswerer {
 public:
  /// Share of offers answered with the video. [Limit: 0..1]
  static constexpr float kAcceptShare = 0.75f;
  /// Real seconds after the offer opens within which the reward button is tapped.
  static constexpr double kEarliestTap = 0.3;
  static constexpr double kLatestTap = 1.8;

  /// Takes the offer on screen in `world`; false when there is none.
  bool Begin(engine::World& world);
  /// Taps as planned; true once the offer has closed (or its scene is gone).
  bool Tick(engine::World& world);

 private:
  engine::Ref<Templates::UI::RewardMultiplier::RewardMultiplierPanel> panel_;
  // Its own stream: the game's random sequence and the other answers are untouched.
  AnswerStream stream_{0x6d756c7469706c79ull};
  bool accept_ = false;
  bool rewardTapped_ = false;
  double tapAt_ = 0;
  double declineAfter_ = 0;
  std::optional<double> declineSeenAt_;
};

}  // namespace game
