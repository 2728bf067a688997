// One tween as the TweenSystem stores it: what it drives, its timing settings, its start and end values,
// and for a sequence its steps. Internal to the tween library; game code holds Tween handles instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/life_token.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/value_access.h"

namespace engine {

class Transform;

/// The property a tween drives. Axis kinds use TweenRecord::axis and the x of from / to.
enum class TweenKind : uint8_t {
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  Rotation,       // shape: angle a between start and end (radians), 1 / sin(a) (0: blend), cos(a), sin(a)
  LocalRotation,  // the same, local
  Euler,          // world rotation through Euler angles; shape: requested angles, w = RotateMode
  LocalEuler,     // the same, local
  LocalScale,
  LocalScaleAxis,
  PunchLocalScale,  // to: punch vector; shape: x = swings, y = elasticity
  LocalJump,        // shape: x = jump power, y = number of jumps
  Value,            // through a ValueAccess
  Sequence,
};

struct SequenceStep {
  enum class Kind : uint8_t { Tween, Interval, Callback };
  Kind kind = Kind::Interval;
  uint32_t slot = 0;  // Tween: the record of the nested tween
  float interval = 0;
  std::function<void()> callback;
  // Times within one cycle of the sequence, laid out when the sequence starts.
  double start = 0;
  double end = 0;
};

struct SequenceData {
  std::vector<SequenceStep> steps;
  size_t cursor = 0;  // first step not yet played to its end in this cycle
  int cycle = 0;
  double cycleLength = 0;
};

struct TweenRecord {
  enum class State : uint8_t { Free, Playing, Finished };

  uint32_t slot = 0;
  uint32_t serial = 1;
  State state = State::Free;
  TweenKind kind = TweenKind::Value;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  uint8_t axis = 0;
  bool started = false;   // start values captured (after the delay, at the first update)
  bool nested = false;    // a step of a sequence, played by it
  bool unscaled = false;  // runs on real frame time
  bool snapping = false;  // written values rounded to whole numbers
  bool busy = false;      // a sequence that is running its steps' callbacks
  bool completeRequested = false;
  int loops = 1;  // -1: endless
  float duration = 0;
  float delay = 0;
  double waited = 0;    // time spent in the delay
  double playTime = 0;  // time played since the start (a sequence: within its current cycle)

  Transform* transform = nullptr;
  TokenHandle subject;           // liveness of the object the tween writes to (empty for value tweens)
  const void* target = nullptr;  // what Kill and Complete look for
  TokenHandle targetGuard;       // liveness of a target given with SetTarget
  Vec4 from{0};
  Vec4 to{0};
  Vec4 shape{0};
  std::function<void()> onComplete;
  std::unique_ptr<ValueAccess> access;
  std::unique_ptr<SequenceData> sequence;

  bool alive() const {
    return (subject.empty() || subject.alive()) && (targetGuard.empty() || targetGuard.alive());
  }
  bool endless() const { return loops < 0; }
};

namespace tween_record {

/// Records the start values from the property (Euler tweens also settle their end angles).
void CaptureStart(TweenRecord& record);
/// Writes the property at eased progress `eased` (0: start values, 1: end values, exactly).
/// [Limit: the record is alive and not a sequence]
void WriteProgress(TweenRecord& record, float eased);

}  // namespace tween_record
}  // namespace engine
