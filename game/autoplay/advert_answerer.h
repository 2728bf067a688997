// AdvertAnswerer: how the built-in player answers what the publisher SDK puts on screen. It taps Accept
// on the consent screen (through the UI, like a person), closes each interstitial as soon as its close
// button opens, and watches most rewarded videos to their end but closes some early, by a rule drawn from
// the world's seed on a stream of its own (the game's random sequence is untouched). The same seed and
// the same adverts give the same answers.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "game/autoplay/answer_stream.h"

namespace engine {
class World;
}

namespace game {

namespace Quorvel::Tessel {
class GdprManager;
}

class AdvertAnswerer {
 public:
  /// Share of rewarded videos watched to the end. [Limit: 0..1]
  static constexpr float kWatchShare = 0.8f;

  /// Looks and answers; true while the SDK covers the game (the player should not act on it then).
  bool Tick(engine::World& world);
  int answered() const { return answered_; }

 private:
  struct Plan {
    uint64_t impression;
    bool watch;
    double answerAt;
  };

  bool AnswerConsent(engine::World& world);

  // Its own stream: the game's random sequence and the other answers are untouched.
  AnswerStream stream_{0x616e'7377'6572'7321ULL};
  engine::Ref<Quorvel::Tessel::GdprManager> consent_;
  double nextConsentLook_ = 0;
  double nextConsentTap_ = 0;
  std::optional<Plan> plan_;
  int answered_ = 0;
};

}  // namespace game
