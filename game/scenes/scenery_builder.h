// SceneryBuilder: dresses a level with its art: the ground patches (paths, road markings, water, quays),
// the props placed by hand and those its theme scatters, and the LevelLook of its theme. Props with a
// block are navigation obstacles and colliders of that footprint; decoration only draws. Everything of a
// prop is drawn with the primitive meshes, so the props add instances, never draw calls.
//
//   SceneryBuilder::Build(world, content.scenery, level);   // with the level's other scenery, before the
//                                                            // navigation mesh is built
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {
class World;
}

namespace game {

struct LevelContent;
struct PropLook;
struct ScatterRule;
struct Scenery;

/// Where a prop stands.
struct PropSpot {
  engine::Vec3 position{0};
  float yaw = 0;
  float scale = 1;
};

class SceneryBuilder {
 public:
  static void Build(engine::World& world, const Scenery& scenery, const LevelContent& level);

  /// The spots a rule gives on the level: inside the ground (in the band along its edge when the rule has
  /// one), `clearance` away from the creature's start and from every obstacle, and never overlapping the
  /// footprints in `taken`, which the new spots join. The same rule and level give the same spots; fewer
  /// than `count` when the ground is too full.
  static std::vector<PropSpot> Scatter(const ScatterRule& rule, const PropLook& prop,
                                       const LevelContent& level, std::vector<engine::Vec3>& taken);
};

}  // namespace game
