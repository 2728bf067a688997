/*
 * Keeps each sequence in a heap record and drives it through a cycle: Resume runs the frame to its
 * next wait, AfterSuspend copies that wait from the promise into the record, and ResumeStage picks
 * it up again once IsDue agrees. Finish frees the frame and wakes a waiting parent, while Cancel
 * ends a sequence without waking one. Calls that run or stop sequences hold an Entry, so nested
 * calls can mark records finished but only the outermost one erases them.
 */
#include "engine/coroutine/coroutine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/type_name.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {
namespace {
// Frame times are sums of float deltas; a wait may end this much early rather than a whole frame late.
constexpr double kWakeTolerance = 1e-6;
}  // namespace

CoroutineScheduler::~CoroutineScheduler() {
  for (auto& record : records_) {
    if (record->handle) record->handle.destroy();
  }
}

// The record is listed and counted before its first Resume, because the sequence may stop its
// owner's sequences or end during that call, and Finish takes the count down again. An empty
// coroutine returns 0, which is never a real id since ids start at 1.
CoroutineId CoroutineScheduler::Start(Component& owner, Coroutine coroutine) {
  Entry entry(*this);
  Coroutine::Handle handle = coroutine.Release();
  if (!handle) return 0;
  auto record = std::make_unique<Record>();
  record->id = ++nextId_;
  record->handle = handle;
  record->owner = &owner;
  record->ownerToken = TokenHandle(owner.lifeToken());
  Record& started = *record;
  records_.push_back(std::move(record));
  ++owner.runningCoroutines_;
  Resume(started);
  return started.finished ? 0 : started.id;
}

void CoroutineScheduler::Stop(CoroutineId id) {
  Entry entry(*this);
  for (auto& record : records_) {
    if (record->id == id && !record->finished) {
      Cancel(*record);
      break;
    }
  }
}

// Goes by index because destroying a frame runs the destructors of its locals, which may call back
// in and grow the list.
void CoroutineScheduler::StopAll(const Component& owner) {
  if (owner.runningCoroutines_ == 0) return;
  Entry entry(*this);
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& record = *records_[i];
    if (record.owner == &owner && !record.finished) Cancel(record);
  }
}

size_t CoroutineScheduler::running() const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                           [](const auto& r) { return !r->finished && !r->cancelled; }));
}

bool CoroutineScheduler::IsDue(const Record& record, Stage stage) const {
  if (record.finished || record.cancelled || record.running) return false;
  bool laterFrame = record.suspendFrame < time_.frameCount();
  switch (record.kind) {
    case WaitKind::NextFrame:
      return stage == Stage::Frame && laterFrame;
    case WaitKind::GameSeconds:
      // A 0.5 s wait begun at time 2.0 has wake 2.5; a frame at 2.4999995 already ends it, as the
      // tolerance lifts it to 2.5000005.
      return stage == Stage::Frame && laterFrame && time_.time() + kWakeTolerance >= record.wake;
    case WaitKind::RealSeconds:
      return stage == Stage::Frame && laterFrame && time_.unscaledTime() + kWakeTolerance >= record.wake;
    case WaitKind::Until:
      // The predicate comes last, so game code runs only in the frame stage and not in the frame
      // the wait began.
      return stage == Stage::Frame && laterFrame && record.predicate && record.predicate();
    case WaitKind::FixedUpdate:
      // No later-frame test: a frame with several physics steps can resume the sequence after each
      // one.
      return stage == Stage::FixedStep;
    case WaitKind::EndOfFrame:
      return stage == Stage::EndOfFrame;
    case WaitKind::Child:
      // Finish of the child resumes the parent, so no stage does.
      return false;
  }
  return false;
}

void CoroutineScheduler::Resume(Record& record) {
  // The owner is gone, so its pointer must not be followed; Finish checks the same token before
  // touching the count.
  if (!record.ownerToken.alive()) {
    Cancel(record);
    return;
  }
  record.running = true;
  record.handle.resume();
  record.running = false;
  if (record.cancelled) {
    // Stopped from inside itself (its object was deactivated, say): free it now that it is suspended.
    Finish(record);
    return;
  }
  // The final suspend keeps an ended frame alive, so its stored error can still be read before
  // Finish destroys it. A failed child also goes through Finish, so its parent continues as after
  // a normal end.
  if (record.handle.done()) {
    if (auto error = record.handle.promise().error) {
      std::string owner = DemangledName(typeid(*record.owner));
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Exception("timed sequence of " + owner + " failed: " + e.what());
      } catch (...) {
        Log::Exception("timed sequence of " + owner + " failed");
      }
    }
    Finish(record);
    return;
  }
  AfterSuspend(record);
}

void CoroutineScheduler::AfterSuspend(Record& record) {
  auto& promise = record.handle.promise();
  record.kind = promise.waitKind;
  record.suspendFrame = time_.frameCount();
  record.predicate = {};
  switch (record.kind) {
    case WaitKind::GameSeconds:
      record.wake = time_.time() + promise.waitSeconds;
      break;
    case WaitKind::RealSeconds:
      record.wake = time_.unscaledTime() + promise.waitSeconds;
      break;
    case WaitKind::Until:
      record.predicate = std::move(promise.waitPredicate);
      break;
    case WaitKind::Child: {
      auto child = std::make_unique<Record>();
      child->id = ++nextId_;
      child->handle = promise.waitChild;
      promise.waitChild = {};
      child->owner = record.owner;
      child->ownerToken = record.ownerToken;
      child->parent = &record;
      record.child = child.get();
      Record& started = *child;
      records_.push_back(std::move(child));
      ++record.owner->runningCoroutines_;
      // The child may end inside this call and resume the parent, which then records a new wait or
      // finishes; nothing after this may rely on the record's earlier state.
      Resume(started);
      break;
    }
    default:
      break;
  }
}

void CoroutineScheduler::Finish(Record& record) {
  if (record.finished) return;
  // Set before the frame is destroyed, so a call back from a local's destructor finds nothing left
  // to do.
  record.finished = true;
  if (record.handle) record.handle.destroy();
  record.handle = {};
  if (record.ownerToken.alive()) --record.owner->runningCoroutines_;
  if (Record* parent = record.parent) {
    parent->child = nullptr;
    record.parent = nullptr;
    // The parent goes on at once, in the stage its child ended in.
    if (!parent->cancelled && !parent->finished) Resume(*parent);
  }
}

void CoroutineScheduler::Cancel(Record& record) {
  if (record.finished || record.cancelled) return;
  record.cancelled = true;
  if (record.child) Cancel(*record.child);
  // Unlinking first keeps Finish from resuming the parent of a cancelled child.
  if (record.parent) {
    record.parent->child = nullptr;
    record.parent = nullptr;
  }
  // A running frame cannot be destroyed under itself; Resume frees it once it has suspended.
  if (!record.running) Finish(record);
}

void CoroutineScheduler::ResumeStage(Stage stage) {
  Entry entry(*this);
  // Records added during the pass (new sequences, children) wait for the next pass.
  size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& record = *records_[i];
    if (IsDue(record, stage)) Resume(record);
  }
}

void CoroutineScheduler::ResumeFrame() {
  ResumeStage(Stage::Frame);
}
void CoroutineScheduler::ResumeFixedStep() {
  ResumeStage(Stage::FixedStep);
}
void CoroutineScheduler::ResumeEndOfFrame() {
  ResumeStage(Stage::EndOfFrame);
}

void CoroutineScheduler::Sweep() {
  std::erase_if(records_, [](const auto& record) { return record->finished; });
}

}  // namespace engine
