// AnalyticsManager (of the publisher SDK): the publisher's own analytics. It counts the run's games and
// advert shows and clicks in the session (GetSession()) and writes every report as one JSON line to
// <data-dir>/publisher_sessions.jsonl:
//   {"frame":1,"time":0.0,"session":3,"type":"session_start"}
//   {"frame":640,"time":10.6,"session":3,"type":"game_finished","level":4,"complete":true}
//   {"frame":900,"time":15.0,"session":3,"type":"ad_revenue","format":"Rewarded","ad":{"revenue":0.01,...}}
// Not the game's AnalyticsManager of its try counters. A component of the SDK root; reached as
// QVManager::Instance().analyticsManager.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/services/ad_types.h"
#include "engine/services/json_lines_file.h"
#include "game/publisher_sdk/qv_session.h"

namespace game::Quorvel::Tessel {

class AnalyticsManager : public engine::Component {
 public:
  static constexpr std::string_view kFileName = "publisher_sessions.jsonl";

  /// The run begins (the root's start): takes the launch number and writes "session_start".
  void StartSession();
  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete);

  void InterstitialShow();
  void InterstitialClick();
  void RewardedShow();
  void RewardedClick();
  void BannerShow();
  void BannerClick();
  /// A paid impression: joins the session's list of its format and is written.
  void AddAdData(engine::AdFormat format, AdData data);

  QVSession& GetSession() { return session_; }
  const QVSession& GetSession() const { return session_; }
  /// Null before Awake.
  const engine::JsonLinesFile* file() const { return file_.get(); }

 protected:
  void Awake() override;

 private:
  void Report(std::string_view type, int* counter);
  void Write(const std::string& line);

  std::unique_ptr<engine::JsonLinesFile> file_;
  QVSession session_;
  int level_ = 0;
};

}  // namespace game::Quorvel::Tessel
