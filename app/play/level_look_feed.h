// LevelLookFeed: hands each scene's LevelLook (its theme's sky, horizon, surround and fog) to the window's
// renderer when the scene changes; a scene without one gets the renderer's plain look back.
//
//   LevelLookFeed feed;
//   play.beforeFrame = [&](engine::World& w) { feed.Apply(w, *session); ... };
#pragma once

#include <cstdint>
#include <optional>

#include "render/scene_renderer.h"

namespace engine {
class World;
}

namespace game {
class LevelLook;
}

namespace render {
class PlaySession;
}

namespace app {

class LevelLookFeed {
 public:
  explicit LevelLookFeed(render::SceneRendererSettings plain = {}) : plain_(plain) {}

  /// Sets the session's look when the world's active scene is another one than at the last call.
  void Apply(const engine::World& world, render::PlaySession& session);
  /// The renderer's settings for a scene with this look (null: the plain look).
  render::SceneRendererSettings LookFor(const game::LevelLook* look) const;

 private:
  render::SceneRendererSettings plain_;
  std::optional<uint64_t> scene_;
};

}  // namespace app
