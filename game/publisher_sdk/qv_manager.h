// QVManager: the publisher SDK's root. One object made by QVBootstrapper before the first scene and kept
// across every scene load; its components are the SDK's services, each registering itself here when it
// is created, and the game reaches them through it:
//
//   auto& root = QVManager::Instance();
//   root.adsManager->ShowRewarded([](bool rewarded) { ... }, this);
//   root.OnGameStarted(levelNumber);
//
// The configuration and the language table are set before the root wakes (by the template) and never
// change. HasGameStarted and the current level live for the run only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "game/framework/singleton.h"
#include "game/publisher_sdk/language_table.h"
#include "game/publisher_sdk/qv_config.h"

namespace game::Quorvel::Tessel {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class QVDataManager;
class SettingManager;

class QVManager : public Singleton<QVManager> {
 public:
  static constexpr std::string_view kTemplateName = "QVManager";

  engine::Ref<AdsManager> adsManager;
  engine::Ref<QVDataManager> dataManager;
  engine::Ref<SettingManager> settingManager;
  engine::Ref<NoInternetManager> noInternetManager;
  engine::Ref<AnalyticsManager> analyticsManager;
  engine::Ref<ABTestingManager> abTestingManager;
  engine::Ref<MmpManager> mmpManager;
  engine::Ref<I18nManager> i18nManager;
  engine::Ref<GdprManager> gdprManager;

  std::shared_ptr<const QVConfig> config;
  std::shared_ptr<const LanguageTable> languages;

  /// A game (one level try) has been reported started and not yet finished.
  bool HasGameStarted = false;

  /// The root of the current world, or null when the SDK was not started (tests of the game alone).
  static QVManager* Find();

  /// The configuration; throws std::logic_error when the root was made without one.
  const QVConfig& Config() const;
  /// The level number of the game in progress (or of the last one).
  int currentLevel() const { return _currentLevel; }

  /// Starts a game at `level` (the displayed level number); ignored while one is started.
  void OnGameStarted(int level);
  /// Ends the game in progress; ignored when none is. `score` is not used.
  void OnGameFinished(bool levelComplete, int score);

 protected:
  void Start() override;

 private:
  int _currentLevel = 0;
};

}  // namespace game::Quorvel::Tessel
