/*
 * Passes a scene's look to the renderer once per scene change, remembering the last scene's
 * handle.
 */
#include "app/play/level_look_feed.h"

#include "engine/core/world.h"
#include "game/scenes/level_look.h"
#include "render/play_session.h"

namespace app {

void LevelLookFeed::Apply(const engine::World& world, render::PlaySession& session) {
  uint64_t scene = world.activeScene().handle();
  // scene_ is empty before the first call and equals no handle, so the first scene always gets its
  // look.
  if (scene_ == scene) return;
  scene_ = scene;
  session.SetLook(LookFor(world.FindObjectOfType<game::LevelLook>()));
}

render::SceneRendererSettings LevelLookFeed::LookFor(const game::LevelLook* look) const {
  // Starting from the plain settings keeps every field the look does not set.
  render::SceneRendererSettings settings = plain_;
  if (!look) return settings;
  settings.skyColor = look->sky;
  settings.horizonColor = look->horizon;
  settings.groundColor = look->surround;
  settings.fogStart = look->fogStart;
  settings.fogEnd = look->fogEnd;
  return settings;
}

}  // namespace app
