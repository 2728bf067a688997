// How the creature looks in each skin: the colours of its body and tentacles, its eyes and how its
// tentacles taper. The body's and the head's sizes follow the creature's settings (the collider has them).
#pragma once

#include <array>

#include "engine/math/color.h"
#include "game/content/part_look.h"
#include "game/shared/limit.h"

namespace game {

struct CreatureLooks {
  static constexpr int kSkinCount = 4;

  struct Skin {
    engine::Color body;
    engine::Color tentacles;
  };
  struct Tentacle {
    /// Thickness of the bone at the root. [Limit: 0.01..2]
    float rootThickness = 0.3f;
    static constexpr Limit kRootThickness{0.01f, 2};
    /// The tip is thinner by this fraction of the root's thickness. [Limit: 0..0.95]
    float taper = 0.6f;
    static constexpr Limit kTaper{0, 0.95f};
  };

  /// In SkinType order.
  std::array<Skin, kSkinCount> skins{};
  /// The right eye; the left one is its mirror image. Its `at` is from the head's centre, and the head's
  /// front (0.7 of the body radius) is added along z.
  PartLook eye;
  /// Drawn on each eye, on the side it looks toward.
  PartLook pupil;
  Tentacle tentacle;
};

}  // namespace game
