// EatJuice: what an eat looks like on screen. Every counted eat pops a "+1" at the mouth's place on the
// screen that swells, floats up and fades; every eat at all (the tentacles manager's OnEat) plays a small
// burst of particles at the mouth. The "+1"s are a few texts on the HUD canvas used in turn, so quick eats
// show several at once and the oldest is taken again when all are in the air. Once the try has ended, eats
// (they still count) pop nothing over the finish screen.
//
//   juice.mouth = rig.mouth;  juice.tentacles = rig.tentacles;  juice.burst = emitter;
//   juice.popups = {text1, text2, ...};   // children of the canvas, hidden until an eat
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/ui/text.h"

namespace game {

class ParticleEmitter;
class TentaclesManager;

class EatJuice : public engine::Component {
 public:
  engine::Ref<engine::Transform> mouth;
  engine::Ref<TentaclesManager> tentacles;
  engine::Ref<ParticleEmitter> burst;
  std::vector<engine::Ref<engine::Text>> popups;
  /// Canvas units a "+1" rises. [Limit: >= 0]
  float rise = 160;
  /// Seconds a "+1" is seen. [Limit: > 0]
  float popupTime = 0.8f;

  /// A "+1" at the mouth's place on the screen; nothing when the mouth is off screen or behind the camera.
  void PopAtMouth();
  void Burst();

 protected:
  void Start() override;

 private:
  void EndTry();

  engine::Ref<engine::Camera> camera_;
  size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace game
