/*
 * Turns the frame's touches into presses and calls on controls, and keeps the lists of canvases
 * and joysticks and the one focused field. PreUpdate drives it: canvases are laid out, HandleTouch
 * begins, moves or ends a Press per pointer id, vanished pointers are closed, and joysticks run
 * after that so they can ask which graphic a press landed on. Pointer calls go through Dispatch,
 * which catches exceptions and marks the hit-test list stale; Raycaster() collects it again when
 * next needed. Ended presses stay in presses_, skipped by FindPress, until PreUpdate erases them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  // Refs that have gone null are pruned on the way, so dead entries do not pile up. Registering
  // the same item again leaves it at its first position.
  std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&item](const Ref<T>& ref) { return !ref || ref.get() == &item; });
}

// Copies the non-null pointers in list order, so a caller's loop is not disturbed when the item it
// calls registers or unregisters something.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> live;
  live.reserve(list.size());
  for (const Ref<T>& ref : list) {
    if (T* item = ref.get()) live.push_back(item);
  }
  return live;
}

}  // namespace

void EventSystem::Register(Canvas& canvas) {
  AddOnce(canvases_, canvas);
}
void EventSystem::Unregister(Canvas& canvas) {
  RemoveFrom(canvases_, canvas);
}
void EventSystem::Register(Joystick& joystick) {
  AddOnce(joysticks_, joystick);
}
void EventSystem::Unregister(Joystick& joystick) {
  RemoveFrom(joysticks_, joystick);
}

std::vector<Canvas*> EventSystem::canvases() const {
  return Live(canvases_);
}

void EventSystem::Focus(InputField& field) {
  InputField* previous = focused_.get();
  // The old field calls back into ReleaseFocus and then raises onEndEdit; the new field is stored
  // after that.
  if (previous && previous != &field) previous->DeactivateInputField();
  focused_ = &field;
}

void EventSystem::ReleaseFocus(InputField& field) {
  // A field that no longer holds the focus cannot clear it for the one that does.
  if (focused_.get() == &field) focused_.Reset();
}

InputField* EventSystem::focusedInputField() const {
  return focused_.get();
}

void EventSystem::PreUpdate() {
  // Layout comes before the touches so that they are hit-tested against this frame's rectangles.
  RefreshCanvases();
  raycasterStale_ = true;
  const Input& input = world_.input();
  for (int i = 0; i < input.touchCount(); ++i)
    HandleTouch(input.GetTouch(i));
  DropVanishedPresses();
  if (InputField* field = focused_.get(); field && input.GetKeyDown(Key::Enter))
    field->DeactivateInputField();
  RunJoysticks();
  // Erased at the very end, because the steps above loop over presses_ and hold references into
  // it.
  std::erase_if(presses_, [](const Press& press) { return press.ended; });
}

void EventSystem::SceneUnloaded(const Scene& /*scene*/) {
  presses_.clear();
  focused_.Reset();
  std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref; });
  std::erase_if(joysticks_, [](const Ref<Joystick>& ref) { return !ref; });
  raycasterStale_ = true;
}

void EventSystem::RefreshCanvases() {
  for (Canvas* canvas : canvases())
    canvas->Refresh();
}

const UiRaycaster& EventSystem::Raycaster() {
  if (raycasterStale_) {
    raycaster_.Collect(canvases(), registry_);
    raycasterStale_ = false;
  }
  return raycaster_;
}

UiRaycaster::Hit EventSystem::Raycast(Vec2 screenPoint) {
  return Raycaster().Raycast(screenPoint);
}

const std::vector<UiDrawItem>& EventSystem::BuildDrawList() {
  // Forces a new collection, since changes made to graphics during Update do not set the flag.
  raycasterStale_ = true;
  return Raycaster().items();
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
  for (Press& press : presses_) {
    if (press.pointerId == pointerId && !press.ended) return &press;
  }
  return nullptr;
}

const EventSystem::Press* EventSystem::FindPress(int pointerId) const {
  // The shared lookup modifies nothing, and its result goes back out as const.
  return const_cast<EventSystem*>(this)->FindPress(pointerId);
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
  const Press* press = FindPress(pointerId);
  return press && press->overUi;
}

const Graphic* EventSystem::PressedGraphic(int pointerId) const {
  const Press* press = FindPress(pointerId);
  return press ? press->graphic.get() : nullptr;
}

Selectable* EventSystem::PressedTarget(int pointerId) const {
  const Press* press = FindPress(pointerId);
  return press ? press->target.get() : nullptr;
}

void EventSystem::HandleTouch(const Touch& touch) {
  Press* press = FindPress(touch.id);
  switch (touch.phase) {
    case PointerPhase::Began:
      // The pointer id begins again while its press is still open: the old press is ended first,
      // so its control gets a pointer up before the new pointer down.
      if (press) EndPress(*press, touch);
      BeginPress(touch);
      break;
    case PointerPhase::Moved:
      if (press) MovePress(*press, touch);
      break;
    case PointerPhase::Stationary:
      break;
    case PointerPhase::Ended:
      // Down and up within one frame: the press is seen only as ended.
      if (!press) {
        BeginPress(touch);
        press = FindPress(touch.id);
      }
      EndPress(*press, touch);
      break;
  }
}

void EventSystem::BeginPress(const Touch& touch) {
  UiRaycaster::Hit hit = Raycaster().Raycast(touch.position);
  // Recorded before any control is called, so code run from OnPointerDown can already find this
  // press. A press that hits no graphic is recorded too, with overUi false.
  presses_.push_back(
      Press{touch.id, touch.position, touch.position, hit.topmost, hit.target, hit.topmost != nullptr});
  InputField* field = focused_.get();
  // A press on the focused field itself keeps the edit going; a press anywhere else, empty space
  // included, ends it.
  if (field && static_cast<Selectable*>(field) != hit.target) {
    field->DeactivateInputField();
    raycasterStale_ = true;
  }
  if (hit.target) {
    Dispatch(*hit.target, &Selectable::OnPointerDown,
             PointerEvent{touch.id, touch.position, touch.position, Vec2(0)}, "pointer down");
  }
}

void EventSystem::MovePress(Press& press, const Touch& touch) {
  PointerEvent event{press.pointerId, touch.position, press.pressPosition,
                     touch.position - press.lastPosition};
  // Updated after the event has taken its delta: moving from x = 100 to 110 sends 10, and the next
  // move is measured from 110.
  press.lastPosition = touch.position;
  if (Selectable* target = press.target.get()) Dispatch(*target, &Selectable::OnDrag, event, "drag");
}

void EventSystem::EndPress(Press& press, const Touch& touch) {
  // Set first, so during the pointer up and click handlers FindPress no longer reports this press.
  press.ended = true;
  PointerEvent event{press.pointerId, touch.position, press.pressPosition,
                     touch.position - press.lastPosition};
  Selectable* target = press.target.get();
  if (!target) return;
  Dispatch(*target, &Selectable::OnPointerUp, event, "pointer up");
  // Hit-tested after the pointer up, whose handler may have changed the UI. A release over another
  // control, or over none, gives the pointer up but no click.
  if (Raycaster().Raycast(touch.position).target == target) {
    Dispatch(*target, &Selectable::OnPointerClick, event, "click");
  }
}

// Closes presses whose pointer id is missing from this frame's input although no Ended phase was
// handled. The control gets a pointer up at the last known position with zero movement, and no
// click, since no release was seen.
void EventSystem::DropVanishedPresses() {
  const Input& input = world_.input();
  for (Press& press : presses_) {
    if (press.ended) continue;
    bool present = false;
    for (int i = 0; i < input.touchCount() && !present; ++i)
      present = input.GetTouch(i).id == press.pointerId;
    if (present) continue;
    press.ended = true;
    if (Selectable* target = press.target.get()) {
      PointerEvent event{press.pointerId, press.lastPosition, press.pressPosition, Vec2(0)};
      Dispatch(*target, &Selectable::OnPointerUp, event, "pointer up");
    }
  }
}

// An exception from a handler is logged and stops here, so the remaining touches and the joysticks
// still get their turn in this frame.
void EventSystem::Dispatch(Selectable& target, void (Selectable::*call)(const PointerEvent&),
                           const PointerEvent& event, const char* what) {
  try {
    (target.*call)(event);
  } catch (const std::exception& e) {
    Log::Exception(std::string("ui: ") + what + " on '" + target.name() + "' failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string("ui: ") + what + " on '" + target.name() +
                   "' failed with an unknown exception");
  }
  // The control may have run game code that changed the UI.
  raycasterStale_ = true;
}

void EventSystem::RunJoysticks() {
  const Input& input = world_.input();
  for (Joystick* joystick : Live(joysticks_))
    joystick->ProcessInput(input, *this);
}

}  // namespace engine
