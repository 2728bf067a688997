// Runs the timed sequences of a world: resumes each at the stage of the frame its wait belongs to.
// Owned by the world; components reach it through StartCoroutine / StopCoroutine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/coroutine/coroutine.h"

namespace engine {

class Time;

class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(const Time& time) : time_(time) {}
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  /// Runs the sequence at once up to its first wait; returns its id (0 if it ended right away).
  CoroutineId Start(Component& owner, Coroutine coroutine);
  void Stop(CoroutineId id);
  void StopAll(const Component& owner);

  /// Frame stage after Update: next-frame, timed and predicate waits.
  void ResumeFrame();
  /// After each physics step.
  void ResumeFixedStep();
  /// After drawing.
  void ResumeEndOfFrame();

  size_t running() const;

 private:
  struct Record {
    CoroutineId id = 0;
    Coroutine::Handle handle;
    Component* owner = nullptr;
    TokenHandle ownerToken;
    WaitKind kind = WaitKind::NextFrame;
    double wake = 0;
    std::function<bool()> predicate;
    int64_t suspendFrame = 0;
    Record* parent = nullptr;  // waiting for this child to end
    Record* child = nullptr;   // this record waits for it
    bool running = false;
    bool cancelled = false;
    bool finished = false;
  };

  enum class Stage { Frame, FixedStep, EndOfFrame };

  // Finished records are freed only when no scheduler call is on the stack, so references held by
  // outer calls stay valid however the sequences nest and stop each other.
  class Entry {
   public:
    explicit Entry(CoroutineScheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.depth_; }
    ~Entry() {
      if (--scheduler_.depth_ == 0) scheduler_.Sweep();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    CoroutineScheduler& scheduler_;
  };

  bool IsDue(const Record& record, Stage stage) const;
  void Resume(Record& record);
  void AfterSuspend(Record& record);
  void Finish(Record& record);
  void Cancel(Record& record);
  void ResumeStage(Stage stage);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Record>> records_;
  CoroutineId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
