// The world system that owns and runs every tween of a world: once per frame, in the AfterUpdate hook
// (after Update and the resumed timed sequences), each tween advances by the scaled frame time, or by the
// real frame time when it was set to. Game code reaches it through Tweens (tweens.h).
//
// Tweens update in creation order, so among tweens that drive the same property the newest writes last.
// Finished and killed tweens are removed after the frame's pass; a tween made during the pass (in a
// callback) first updates on the next frame. Kill and Complete by target scan the running tweens.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/tween/tween_record.h"

namespace engine {

class World;

class TweenSystem final : public WorldSystem {
 public:
  /// After the other AfterUpdate systems (navigation moves its agents first; a tween on them writes last).
  static constexpr int kOrder = 100;

  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  int order() const override { return kOrder; }
  void AfterUpdate() override;

  /// Advances every running tween once (AfterUpdate calls it with the world's frame times).
  void Advance(float scaledDelta, float unscaledDelta);

  /// Jumps each running tween and sequence with this target to its end and runs its completion callback.
  /// Endless tweens are left alone. Returns how many were completed.
  int Complete(const void* target);
  /// Stops each running tween and sequence with this target; no callbacks. Returns how many.
  int Kill(const void* target);
  void KillAll();
  /// Running tweens and sequences (their steps not counted).
  int runningCount() const;

  // Building blocks of Tweens, Tween and TweenSequence ---------------------------------------------

  /// A new running record, to be filled in by the caller before the next pass.
  TweenRecord& Create(TweenKind kind, float duration);
  /// The record `id` names while it exists (running or finished in this frame), else null.
  TweenRecord* Find(TweenId id);
  static TweenId IdOf(const TweenRecord& record) { return {record.slot, record.serial}; }

  void Complete(TweenRecord& record);
  void Kill(TweenRecord& record);
  /// Adds a fresh tween as the next step of a sequence that has not started; logs and refuses otherwise.
  bool Append(TweenRecord& sequence, TweenRecord& tween);
  void AppendInterval(TweenRecord& sequence, float seconds);
  void AppendCallback(TweenRecord& sequence, std::function<void()> callback);

 private:
  void Step(TweenRecord& record, float delta);
  void Start(TweenRecord& record);
  bool AdvanceTween(TweenRecord& record);
  bool AdvanceSequence(TweenRecord& record);
  bool PlayForward(TweenRecord& sequence, double until, bool withCallbacks);
  bool Rewind(TweenRecord& sequence);
  void PlayStep(TweenRecord& tween, double stepTime);
  void LayOut(TweenRecord& sequence);
  void CompleteNow(TweenRecord& record);
  /// Marks the record ended; it is removed after the pass.
  void End(TweenRecord& record);
  void Finish(TweenRecord& record, bool withCallback);
  bool Matches(const TweenRecord& record, const void* target) const;
  bool Refuse(const TweenRecord& sequence, const char* why) const;
  void Sweep();
  void Release(uint32_t slot);

  World& world_;
  // A deque keeps records in place while callbacks create more of them.
  std::deque<TweenRecord> records_;
  std::vector<uint32_t> freeSlots_;
  // Root tweens and sequences in creation order (steps are dropped from it at the next sweep).
  std::vector<uint32_t> order_;
  int passDepth_ = 0;
  bool sweepDue_ = false;
};

}  // namespace engine
