// OcclusionFade: what stands between the camera and the creature turns see-through, so a tall prop or a
// low helicopter never hides the player. The focus is the object the camera follows (found by the
// collector by its tag) or, without one, the point where the view's centre ray meets the ground; a shape
// that a line from the eye to the focus (at its feet and at head height) passes through, within a margin,
// fades to `seeThroughAlpha` over `fadeTime` seconds of real time and back once it is clear. So does
// anything airborne that comes within `nearDistance` of the eye (a helicopter flying close over the camera
// would otherwise fill the screen).
//
//   fade.Begin(frame.view, frame.cameraPosition, groundHeight, world.time().unscaledTime(), &creature);
//   float alpha = fade.Alpha(renderer, model, capsulePush, ownedByFocus);   // for every solid shape
//   fade.End();                                                            // forgets shapes gone
//
// Limits: the focus's own shapes never fade; without a focus object, shapes near the focus (within
// keepRadius across and no higher than a creature) count as its own. Flat shapes (ground, paths) are
// never asked.
#pragma once

#include <glm/mat4x4.hpp>
#include <unordered_map>

#include "engine/math/math.h"

namespace render {

struct OcclusionFadeSettings {
  /// Alpha of a shape that hides the creature. [Limit: 0..1]
  float seeThroughAlpha = 0.28f;
  /// Seconds from solid to see-through. [Limit: > 0]
  float fadeTime = 0.25f;
  /// A shape counts as in the way when the sight line passes this close to it, metres.
  float margin = 0.6f;
  /// Without a focus object: shapes whose centre is this near the focus (horizontally), below the high
  /// sight line, belong to the creature.
  float keepRadius = 2.2f;
  /// Airborne shapes (their lowest point at least airborneHeight above the ground) closer than
  /// nearDistance to the eye fade whatever they hide, metres.
  float nearDistance = 10;
  float airborneHeight = 3;
  /// The sight lines end at these heights above the focus.
  float lowSight = 0.4f;
  float highSight = 2.4f;
};

class OcclusionFade {
 public:
  explicit OcclusionFade(OcclusionFadeSettings settings = {}) : settings_(settings) {}

  /// Starts a frame: the focus (the followed object's position, or from the view when null), and the time
  /// since the last frame.
  void Begin(const glm::mat4& view, engine::Vec3 eye, float groundHeight, double time,
             const engine::Vec3* focus = nullptr);
  /// The alpha share (0..1) to draw the shape of `key`, placed by `model` (the unit mesh's matrix; capsules
  /// are longer along y by 1 + 2 * capsulePush); `focusOwn` for a shape of the followed object.
  float Alpha(const void* key, const glm::mat4& model, float capsulePush, bool focusOwn = false);
  void End();

  bool hasFocus() const { return hasFocus_; }
  engine::Vec3 focus() const { return focus_; }

  /// Whether the segment from `from` to `to` passes through the unit box placed by `model`, grown by
  /// `margin` metres on every side.
  static bool SegmentHitsBox(const glm::mat4& model, float yStretch, engine::Vec3 from, engine::Vec3 to,
                             float margin);
  /// The distance from `point` to the unit box placed by `model` (0 inside).
  static float DistanceToBox(const glm::mat4& model, float yStretch, engine::Vec3 point);

 private:
  struct Entry {
    float alpha = 1;
    bool seen = false;
  };

  OcclusionFadeSettings settings_;
  std::unordered_map<const void*, Entry> entries_;
  engine::Vec3 eye_{0};
  engine::Vec3 focus_{0};
  float groundHeight_ = 0;
  bool hasFocus_ = false;
  bool focusObject_ = false;
  float step_ = 0;
  double lastTime_ = -1;
};

}  // namespace render
