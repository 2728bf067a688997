/*
 * Keeps tweens as records in reusable slots and moves them forward once per pass, in creation
 * order. A record waits out its delay, captures its start values, then has eased progress written
 * until its play length is reached; a sequence instead drives its nested steps through a cursor.
 * Ending a record only marks it Finished. Slots are freed by the sweep after the outermost pass,
 * so references and list positions hold while callbacks create, complete or kill tweens.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Frame deltas are floats summed in doubles; a tween whose time is this close to its end has reached it.
constexpr double kTimeTolerance = 1e-5;
// An endless sequence laps at most this often per frame (a very short cycle cannot stall the frame).
constexpr int kMaxLapsPerFrame = 256;

// Exceptions stop here: one that escaped would skip the resets of passDepth_ and busy in the
// callers, and with passDepth_ stuck above 0 no sweep would run again.
void RunCallback(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(std::string("tween: ") + what + " callback failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string("tween: ") + what + " callback failed with an unknown exception");
  }
}

// An endless step counts as one cycle, so that the steps after it get a finite start time.
int LoopsInSequence(const TweenRecord& tween) {
  return tween.endless() ? 1 : tween.loops;
}

double PlayLength(const TweenRecord& tween, int loops) {
  return static_cast<double>(tween.duration) * loops;
}

// Progress of a tween `time` seconds after its start, within `loops` cycles.
float ProgressAt(const TweenRecord& tween, double time) {
  // There is no cycle to divide by; an endless tween of zero duration comes here and stays at its
  // end.
  if (tween.duration <= 0) return 1;
  auto duration = static_cast<double>(tween.duration);
  double cycle = std::floor(time / duration);
  auto t = static_cast<float>((time - cycle * duration) / duration);
  // Odd cycles of a yoyo run backward: with duration 2 and time 2.5, cycle is 1 and t is 0.25, so
  // the progress is 0.75.
  bool backward = tween.loopType == LoopType::Yoyo && (static_cast<int64_t>(cycle) & 1) == 1;
  return backward ? 1.0f - t : t;
}

// Progress at the end of the last of `loops` cycles: a yoyo with an even count ends where it began.
float FinalProgress(const TweenRecord& tween, int loops) {
  return tween.loopType == LoopType::Yoyo && loops % 2 == 0 ? 0.0f : 1.0f;
}

void WriteAt(TweenRecord& tween, double time) {
  tween_record::WriteProgress(tween, EaseValue(tween.ease, ProgressAt(tween, time)));
}

// The end needs its own write because ProgressAt wraps there: at time 2 of a single 2-second cycle
// it would see cycle 1 with t = 0, the start value.
void WriteFinal(TweenRecord& tween, int loops) {
  tween_record::WriteProgress(tween, EaseValue(tween.ease, FinalProgress(tween, loops)));
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::AfterUpdate() {
  Advance(world_.time().deltaTime(), world_.time().unscaledDeltaTime());
}

// Frame pass ---------------------------------------------------------------------------------------------

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
  // A callback may call Advance again; the depth count leaves the sweep to the outermost pass,
  // whose loop still relies on order_.
  ++passDepth_;
  // Tweens made by callbacks during the pass join the list but wait for the next frame.
  size_t count = order_.size();
  // Goes by index because a callback that creates a tween pushes to order_, which can reallocate
  // and would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = records_[order_[i]];
    if (record.state != TweenRecord::State::Playing || record.nested) continue;
    Step(record, record.unscaled ? unscaledDelta : scaledDelta);
  }
  --passDepth_;
  if (passDepth_ == 0 && sweepDue_) Sweep();
}

void TweenSystem::Step(TweenRecord& record, float delta) {
  if (!record.alive()) {
    End(record);  // its target is gone: end without a word
    return;
  }
  double time = std::max(0.0f, delta);
  if (!record.started) {
    record.waited += time;
    if (record.waited + kTimeTolerance < record.delay) return;
    // Time beyond the delay is carried into play: with a delay of 0.5 and 0.52 waited, the tween
    // starts 0.02 in.
    time = std::max(0.0, record.waited - record.delay);
    Start(record);
  }
  record.playTime += time;
  bool done = record.sequence ? AdvanceSequence(record) : AdvanceTween(record);
  // A step callback may have killed the sequence, or a dead step target may have ended it; neither
  // may reach Finish and its OnComplete.
  if (record.state != TweenRecord::State::Playing) return;
  if (record.completeRequested) {
    CompleteNow(record);
  } else if (done) {
    Finish(record, true);
  }
}

// Runs once per record, after the delay. From here on Refuse rejects new steps, so the times laid
// out for a sequence stay valid.
void TweenSystem::Start(TweenRecord& record) {
  record.started = true;
  if (record.sequence) {
    LayOut(record);
  } else {
    tween_record::CaptureStart(record);
  }
}

bool TweenSystem::AdvanceTween(TweenRecord& record) {
  if (!record.endless() && record.playTime + kTimeTolerance >= PlayLength(record, record.loops)) {
    WriteFinal(record, record.loops);
    return true;
  }
  WriteAt(record, record.playTime);
  return false;
}

// Sequences ----------------------------------------------------------------------------------------------

void TweenSystem::LayOut(TweenRecord& sequence) {
  SequenceData& data = *sequence.sequence;
  double at = 0;
  for (SequenceStep& step : data.steps) {
    step.start = at;
    if (step.kind == SequenceStep::Kind::Tween) {
      const TweenRecord& tween = records_[step.slot];
      if (tween.endless()) Log::Warning("tween: an endless tween in a sequence plays once");
      // A step spans its own delay plus all its cycles: delay 0.5, duration 1 and 2 loops take 2.5
      // seconds.
      at += static_cast<double>(tween.delay) + PlayLength(tween, LoopsInSequence(tween));
    } else if (step.kind == SequenceStep::Kind::Interval) {
      at += static_cast<double>(step.interval);
    }
    step.end = at;
  }
  data.cycleLength = at;
}

// Plays as many cycles as the frame time covers, passing each step and callback on the way. With a
// 1-second cycle and playTime 2.3, two full laps are played and rewound, then the third runs to
// 0.3. Returns true only when the last cycle was played out; an interrupted sequence returns false
// and Step looks at its state.
bool TweenSystem::AdvanceSequence(TweenRecord& sequence) {
  SequenceData& data = *sequence.sequence;
  // While this is set, Complete from a step callback only leaves a request, so PlayForward is not
  // re-entered with the cursor in mid-step.
  sequence.busy = true;
  bool done = false;
  for (int lap = 0;; ++lap) {
    if (sequence.playTime + kTimeTolerance < data.cycleLength) {
      PlayForward(sequence, sequence.playTime, true);
      break;
    }
    if (!PlayForward(sequence, data.cycleLength, true)) break;
    if (!sequence.endless() && data.cycle + 1 >= sequence.loops) {
      done = true;
      break;
    }
    ++data.cycle;
    sequence.playTime = std::max(0.0, sequence.playTime - data.cycleLength);
    if (!Rewind(sequence)) break;
    // An empty endless cycle, or a frame that would lap a short one too often, waits for the next frame.
    if (data.cycleLength <= kTimeTolerance || lap + 1 >= kMaxLapsPerFrame) {
      if (sequence.endless()) {
        // Drops the leftover time, which would otherwise pile up from frame to frame. Sequences
        // with a fixed loop count are not cut short, as their loops run out.
        sequence.playTime = 0;
        break;
      }
    }
  }
  sequence.busy = false;
  return done;
}

// Moves the cursor over the steps up to `until`, in seconds from the start of the cycle. Returns
// true when it got there or ran out of steps, and false when the sequence ended or was asked to
// complete on the way; callers must then leave the cycle alone.
bool TweenSystem::PlayForward(TweenRecord& sequence, double until, bool withCallbacks) {
  SequenceData& data = *sequence.sequence;
  auto interrupted = [&] {
    return sequence.state != TweenRecord::State::Playing || sequence.completeRequested;
  };
  while (data.cursor < data.steps.size()) {
    // The steps are fixed once the sequence plays, so this reference stays valid through callbacks.
    const SequenceStep& step = data.steps[data.cursor];
    if (step.start > until + kTimeTolerance) return true;
    bool reachedEnd = until + kTimeTolerance >= step.end;
    switch (step.kind) {
      case SequenceStep::Kind::Callback:
        // Moved on before the call, so that if the callback asks for completion, CompleteNow
        // resumes after this step.
        ++data.cursor;
        if (withCallbacks) RunCallback(step.callback, "sequence");
        break;
      case SequenceStep::Kind::Interval:
        if (!reachedEnd) return true;
        ++data.cursor;
        break;
      case SequenceStep::Kind::Tween: {
        TweenRecord& tween = records_[step.slot];
        if (!tween.alive()) {
          End(sequence);  // a step's target is gone: the sequence ends quietly
          return false;
        }
        // Time is cut at the step's end and the rest falls to the next step: with steps 0..1 and
        // 1..2 and `until` 1.25, the first gets 1 and the second 0.25.
        PlayStep(tween, (reachedEnd ? step.end : until) - step.start);
        if (!reachedEnd) return true;
        ++data.cursor;
        // Called in place rather than moved out as in Finish, because a looping sequence needs it
        // again in the next cycle.
        if (withCallbacks) RunCallback(tween.onComplete, "OnComplete");
        break;
      }
    }
    if (interrupted()) return false;
  }
  return true;
}

void TweenSystem::PlayStep(TweenRecord& tween, double stepTime) {
  double time = stepTime - static_cast<double>(tween.delay);
  // Still in its delay and never played: nothing is written, so the property keeps what earlier
  // steps gave it. In later cycles the tween is already started, and negative time is clamped to 0
  // below.
  if (time < 0 && !tween.started) return;
  if (!tween.started) {
    // Stays set across rewinds, so start values are captured once and each cycle replays the same
    // path.
    tween.started = true;
    tween_record::CaptureStart(tween);
  }
  int loops = LoopsInSequence(tween);
  if (time + kTimeTolerance >= PlayLength(tween, loops)) {
    WriteFinal(tween, loops);
  } else {
    WriteAt(tween, std::max(0.0, time));
  }
}

bool TweenSystem::Rewind(TweenRecord& sequence) {
  SequenceData& data = *sequence.sequence;
  // Last step first, so the earliest step's start values are what remains.
  for (auto it = data.steps.rbegin(); it != data.steps.rend(); ++it) {
    if (it->kind != SequenceStep::Kind::Tween) continue;
    TweenRecord& tween = records_[it->slot];
    // A step that was not reached has no captured start values to go back to.
    if (!tween.started) continue;
    if (!tween.alive()) {
      End(sequence);
      return false;
    }
    // For two moves 0 to 5 and 5 to 9, this writes 5 and then 0, leaving the property at 0.
    tween_record::WriteProgress(tween, 0);
  }
  data.cursor = 0;
  return true;
}

// Completing and killing ---------------------------------------------------------------------------------

void TweenSystem::CompleteNow(TweenRecord& record) {
  // Must be cleared first: PlayForward treats a pending request as an interruption and would stop
  // after one step.
  record.completeRequested = false;
  if (!record.alive()) {
    End(record);
    return;
  }
  // Completing a tween before its first update still needs its start values, and a sequence its
  // cycleLength, which LayOut works out.
  if (!record.started) Start(record);
  if (record.sequence) {
    // The remaining steps jump to their ends without their own callbacks; the sequence's runs below.
    if (!PlayForward(record, record.sequence->cycleLength, false)) return;
  } else {
    // A yoyo with an even loop count jumps to its start value, not to the far end.
    WriteFinal(record, record.loops);
  }
  Finish(record, true);
}

void TweenSystem::End(TweenRecord& record) {
  record.state = TweenRecord::State::Finished;
  sweepDue_ = true;
}

void TweenSystem::Finish(TweenRecord& record, bool withCallback) {
  // Ended before the callback runs, so Complete or Kill on the same record from inside it finds it
  // no longer Playing and does nothing.
  End(record);
  if (!withCallback || !record.onComplete) return;
  // Moved out: the callback may make, complete or kill tweens, this one's handle included.
  std::function<void()> callback = std::move(record.onComplete);
  RunCallback(callback, "OnComplete");
}

void TweenSystem::Complete(TweenRecord& record) {
  // An endless tween has no end to jump to, and a nested one moves only through its sequence.
  if (record.state != TweenRecord::State::Playing || record.nested || record.endless()) return;
  if (record.busy) {
    record.completeRequested = true;  // its own step callback asked: done once the callback returns
    return;
  }
  CompleteNow(record);
}

void TweenSystem::Kill(TweenRecord& record) {
  if (record.state == TweenRecord::State::Playing && !record.nested) End(record);
}

// A sequence matches through any of its tween steps, so killing or completing by one step's target
// acts on the whole sequence.
bool TweenSystem::Matches(const TweenRecord& record, const void* target) const {
  if (record.target == target) return true;
  if (!record.sequence) return false;
  for (const SequenceStep& step : record.sequence->steps) {
    if (step.kind == SequenceStep::Kind::Tween && records_[step.slot].target == target) return true;
  }
  return false;
}

int TweenSystem::Complete(const void* target) {
  if (!target) return 0;
  int completed = 0;
  // Tweens that the completion callbacks make are not part of this call.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = records_[order_[i]];
    if (record.state != TweenRecord::State::Playing || record.nested || !Matches(record, target)) continue;
    // A tween whose target is gone is ended without its callback and not counted.
    if (!record.alive()) {
      End(record);
      continue;
    }
    if (record.endless()) continue;
    // A busy sequence only records the request here, yet it is counted.
    Complete(record);
    ++completed;
  }
  return completed;
}

int TweenSystem::Kill(const void* target) {
  if (!target) return 0;
  int killed = 0;
  // End runs no callbacks and leaves order_ alone, so iterating directly is fine here, unlike in
  // Complete.
  for (uint32_t slot : order_) {
    TweenRecord& record = records_[slot];
    if (record.state != TweenRecord::State::Playing || record.nested || !Matches(record, target)) continue;
    End(record);
    ++killed;
  }
  return killed;
}

void TweenSystem::KillAll() {
  for (uint32_t slot : order_)
    Kill(records_[slot]);
}

int TweenSystem::runningCount() const {
  int running = 0;
  for (uint32_t slot : order_) {
    const TweenRecord& record = records_[slot];
    if (record.state == TweenRecord::State::Playing && !record.nested) ++running;
  }
  return running;
}

// Records ------------------------------------------------------------------------------------------------

TweenRecord& TweenSystem::Create(TweenKind kind, float duration) {
  // Freed slots were reset and given a new serial by Release, so old ids do not match the new
  // tween.
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    records_.back().slot = slot;
  }
  TweenRecord& record = records_[slot];
  record.state = TweenRecord::State::Playing;
  record.kind = kind;
  // Written as a negation so that NaN is caught along with negative values.
  if (!(duration >= 0)) {
    Log::Warning("tween: duration " + std::to_string(duration) + " is not valid; the tween ends at once");
    duration = 0;
  }
  record.duration = duration;
  order_.push_back(slot);
  return record;
}

TweenRecord* TweenSystem::Find(TweenId id) {
  if (id.serial == 0 || id.slot >= records_.size()) return nullptr;
  TweenRecord& record = records_[id.slot];
  if (record.serial != id.serial || record.state == TweenRecord::State::Free) return nullptr;
  return &record;
}

// Returns true when the change must be rejected. Even a sequence still in its delay counts as
// started once time has passed. Growing the step list during play could move the step whose
// callback is running.
bool TweenSystem::Refuse(const TweenRecord& sequence, const char* why) const {
  if (!sequence.sequence) {
    Log::Warning(std::string("tween: ") + why + ": not a sequence");
    return true;
  }
  if (sequence.state != TweenRecord::State::Playing || sequence.started || sequence.waited > 0) {
    Log::Warning(std::string("tween: ") + why + ": the sequence has already started or ended");
    return true;
  }
  return false;
}

bool TweenSystem::Append(TweenRecord& sequence, TweenRecord& tween) {
  if (Refuse(sequence, "cannot append")) return false;
  bool fresh = tween.state == TweenRecord::State::Playing && !tween.started && tween.waited == 0 &&
               !tween.nested && !tween.sequence;
  if (!fresh) {
    Log::Warning("tween: cannot append a tween that has started, ended, is a sequence or is in one");
    return false;
  }
  // Takes the tween out of the frame pass at once; its list entry goes at the next sweep. Its slot
  // is freed when Release handles the sequence.
  tween.nested = true;
  sweepDue_ = true;  // the step leaves the list of root tweens
  SequenceStep step;
  step.kind = SequenceStep::Kind::Tween;
  step.slot = tween.slot;
  sequence.sequence->steps.push_back(std::move(step));
  return true;
}

void TweenSystem::AppendInterval(TweenRecord& sequence, float seconds) {
  if (Refuse(sequence, "cannot append an interval")) return;
  SequenceStep step;
  step.kind = SequenceStep::Kind::Interval;
  // Negative and NaN waits become 0, which keeps step times from running backward.
  step.interval = seconds >= 0 ? seconds : 0;
  sequence.sequence->steps.push_back(std::move(step));
}

void TweenSystem::AppendCallback(TweenRecord& sequence, std::function<void()> callback) {
  if (Refuse(sequence, "cannot append a callback")) return;
  SequenceStep step;
  step.kind = SequenceStep::Kind::Callback;
  step.callback = std::move(callback);
  sequence.sequence->steps.push_back(std::move(step));
}

void TweenSystem::Sweep() {
  sweepDue_ = false;
  // Compacts the list in place, keeping creation order. Entries already Free, released along with
  // their sequence, match neither branch and drop out.
  size_t kept = 0;
  for (uint32_t slot : order_) {
    TweenRecord& record = records_[slot];
    if (record.state == TweenRecord::State::Finished) {
      Release(slot);
    } else if (record.state == TweenRecord::State::Playing && !record.nested) {
      order_[kept++] = slot;
    }
    // Steps of sequences leave the list; their sequence owns them now.
  }
  order_.resize(kept);
}

void TweenSystem::Release(uint32_t slot) {
  TweenRecord& record = records_[slot];
  if (record.state == TweenRecord::State::Free) return;
  // Steps go first, because the reset below destroys the list that names them.
  if (record.sequence) {
    for (const SequenceStep& step : record.sequence->steps) {
      if (step.kind == SequenceStep::Kind::Tween) Release(step.slot);
    }
  }
  uint32_t serial = record.serial + 1;
  record = TweenRecord{};
  record.slot = slot;
  // Serial 0 means no tween, so a counter that wraps skips to 1.
  record.serial = serial == 0 ? 1 : serial;
  freeSlots_.push_back(slot);
}

}  // namespace engine
