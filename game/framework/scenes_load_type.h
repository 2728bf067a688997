// How LevelManager picks the level after a won one.
#pragma once

namespace game {

enum class ScenesLoadType {
  /// In queue order; after the first full pass the non-repeatable levels are skipped.
  Linear = 0,
  /// Any level but the one just played.
  Random = 1,
  /// In order for one full pass, then at random.
  RandomAfterLinear = 2,
};

}  // namespace game
