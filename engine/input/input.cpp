/*
 * Turns queued raw events into one frame's pointer, touch and key state. Queueing only appends;
 * BeginFrame resets the one-frame flags and then passes each event to Apply in arrival order.
 * Touches are told apart by id, and one id at a time is the primary pointer, with -1 for none.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::QueuePointerDown(Vec2 position, int id) {
  // Key::Count only fills the unused field; as an index it would be one past the end of the key
  // arrays.
  queue_.push_back({EventKind::Down, position, id, Key::Count});
}
void Input::QueuePointerMove(Vec2 position, int id) {
  queue_.push_back({EventKind::Move, position, id, Key::Count});
}
void Input::QueuePointerUp(Vec2 position, int id) {
  queue_.push_back({EventKind::Up, position, id, Key::Count});
}
void Input::QueueKeyDown(Key key) {
  queue_.push_back({EventKind::KeyDown, Vec2(0), 0, key});
}
void Input::QueueKeyUp(Key key) {
  queue_.push_back({EventKind::KeyUp, Vec2(0), 0, key});
}

void Input::SetScreenSize(int width, int height) {
  // A zero or negative dimension keeps its previous value, and each one is checked on its own.
  if (width > 0) screenWidth_ = width;
  if (height > 0) screenHeight_ = height;
}

Touch* Input::FindTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the others start the frame stationary.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == PointerPhase::Ended; });
  for (Touch& touch : touches_) {
    touch.phase = PointerPhase::Stationary;
    touch.deltaPosition = Vec2(0);
  }
  keysDown_.fill(false);
  keysUp_.fill(false);
  primaryDown_ = false;
  primaryUp_ = false;

  std::vector<Event> events;
  // Swapping empties the queue before anything is applied, so no event is handled twice.
  events.swap(queue_);
  for (const Event& event : events)
    Apply(event);
  // Taken after all events, so a Down and Up in the same frame set both flags but leave held
  // false.
  primaryHeld_ = primaryId_ >= 0;
}

void Input::Apply(const Event& event) {
  switch (event.kind) {
    case EventKind::Down: {
      Touch* touch = FindTouch(event.id);
      // A repeated Down for a live id restarts that touch instead of adding a second entry.
      if (!touch) {
        touches_.push_back(Touch{event.id, event.position, Vec2(0), PointerPhase::Began});
        touch = &touches_.back();
      }
      touch->phase = PointerPhase::Began;
      touch->position = event.position;
      if (primaryId_ < 0) {
        primaryId_ = event.id;
        primaryDown_ = true;
        primaryPosition_ = event.position;
      }
      break;
    }
    case EventKind::Move: {
      if (Touch* touch = FindTouch(event.id)) {
        // Moves within a frame add up: x going 10, 13, 18 gives a delta of 8.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A touch that began this frame stays Began even if it also moves.
        if (touch->phase == PointerPhase::Stationary) touch->phase = PointerPhase::Moved;
      }
      // A hovering mouse moves the pointer position even with no button held.
      if (primaryId_ == event.id || primaryId_ < 0) primaryPosition_ = event.position;
      break;
    }
    case EventKind::Up: {
      if (Touch* touch = FindTouch(event.id)) {
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = PointerPhase::Ended;
      }
      if (primaryId_ == event.id) {
        // Other held touches do not take over; the next Down event becomes primary.
        primaryId_ = -1;
        primaryUp_ = true;
        primaryPosition_ = event.position;
      }
      break;
    }
    case EventKind::KeyDown:
      // A repeated KeyDown for a key already held does not set the flag again.
      if (!keys_[Index(event.key)]) keysDown_[Index(event.key)] = true;
      keys_[Index(event.key)] = true;
      break;
    case EventKind::KeyUp:
      if (keys_[Index(event.key)]) keysUp_[Index(event.key)] = true;
      keys_[Index(event.key)] = false;
      break;
  }
}

}  // namespace engine
