// AdServices: the advert and publisher-report services of a level scene: QuorvelAdsHelper, AdInvoker, the
// interstitial countdown on the HUD, IdleCheck on the joystick, the game's ads facade over the publisher
// SDK (QuorvelAds), AnalyticsEventSender, SDKInit, the play analytics (AnalyticsManager,
// AppMetricaEventSender) and the A/B branch label. The values are the level scenes' authored ones.
#pragma once

namespace engine {
class Joystick;
class Transform;
class World;
}  // namespace engine

namespace game {

class AdServices {
 public:
  /// Seconds of countdown before a triggered interstitial.
  static constexpr float kShowInterDelay = 3;
  /// Seconds the joystick may rest before an interstitial is asked for.
  static constexpr float kIdleTime = 12;
  /// Real seconds after an interstitial or a payout before the facade shows another interstitial.
  static constexpr float kInterFreezeTime = 30;
  /// The facade shows interstitials from this displayed level on.
  static constexpr int kMinLevelToShowInter = 2;

  /// `services` is the level's services object; the countdown goes on `hudCanvas`.
  static void Build(engine::World& world, engine::Transform& services, engine::Transform& hudCanvas,
                    engine::Joystick* joystick);
};

}  // namespace game
