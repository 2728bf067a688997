// QVBootstrapper: makes the SDK root once per run, before the first scene, and keeps it across every
// scene load. A second call finds the root already there and changes nothing.
//
//   QVBootstrapper::ExecuteQVManager(world, assets);   // then world.LoadSceneNow(firstScene)
#pragma once

#include "game/publisher_sdk/publisher_assets.h"

namespace engine {
class World;
}

namespace game::Quorvel::Tessel {

class QVManager;

class QVBootstrapper {
 public:
  /// The root of `world`, made from the "QVManager" template when there is none yet.
  static QVManager& ExecuteQVManager(engine::World& world, const PublisherAssets& assets);
};

}  // namespace game::Quorvel::Tessel
