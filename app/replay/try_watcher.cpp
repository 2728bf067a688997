#include "app/replay/try_watcher.h"

#include "engine/core/world.h"
#include "game/autoplay/try_report_reader.h"
#include "game/creature/health.h"
#include "game/creature/player_movement.h"
#include "game/framework/observer.h"

namespace app {

void TryWatcher::BeforeFrame(engine::World& world) {
  if (world.activeScene().handle() != sceneHandle_) EnterScene(world);
  // The try's time counts from the first frame that sees it launched, as the built-in player counts it.
  if (hub_ && !launched_ && hub_->IsGameLaunched) {
    launched_ = true;
    tryStart_ = game::TryReportReader::Begin(world);
  }
}

void TryWatcher::EnterScene(engine::World& world) {
  sceneHandle_ = world.activeScene().handle();
  launched_ = ended_ = false;
  // A try whose scene moved on without a finish screen is reported as it ended.
  ReportPending();
  hub_ = world.FindObjectOfType<game::Observer>();
  auto* creature = world.FindObjectOfType<game::PlayerMovement>();
  health_ = creature ? creature->GetComponent<game::Health>() : nullptr;
  if (!hub_) return;
  hub_->OnWinLevel.Add([this, &world] { End(world, true); });
  hub_->OnLoseLevel.Add([this, &world] { End(world, false); });
  hub_->OnFinishTry.Add([this, &world](bool /*won*/, int multiplier) {
    if (!pending_) return;
    game::TryReportReader::AddFinish(world, multiplier, tryStart_, *pending_);
    ReportPending();
  });
}

void TryWatcher::End(engine::World& world, bool won) {
  if (ended_) return;
  ended_ = true;
  ++tries_;
  const game::TryReportReader::Start start = launched_ ? tryStart_ : game::TryReportReader::Begin(world);
  pending_ = game::TryReportReader::Read(world, hub_.get(), health_.get(), won, start, tries_);
}

void TryWatcher::ReportPending() {
  if (!pending_) return;
  const game::TryReport report = *pending_;
  pending_.reset();
  if (onTryEnded) onTryEnded(report);
}

}  // namespace app
