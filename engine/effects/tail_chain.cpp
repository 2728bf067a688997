#include "engine/effects/tail_chain.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

namespace {

constexpr int kReachPasses = 10;
// Close enough to draw the tip on its target; stopping early saves most passes while the target moves.
constexpr float kReachTolerance = 0.005f;

// The shortest turn that takes unit direction `from` onto unit direction `to`.
Quat TurnBetween(Vec3 from, Vec3 to) {
  float cosine = glm::dot(from, to);
  if (cosine >= 1.0f - 1e-6f) return math::Identity();
  if (cosine <= -1.0f + 1e-6f) {
    // Opposite directions: any axis across them does; take one that is not parallel to `from`.
    Vec3 axis = glm::cross(math::kRight, from);
    if (glm::length(axis) < 1e-3f) axis = glm::cross(math::kUp, from);
    return glm::angleAxis(math::kPi, glm::normalize(axis));
  }
  Vec3 axis = glm::cross(from, to);
  return glm::normalize(Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void TailChain::SetChain(Transform* firstBone) {
  bones_.clear();
  restRotations_.clear();
  for (Transform* bone = firstBone; bone; bone = bone->childCount() > 0 ? &bone->GetChild(0) : nullptr) {
    bones_.emplace_back(bone);
    restRotations_.push_back(bone->localRotation());
  }
  reachRotations_ = restRotations_;
}

void TailChain::SetWaveAxis(Vec3 axis) {
  Vec3 unit = math::NormalizedOrZero(axis);
  if (unit != Vec3(0)) waveAxis_ = unit;
}

void TailChain::LateUpdate() {
  Pose(world().time().time());
}

bool TailChain::ChainAlive() const {
  for (const Ref<Transform>& bone : bones_) {
    if (!bone) return false;
  }
  return !bones_.empty();
}

void TailChain::Pose(double time) {
  // A chain torn by a destroyed bone is left as it is; the object holding it is going away.
  if (!ChainAlive()) return;
  Transform* target = target_.get();
  bool reaching = target && blend_ < 1;
  if (reaching) {
    SolveReach(target->position());
  } else {
    // The next reach starts from the rest pose rather than from a stale target.
    reachRotations_ = restRotations_;
  }
  for (size_t i = 0; i < bones_.size(); ++i) {
    Quat wave = restRotations_[i] * WaveRotation(i, time);
    bones_[i]->SetLocalRotation(reaching ? math::Slerp(reachRotations_[i], wave, blend_) : wave);
  }
}

void TailChain::SolveReach(Vec3 targetPosition) {
  // Solve on copies of the world poses (rather than through the transforms, which would recompute
  // the chain below every turned bone), starting from the last solution.
  size_t count = bones_.size();
  for (size_t i = 0; i < count; ++i)
    bones_[i]->SetLocalRotation(reachRotations_[i]);
  positions_.resize(count);
  rotations_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    positions_[i] = bones_[i]->position();
    rotations_[i] = bones_[i]->rotation();
  }
  turns_.resize(count);
  for (int pass = 0; pass < kReachPasses; ++pass) {
    // From the bone nearest the tip back to the root, turn each so the tip points at the target. Within a
    // pass only the tip moves before the next bone up is turned, so the others are placed once afterwards.
    Vec3 tip = positions_.back();
    for (size_t i = count - 1; i-- > 0;) {
      Vec3 pivot = positions_[i];
      Vec3 toTip = math::NormalizedOrZero(tip - pivot);
      Vec3 toTarget = math::NormalizedOrZero(targetPosition - pivot);
      turns_[i] = toTip == Vec3(0) || toTarget == Vec3(0) ? math::Identity() : TurnBetween(toTip, toTarget);
      tip = pivot + turns_[i] * (tip - pivot);
    }
    turns_[count - 1] = math::Identity();
    ApplyTurns();
    if (math::Distance(positions_.back(), targetPosition) <= kReachTolerance) break;
  }
  // Back to local rotations: each bone is the first child of the one before it.
  Transform* parent = bones_[0]->parent();
  Quat parentRotation = parent ? parent->rotation() : math::Identity();
  for (size_t i = 0; i < count; ++i) {
    Quat above = i == 0 ? parentRotation : rotations_[i - 1];
    reachRotations_[i] = glm::normalize(glm::inverse(above) * rotations_[i]);
  }
}

void TailChain::ApplyTurns() {
  // Bone i was turned about its place before any bone above it, so the bones above carry it along:
  // its final pose is the composition of the turns of the bones from the root down to it.
  Quat carried = math::Identity();  // rotation of the composed turns so far
  Vec3 shift{0};                    // and their translation: x -> carried * x + shift
  for (size_t i = 0; i < positions_.size(); ++i) {
    Vec3 pivot = positions_[i];
    Vec3 placed = carried * pivot + shift;
    carried = glm::normalize(carried * turns_[i]);
    shift = placed - carried * pivot;
    positions_[i] = placed;
    rotations_[i] = glm::normalize(carried * rotations_[i]);
  }
}

Quat TailChain::WaveRotation(size_t bone, double time) const {
  double phase =
      2.0 * math::kPi * waveFrequency_ * time + wavePhase_ - wavePhaseStep_ * static_cast<double>(bone);
  float degrees = waveAmplitude_ * static_cast<float>(std::sin(phase));
  return glm::angleAxis(degrees * math::kDeg2Rad, waveAxis_);
}

}  // namespace engine
