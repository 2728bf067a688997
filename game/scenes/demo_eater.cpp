#include "game/scenes/demo_eater.h"

#include <string>

#include "engine/log/log.h"
#include "game/framework/observer.h"

namespace game {

void DemoEater::Update() {
  Observer& hub = Observer::Instance();
  if (!hub.IsGameLaunched) return;
  accumulator_ += world().time().deltaTime();
  if (accumulator_ <= eatInterval) return;
  accumulator_ = 0;
  // Written before the eat is raised, so the line comes before the win it may cause.
  engine::Log::Info("Demo: the creature eats target " + std::to_string(hub.EatenCount() + 1) + " of " +
                    std::to_string(hub.EnemyCountToWin()));
  hub.OnEat.Raise();
}

}  // namespace game
