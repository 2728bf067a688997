/*
 * Turns game and advert events into session counters and JSON lines. Line builds the fields common
 * to every record, a reporting method may add its own, Dump makes the text and Write passes it to
 * the file opened in Awake. StartSession takes the session number that later lines carry, so it
 * has to run before the other reports.
 */
#include "game/publisher_sdk/analytics_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/services/record_time.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {
namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps insertion order, so these four keys lead the line and fields added
// by a caller follow them.
Json Line(const engine::World& world, int session, std::string_view type) {
  const engine::RecordTime time = engine::RecordTime::Now(world);
  return Json{{"frame", time.frame}, {"time", time.realTime}, {"session", session}, {"type", type}};
}

Json ToJson(const AdData& ad) {
  return Json{{"revenue", ad.revenue},       {"country_code", ad.country_code},
              {"currency", ad.currency},     {"network_name", ad.network_name},
              {"ad_unit_id", ad.ad_unit_id}, {"network_placement", ad.network_placement},
              {"placement", ad.placement},   {"creative_id", ad.creative_id}};
}

// Indent -1 keeps the record on one line. Invalid UTF-8, possible in text such as an advert's
// network name, is replaced rather than making dump() throw.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void AnalyticsManager::Awake() {
  QVManager::Instance().analyticsManager = this;
  file_ = std::make_unique<engine::JsonLinesFile>(world(), std::string(kFileName), "publisher analytics");
}

// Before Awake there is no file and the line is dropped, though the callers' counters still go up.
void AnalyticsManager::Write(const std::string& line) {
  if (file_) file_->Append(line);
}

void AnalyticsManager::StartSession() {
  if (auto data = QVManager::Instance().dataManager) session_.session = data->GetPlayerLaunchCount();
  Write(Dump(Line(world(), session_.session, "session_start")));
}

void AnalyticsManager::OnGameStarted(int level) {
  // Kept because OnGameFinished is not told the level and writes this one.
  level_ = level;
  ++session_.gamesStarted;
  Json line = Line(world(), session_.session, "game_started");
  line["level"] = level;
  Write(Dump(line));
}

void AnalyticsManager::OnGameFinished(bool levelComplete) {
  ++session_.gamesFinished;
  if (levelComplete) ++session_.gamesWon;
  Json line = Line(world(), session_.session, "game_finished");
  line["level"] = level_;
  line["complete"] = levelComplete;
  Write(Dump(line));
}

// `counter` must point at a field of session_; it is dereferenced unchecked.
void AnalyticsManager::Report(std::string_view type, int* counter) {
  ++*counter;
  Write(Dump(Line(world(), session_.session, type)));
}

void AnalyticsManager::InterstitialShow() {
  Report("interstitial_show", &session_.interstitialShows);
}
void AnalyticsManager::InterstitialClick() {
  Report("interstitial_click", &session_.interstitialClicks);
}
void AnalyticsManager::RewardedShow() {
  Report("rewarded_show", &session_.rewardedShows);
}
void AnalyticsManager::RewardedClick() {
  Report("rewarded_click", &session_.rewardedClicks);
}
void AnalyticsManager::BannerShow() {
  Report("banner_show", &session_.bannerShows);
}
void AnalyticsManager::BannerClick() {
  Report("banner_click", &session_.bannerClicks);
}

// The line is built before the switch because the switch moves `data` away; afterwards its strings
// could no longer be written.
void AnalyticsManager::AddAdData(engine::AdFormat format, AdData data) {
  Json line = Line(world(), session_.session, "ad_revenue");
  line["format"] = engine::AdFormatName(format);
  line["ad"] = ToJson(data);
  Write(Dump(line));
  switch (format) {
    case engine::AdFormat::Interstitial:
      session_.ads_interstitial.push_back(std::move(data));
      break;
    case engine::AdFormat::Rewarded:
      session_.ads_rewarded.push_back(std::move(data));
      break;
    case engine::AdFormat::Banner:
      session_.ads_banner.push_back(std::move(data));
      break;
  }
}

}  // namespace game::Quorvel::Tessel
