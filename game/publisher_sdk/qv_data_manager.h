// QVDataManager: the publisher SDK's persisted values (launch and game counts, A/B sample, consent flags,
// language, advert counts, first-run time, debug switch, pending small revenues, sent milestones),
// stored through ADataManager, and the one-time milestone events: the 10th interstitial, the 2nd rewarded
// video, the 3rd level reached and so on go once per installation to the attribution service (through
// the root's mmpManager) and, as "qv_" + name, to the event-analytics service.
// A component of the SDK root; reached as QVManager::Instance().dataManager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/publisher_sdk/a_data_manager.h"

namespace game::Quorvel::Tessel {

class QVDataManager : public engine::Component {
 public:
  static constexpr std::string_view PLAYER_LAUNCH_COUNT = "QV_PLAYER_LAUNCH_COUNT";
  static constexpr std::string_view PLAYER_GAME_COUNT = "QV_PLAYER_GAME_COUNT";
  static constexpr std::string_view ADVERTISING_ID = "ADVERTISING_ID";
  static constexpr std::string_view IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
  static constexpr std::string_view AB_PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
  static constexpr std::string_view AMBREL_REVENUE = "AMBREL_REVENUE";
  static constexpr std::string_view LANGUAGE = "LANGUAGE";
  static constexpr std::string_view GDPR_ADS = "GDPR_ADS";
  static constexpr std::string_view GDPR_ANALYTICS = "GDPR_ANALYTICS";
  static constexpr std::string_view INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static constexpr std::string_view REWARDEDS_NB = "REWARDEDS_NB";
  static constexpr std::string_view TIMESTAMP = "TIMESTAMP";
  static constexpr std::string_view DEBUG_OPENED = "DEBUG_OPENED";
  static constexpr std::string_view MMP_EVENT = "MMP_EVENT_";

  int GetPlayerLaunchCount() const;
  void SetPlayerLaunchCount(int amount);
  void IncrementPlayerLaunchCount();
  int GetPlayerGameCount() const;
  void SetPlayerGameCount(int amount);
  void IncrementPlayerGameCount();
  std::string GetAdvertisingId() const;
  void SetAdvertisingId(std::string_view id);
  bool GetIosConsentFlowShown() const;
  void SetIosConsentFlowShown();
  std::string GetPlayerSample() const;
  void SetPlayerSample(std::string_view sample);
  bool HasPlayerSample() const;
  void DeletePlayerSample();
  RevenueMap GetAmbrelRevenue() const;
  void SetAmbrelRevenue(const RevenueMap& revenues);
  std::string GetLanguage() const;
  void SetLanguage(std::string_view lang);
  bool HasLanguage() const;
  bool GetGdprAds() const;
  void SetGdprAds(bool consent);
  bool GetGdprAnalytics() const;
  void SetGdprAnalytics(bool analytics);
  int GetInterstitialsNb() const;
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const;
  void IncrementRewardedsNb();
  /// Level milestones on a win (`level` is the displayed level number), then "qv_level_finished".
  void IncrementLevelPlayed(int level, bool win);
  bool IsMmpEventSent(std::string_view name) const;
  void SetMmpEventSent(std::string_view name, bool value);
  bool GetDebugWindowOpened() const;
  void SetDebugWindowOpened(bool value);
  /// Unix time now, in whole seconds.
  static int GetTimestamp();
  /// Seconds since the first start (the stored "TIMESTAMP", 0 if absent).
  int GetDiffTimestamp() const;

 protected:
  void Awake() override;

 private:
  void CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString);

  std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
  std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
  std::vector<int> _levelsReachedMilestones{3,  5,   7,   10,  15,  20,  25,  30, 40,
                                            50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace game::Quorvel::Tessel
