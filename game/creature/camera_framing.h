// CameraFraming: fits the camera's lens to the screen's shape after every frame's updates. On a landscape
// screen the lens keeps its vertical field of view; on a portrait one it widens vertically until the view
// ahead reaches as far as a landscape screen of the flipped shape sees to the side, so a phone held upright
// sees as much of the level as one held sideways (never beyond maxFieldOfView).
#pragma once

#include "engine/core/component.h"

namespace game {

class CameraFraming : public engine::Component {
 public:
  /// The vertical field of view on a landscape screen, degrees. [Limit: 1..179]
  float landscapeFieldOfView = 60;
  /// [Limit: landscapeFieldOfView..179]
  float maxFieldOfView = 80;

  /// The vertical field of view for a screen of this width / height.
  static float FieldOfViewFor(float aspect, float landscapeFieldOfView, float maxFieldOfView);

 protected:
  void LateUpdate() override;
};

}  // namespace game
