// Pointer, touch and key state of one frame. Front ends (the window, the headless player, tests) queue
// raw events at any time; the frame loop applies them at the input stage, so every reader in a frame
// sees the same state.
//
// Screen coordinates are pixels with the origin at the bottom-left corner.
// The primary pointer is the first touch or the left mouse button.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/key.h"
#include "engine/math/math.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};
  PointerPhase phase = PointerPhase::Stationary;
};

/// One raw event as a front end queued it (kept public so that recordings can store and replay it).
struct InputEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp };
  Kind kind = Kind::Down;
  Vec2 position{0};
  int id = 0;
  Key key = Key::Count;
};

class Input {
 public:
  // Feeding (front ends and tests). Events are applied at the next input stage, in order.
  void QueuePointerDown(Vec2 position, int id = 0);
  void QueuePointerMove(Vec2 position, int id = 0);
  void QueuePointerUp(Vec2 position, int id = 0);
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  void SetScreenSize(int width, int height);
  /// Queues an event as it was recorded.
  void Queue(const InputEvent& event) { queue_.push_back(event); }
  /// The events queued for the next input stage, in order.
  const std::vector<InputEvent>& queued() const { return queue_; }
  /// Drops the events queued so far (a replay replaces the live ones with the recorded ones).
  void ClearQueue() { queue_.clear(); }

  // Reading (game code), valid for the whole frame.
  /// The primary pointer went down this frame.
  bool pointerDown() const { return primaryDown_; }
  /// The primary pointer is held this frame (also on the frame it went down).
  bool pointerHeld() const { return primaryHeld_; }
  /// The primary pointer was released this frame.
  bool pointerUp() const { return primaryUp_; }
  /// Last known position of the primary pointer.
  Vec2 pointerPosition() const { return primaryPosition_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// [Limit: 0 <= index < touchCount()]
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }

  bool GetKey(Key key) const { return keys_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keysUp_[Index(key)]; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  /// The frame loop's input stage: applies the queued events.
  void BeginFrame();

 private:
  using EventKind = InputEvent::Kind;
  using Event = InputEvent;

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  Touch* FindTouch(int id);
  void Apply(const Event& event);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysUp_{};
  int primaryId_ = -1;
  bool primaryDown_ = false;
  bool primaryHeld_ = false;
  bool primaryUp_ = false;
  Vec2 primaryPosition_{0};
  int screenWidth_ = 540;
  int screenHeight_ = 960;
};

}  // namespace engine
