// AdOverlaySetup: what the window's advert overlay shows, from the publisher SDK: its banner ad unit and
// banner size, and the overlay's texts in the player's language.
#pragma once

#include "render/ad_overlay.h"

namespace engine {
class World;
}

namespace game {
struct GameContent;
}

namespace app {

class AdOverlaySetup {
 public:
  /// Call once the SDK root exists (after GameSetup::Prepare).
  static render::AdOverlay::Options For(const game::GameContent& content);
};

}  // namespace app
