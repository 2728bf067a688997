// HitFlash: a red flash along the screen's edges on every hit the creature takes. It listens to the
// health's OnDamage; each hit lights the edge images at `peakAlpha`, and they fade out over `fadeTime`
// (unscaled seconds, so a hit that ends the try still fades while the game stands still).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class Health;

class HitFlash : public engine::Component {
 public:
  engine::Ref<Health> health;
  std::vector<engine::Ref<engine::Image>> edges;
  /// [Limit: 0..1]
  float peakAlpha = 0.55f;
  /// Seconds. [Limit: > 0]
  float fadeTime = 0.4f;

  /// The edges' alpha now: peakAlpha right after a hit, 0 once faded.
  float alpha() const { return alpha_; }
  void Flash();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
  float alpha_ = 0;
};

}  // namespace game
