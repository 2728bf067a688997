/*
 * Keeps the SDK's lasting values in ADataManager under the keys declared in the class, and turns
 * some counts into one-time milestone events. Getters give a fixed default when nothing is stored,
 * so callers need no set-up step. The advert counters and IncrementLevelPlayed hand their numbers
 * to CheckMmpEvent, which compares them with a milestone list; a stored mark per event name keeps
 * an event from going out twice.
 */
#include "game/publisher_sdk/qv_data_manager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/world.h"
#include "engine/services/event_analytics.h"
#include "game/publisher_sdk/mmp_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {

void QVDataManager::Awake() {
  QVManager::Instance().dataManager = this;
  // Written only when absent, so later launches keep the time of the first one, from which
  // GetDiffTimestamp counts.
  if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

int QVDataManager::GetPlayerLaunchCount() const {
  return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0);
}
void QVDataManager::SetPlayerLaunchCount(int amount) {
  ADataManager::SetInt(PLAYER_LAUNCH_COUNT, amount);
}
void QVDataManager::IncrementPlayerLaunchCount() {
  SetPlayerLaunchCount(GetPlayerLaunchCount() + 1);
}

int QVDataManager::GetPlayerGameCount() const {
  return ADataManager::GetInt(PLAYER_GAME_COUNT, 0);
}
void QVDataManager::SetPlayerGameCount(int amount) {
  ADataManager::SetInt(PLAYER_GAME_COUNT, amount);
}
void QVDataManager::IncrementPlayerGameCount() {
  SetPlayerGameCount(GetPlayerGameCount() + 1);
}

std::string QVDataManager::GetAdvertisingId() const {
  return ADataManager::GetString(ADVERTISING_ID, "");
}
void QVDataManager::SetAdvertisingId(std::string_view id) {
  ADataManager::SetString(ADVERTISING_ID, id);
}

bool QVDataManager::GetIosConsentFlowShown() const {
  return ADataManager::GetBool(IOS_CONSENT_SHOWN, false);
}
void QVDataManager::SetIosConsentFlowShown() {
  ADataManager::SetBool(IOS_CONSENT_SHOWN, true);
}

std::string QVDataManager::GetPlayerSample() const {
  return ADataManager::GetString(AB_PLAYER_SAMPLE, "");
}
void QVDataManager::SetPlayerSample(std::string_view sample) {
  ADataManager::SetString(AB_PLAYER_SAMPLE, sample);
}
bool QVDataManager::HasPlayerSample() const {
  // Asks for the key rather than the value, so a caller need not interpret the default that
  // GetPlayerSample returns.
  return ADataManager::HasKey(AB_PLAYER_SAMPLE);
}
void QVDataManager::DeletePlayerSample() {
  ADataManager::DeleteKey(AB_PLAYER_SAMPLE);
}

RevenueMap QVDataManager::GetAmbrelRevenue() const {
  // The "{}" default stands for a map without entries, used until the first SetAmbrelRevenue.
  return ADataManager::GetObject<RevenueMap>(AMBREL_REVENUE, "{}");
}
void QVDataManager::SetAmbrelRevenue(const RevenueMap& revenues) {
  ADataManager::SetObject(AMBREL_REVENUE, revenues);
}

std::string QVDataManager::GetLanguage() const {
  return ADataManager::GetString(LANGUAGE, "EN");
}
void QVDataManager::SetLanguage(std::string_view lang) {
  ADataManager::SetString(LANGUAGE, lang);
}
bool QVDataManager::HasLanguage() const {
  return ADataManager::HasKey(LANGUAGE);
}

bool QVDataManager::GetGdprAds() const {
  return ADataManager::GetBool(GDPR_ADS, true);
}
void QVDataManager::SetGdprAds(bool consent) {
  ADataManager::SetBool(GDPR_ADS, consent);
}
bool QVDataManager::GetGdprAnalytics() const {
  return ADataManager::GetBool(GDPR_ANALYTICS, true);
}
void QVDataManager::SetGdprAnalytics(bool analytics) {
  ADataManager::SetBool(GDPR_ANALYTICS, analytics);
}

int QVDataManager::GetInterstitialsNb() const {
  return ADataManager::GetInt(INTERSTITIALS_NB, 0);
}
void QVDataManager::IncrementInterstitialsNb() {
  // The count is read once, so the number stored and the number checked against the milestones are
  // the same.
  const int count = GetInterstitialsNb() + 1;
  ADataManager::SetInt(INTERSTITIALS_NB, count);
  CheckMmpEvent(count, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int QVDataManager::GetRewardedsNb() const {
  return ADataManager::GetInt(REWARDEDS_NB, 0);
}
void QVDataManager::IncrementRewardedsNb() {
  const int count = GetRewardedsNb() + 1;
  ADataManager::SetInt(REWARDEDS_NB, count);
  CheckMmpEvent(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void QVDataManager::IncrementLevelPlayed(int level, bool win) {
  // A win at level 5 yields "5_level_reached"; a loss, or a win at level 4, yields no milestone.
  // The analytics event below is logged in each of these cases.
  if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
  world().System<engine::EventAnalytics>().LogEvent("qv_level_finished");
}

bool QVDataManager::IsMmpEventSent(std::string_view name) const {
  return ADataManager::GetBool(std::string(MMP_EVENT) + std::string(name), false);
}
void QVDataManager::SetMmpEventSent(std::string_view name, bool value) {
  ADataManager::SetBool(std::string(MMP_EVENT) + std::string(name), value);
}

bool QVDataManager::GetDebugWindowOpened() const {
  return ADataManager::GetBool(DEBUG_OPENED, false);
}
void QVDataManager::SetDebugWindowOpened(bool value) {
  ADataManager::SetBool(DEBUG_OPENED, value);
}

int QVDataManager::GetTimestamp() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  return static_cast<int>(milliseconds / 1000);
}

int QVDataManager::GetDiffTimestamp() const {
  // With no stored time the subtraction leaves the whole Unix time, not 0.
  return GetTimestamp() - ADataManager::GetInt(TIMESTAMP, 0);
}

void QVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString) {
  // Only an exact match counts: an interstitial count of 10 goes on, 11 returns here. A counter
  // raised by one at a time cannot step over a milestone.
  if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
  const std::string name = std::to_string(value) + std::string(endString);
  // Winning the same level again brings the same value back, so the stored mark, not the number,
  // makes the event unique. For 10 interstitials its key is "MMP_EVENT_10_interstitials_watched".
  if (IsMmpEventSent(name)) return;
  // Without a registered mmpManager only this call is skipped; the mark and the analytics event
  // still follow.
  if (auto mmp = QVManager::Instance().mmpManager) mmp->SendEvent(name);
  SetMmpEventSent(name, true);
  world().System<engine::EventAnalytics>().LogEvent("qv_" + name);
}

}  // namespace game::Quorvel::Tessel
