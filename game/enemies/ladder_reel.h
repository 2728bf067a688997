// LadderReel: the helicopter's rope ladder is seen only where it hangs below the body, as if reeled out of
// it: after every frame's updates the rails stretch from the ladder's bottom (this object) up to just
// under `top`, and only the rungs within that length show. Raised into the body, nothing of it shows.
// On screen only: the ladder's object moves as the helicopter says.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class LadderReel : public engine::Component {
 public:
  /// The body the ladder comes out of.
  engine::Ref<engine::Transform> top;
  /// The ladder ends this far below the top's centre, metres.
  float topGap = 0.6f;
  /// Drawn on objects under this one, centred on it across; stretched along y from it upward.
  std::vector<engine::Ref<engine::MeshRenderer>> rails;
  /// Bottom first: rung i sits (i + 0.5) * rungSpacing above the bottom.
  std::vector<engine::Ref<engine::MeshRenderer>> rungs;
  float rungSpacing = 0.5f;

  /// The length shown after the last frame, metres.
  float length() const { return length_; }

 protected:
  void LateUpdate() override;

 private:
  float length_ = 0;
};

}  // namespace game
