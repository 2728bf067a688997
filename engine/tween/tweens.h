// Tweens: value tweening for the game. Each shortcut starts a tween of a transform property (or of any
// value through a getter and a setter) and returns its handle for fluent settings.
//
//   Tweens::LocalMove(ikTarget, Vec3(0), 0.3f).SetEase(Ease::Linear);
//   Tweens::PunchScale(head, Vec3(0.2f), 0.3f, 10, 1).OnComplete([this] { Tweens::Scale(head, s, 0.1f); });
//   Tweens::Sequence().Append(Tweens::LocalMoveY(skin, limits.x, 0.7f)).Append(...).SetLoops(-1);
//   Tweens::Complete(headTransform);  // each of its tweens jumps to its end and runs its OnComplete
//   Tweens::Kill(target);             // stops them, no callbacks
//
// How they run (TweenSystem, once per frame after Update): the default ease is OutQuad, time is scaled game
// time unless SetUpdate(true); start values are read at the tween's first update (after any delay), not
// when it is made, so re-parenting right after making it is seen; the end value is written exactly when
// the duration has passed. Several tweens may drive one property: all run, in creation order, so the newest
// writes last. A tween whose target (the transform's object, or SetTarget's object) has been destroyed
// ends quietly, without callbacks. Callbacks may make, kill and complete tweens.
//
// Generic tweens build other shortcuts; the UI layer writes its fill and colour tweens like this, with the
// element as target so the tween stops when the element goes:
//   Tween FillTo(Image& image, float end, float duration) {
//     return Tweens::To([&image] { return image.fillAmount(); },
//                       [&image](float fill) { image.SetFillAmount(fill); }, end, duration)
//         .SetTarget(image);
//   }
//
// Limits: all tweens run on the main thread of the current world (World::Current()). Kill and Complete by
// target look for the exact object given (transform tweens target their Transform, not its GameObject) and
// scan every running tween. A sequence's steps are its own: Kill or Complete by the target of any step acts
// on the whole sequence. Sequences loop by restarting only, and have no ease of their own.
#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Transform;
class TweenSystem;

class Tweens {
 public:
  Tweens() = delete;

  // Position --------------------------------------------------------------------------------------------
  /// World position. With `snapping` the values written are rounded to whole numbers.
  static Tween Move(Transform& transform, Vec3 end, float duration, bool snapping = false);
  /// One axis of the world position; the other axes are left to whoever else moves the transform.
  static Tween MoveX(Transform& transform, float end, float duration, bool snapping = false);
  static Tween MoveY(Transform& transform, float end, float duration, bool snapping = false);
  static Tween MoveZ(Transform& transform, float end, float duration, bool snapping = false);
  static Tween LocalMove(Transform& transform, Vec3 end, float duration, bool snapping = false);
  static Tween LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
  static Tween LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
  static Tween LocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);
  /// Local position moving linearly (with the ease) to `end` while its local height follows `numJumps`
  /// arcs, each rising `jumpPower` above the straight path and back. [Limit: numJumps >= 1]
  static Tween LocalJump(Transform& transform, Vec3 end, float jumpPower, int numJumps, float duration,
                         bool snapping = false);

  // Rotation --------------------------------------------------------------------------------------------
  /// World rotation, the short way round.
  static Tween Rotate(Transform& transform, Quat end, float duration);
  /// World rotation to Euler angles in degrees; each angle the shortest way unless `mode` says otherwise.
  static Tween Rotate(Transform& transform, Vec3 endEuler, float duration,
                      RotateMode mode = RotateMode::Fastest);
  static Tween LocalRotate(Transform& transform, Quat end, float duration);
  static Tween LocalRotate(Transform& transform, Vec3 endEuler, float duration,
                           RotateMode mode = RotateMode::Fastest);

  // Scale (local) ---------------------------------------------------------------------------------------
  static Tween Scale(Transform& transform, Vec3 end, float duration);
  /// Uniform: every axis to `end`.
  static Tween Scale(Transform& transform, float end, float duration);
  static Tween ScaleX(Transform& transform, float end, float duration);
  static Tween ScaleY(Transform& transform, float end, float duration);
  static Tween ScaleZ(Transform& transform, float end, float duration);
  /// Swings the local scale around its start value by up to `punch` and settles back on it by the end.
  /// `vibrato`: swings per second (at least two in all: out and home); `elasticity` in [0, 1]: how far
  /// each swing back goes past the start, as a share of the swing out.
  static Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  // Any value -------------------------------------------------------------------------------------------
  /// A value read by `getter` at the start and written through `setter` every update. Give it a target
  /// (SetTarget) when the getter or setter reach into an object that may be destroyed.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);

  /// An empty sequence; add its steps before its first update.
  static TweenSequence Sequence();

  // By target -------------------------------------------------------------------------------------------
  /// Every running tween of `target` jumps to its end value and runs its completion callback (endless
  /// ones are left alone). Returns how many were completed.
  template <class Target>
  static int Complete(const Target& target) {
    return CompleteTarget(&target);
  }
  /// Every running tween of `target` stops where it is; no callbacks. Returns how many were killed.
  template <class Target>
  static int Kill(const Target& target) {
    return KillTarget(&target);
  }

  /// The current world's tween system.
  static TweenSystem& System();

 private:
  static int CompleteTarget(const void* target);
  static int KillTarget(const void* target);
};

}  // namespace engine
