// ShowcaseScene: a development scene that exercises everything the window draws: a ground and obstacles,
// each primitive shape (an emissive and a see-through one among them), a creature that walks with the
// joystick and reaches with two tentacles for prey circling it, a moving fountain of particles, a crowd of
// moving objects, and a HUD canvas with a health bar, a counter text, a radial timer, a start button
// ("StartButton", hidden once clicked), a floating joystick and a debug GUI button. A camera with shake
// and a light complete it.
//
//   ShowcaseScene::Register(world.scenes(), {.crowd = 200});
//   world.LoadSceneNow(ShowcaseScene::kSceneName);
#pragma once

namespace engine {
class SceneCatalog;
class World;
}  // namespace engine

namespace render {

struct ShowcaseSettings {
  /// Extra moving objects (shapes of every kind) circling the arena.
  int crowd = 24;
  /// Particle emitters besides the main fountain (each ~60 live particles).
  int extraFountains = 0;
};

class ShowcaseScene {
 public:
  static constexpr const char* kSceneName = "showcase";

  static void Register(engine::SceneCatalog& scenes, ShowcaseSettings settings = {});
  static void Build(engine::World& world, const ShowcaseSettings& settings);

 private:
  static void BuildStage(engine::World& world);
  static void BuildShapes(engine::World& world);
  static void BuildCreature(engine::World& world);
  static void BuildEffects(engine::World& world, const ShowcaseSettings& settings);
  static void BuildCrowd(engine::World& world, int count);
  static void BuildHud(engine::World& world);
};

}  // namespace render
