// TailChain: procedural animation of a chain of bones (a tentacle): an idle wave, bent toward an IK target
// by a blend amount. 1 = fully the wave, 0 = fully reaching for the target.
//
//   auto& tail = tentacle.AddComponent<TailChain>();
//   tail.SetChain(firstBone);          // firstBone, its first child, that one's first child ... to a leaf
//   tail.SetTarget(&ikTarget);         // the tip (the last bone) reaches for it
//   tail.SetBlend(0.3f);               // mostly following the target
//
// Every LateUpdate the chain is posed from its rest pose (the bones' local rotations when SetChain ran):
// the wave turns each bone about waveAxis (bone space) by waveAmplitude x sin(2 pi waveFrequency t + phase),
// the phase moving down the chain by wavePhaseStep per bone; the reach is a few passes of cyclic coordinate
// descent that turn each bone so the tip points at the target, started from the last frame's solution;
// each bone's local rotation is then the blend of the two. Only local rotations are written, so the chain
// follows whatever moves its root, and bone lengths never change. Time is scaled game time.
// Limits: no joint limits or collision; with no target (or a destroyed one) the chain only waves; a target
// out of reach leaves the chain pointing straight at it; non-uniform scale inside the chain is not solved
// for.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace engine {

class TailChain : public Component {
 public:
  /// Collects the chain from `firstBone` down through first children and records the rest pose. Null
  /// clears the chain.
  void SetChain(Transform* firstBone);
  /// Bones from the root of the chain to the tip.
  const std::vector<Ref<Transform>>& bones() const { return bones_; }

  Transform* target() const { return target_.get(); }
  void SetTarget(Transform* target) { target_ = target; }

  float blend() const { return blend_; }
  /// [Limit: 0..1] Clamped.
  void SetBlend(float blend) { blend_ = math::Clamp01(blend); }

  float waveAmplitude() const { return waveAmplitude_; }
  /// Degrees per bone at the wave's crest.
  void SetWaveAmplitude(float degrees) { waveAmplitude_ = degrees; }
  float waveFrequency() const { return waveFrequency_; }
  /// Swings per second.
  void SetWaveFrequency(float hertz) { waveFrequency_ = hertz; }
  float wavePhaseStep() const { return wavePhaseStep_; }
  /// Radians of lag from one bone to the next: the wave travels toward the tip.
  void SetWavePhaseStep(float radians) { wavePhaseStep_ = radians; }
  float wavePhase() const { return wavePhase_; }
  /// Radians; gives each tentacle of a creature its own rhythm.
  void SetWavePhase(float radians) { wavePhase_ = radians; }
  Vec3 waveAxis() const { return waveAxis_; }
  /// Bone-space axis the wave turns about; a zero axis is ignored.
  void SetWaveAxis(Vec3 axis);

  /// Poses the chain for game time `time` (seconds). LateUpdate calls it with the world's time.
  void Pose(double time);

 protected:
  void LateUpdate() override;

 private:
  bool ChainAlive() const;
  void SolveReach(Vec3 targetPosition);
  void ApplyTurns();
  Quat WaveRotation(size_t bone, double time) const;

  std::vector<Ref<Transform>> bones_;
  std::vector<Quat> restRotations_;
  std::vector<Quat> reachRotations_;  // last frame's solution, the next solve's starting point
  std::vector<Vec3> positions_;       // world poses while solving (kept to reuse their memory)
  std::vector<Quat> rotations_;
  std::vector<Quat> turns_;  // each bone's turn in the current pass
  Ref<Transform> target_;
  float blend_ = 1;
  float waveAmplitude_ = 8;
  float waveFrequency_ = 0.6f;
  float wavePhaseStep_ = 0.7f;
  float wavePhase_ = 0;
  Vec3 waveAxis_{1, 0, 0};
};

}  // namespace engine
