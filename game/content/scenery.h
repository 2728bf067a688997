// The level art every level draws from, read from scenery.json: the props (trees, benches, lamps,
// buildings, crates, ...) as parts of primitives, and the themes (park, street, harbour, ...) that give a
// level its sky, horizon, fog and the surround beyond its ground, and scatter props by a seeded rule.
//
//   const PropLook* tree = content.scenery.FindProp("tree");
//   const ThemeContent* park = content.scenery.FindTheme(level.theme);
//
// A prop with a `block` stands in the way: it is a navigation obstacle and a collider of that footprint;
// a prop without one is decoration that enemies and the creature pass through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/content/part_look.h"
#include "game/shared/limit.h"

namespace game {

class ContentReader;

struct PropLook {
  std::string name;
  /// Parts drawn on the prop, offsets from its foot. [Limit: 1..kMaxParts]
  std::vector<PartLook> parts;
  static constexpr size_t kMaxParts = 32;
  /// The footprint that blocks the way (width, height, depth, from the foot up); none for decoration.
  std::optional<engine::Vec3> block;
};

/// Props placed at random by a theme, the same ones for the same seed.
struct ScatterRule {
  std::string prop;
  /// [Limit: 0..kMaxCount]
  int count = 0;
  static constexpr int kMaxCount = 200;
  int seed = 1;
  /// Where they go: a band this wide along the inside of the ground's edge; 0 scatters over the whole
  /// ground. [Limit: 0..100]
  float band = 0;
  static constexpr Limit kBand{0, 100};
  /// Kept free around the creature's start and around every obstacle, in metres. [Limit: 0..100]
  float clearance = 6;
  static constexpr Limit kClearance{0, 100};
  /// Uniform scale drawn between these. [Limit: 0.1..10]
  engine::Vec2 scale{1, 1};
  static constexpr Limit kScale{0.1f, 10};
};

struct ThemeContent {
  std::string name;
  engine::Color sky{0.40f, 0.60f, 0.88f, 1};
  engine::Color horizon{0.80f, 0.85f, 0.90f, 1};
  /// The endless ground around the level's own.
  engine::Color surround{0.60f, 0.61f, 0.60f, 1};
  /// Distance fog from the camera, in metres: none before fogStart, nearly full at fogEnd. [Limit: 1..1000]
  float fogStart = 40;
  float fogEnd = 150;
  static constexpr Limit kFog{1, 1000};
  /// [Limit: at most kMaxRules]
  std::vector<ScatterRule> scatter;
  static constexpr size_t kMaxRules = 16;
};

struct Scenery {
  std::vector<PropLook> props;
  std::vector<ThemeContent> themes;
  static constexpr size_t kMaxProps = 64;
  static constexpr size_t kMaxThemes = 32;

  const PropLook* FindProp(std::string_view name) const;
  const ThemeContent* FindTheme(std::string_view name) const;

  /// Reads scenery.json: props first, then the themes whose rules name them.
  static Scenery Read(const ContentReader& file);
};

}  // namespace game
