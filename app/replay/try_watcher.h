// TryWatcher: sees each try end, as the built-in player does, without acting: a recording notes its tries
// and a replay tells whether it played the same ones. Call BeforeFrame before every World::RunFrame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "game/autoplay/try_report.h"
#include "game/autoplay/try_report_reader.h"

namespace engine {
class World;
}

namespace game {
class Health;
class Observer;
}  // namespace game

namespace app {

class TryWatcher {
 public:
  void BeforeFrame(engine::World& world);
  std::function<void(const game::TryReport&)> onTryEnded;

 private:
  void EnterScene(engine::World& world);
  void End(engine::World& world, bool won);
  void ReportPending();

  uint64_t sceneHandle_ = 0;
  engine::Ref<game::Observer> hub_;
  engine::Ref<game::Health> health_;
  bool launched_ = false;
  bool ended_ = false;
  game::TryReportReader::Start tryStart_;
  int tries_ = 0;
  /// A try that ended and waits for its finish screen to settle the multiplier.
  std::optional<game::TryReport> pending_;
};

}  // namespace app
