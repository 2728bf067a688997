/*
 * Turns one SDL event at a time into queued engine input, or into an Action the caller must carry
 * out. Between events it remembers the pressed pointers and the held keys, and these two lists
 * pair a queued press with its release: a repeated press or a release without a press is dropped.
 * Mouse and touch events are first brought to window pixels, then share the same three pointer
 * methods. A pointer's fate is decided at its press and holds until it lifts.
 */
#include "render/input_translator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/debug_gui_system.h"

namespace render {
namespace {

// The mouse's own id among the pointers (SDL finger ids are never negative).
constexpr int64_t kMouse = -1;

// Flips y between a top-left and a bottom-left origin: in a window 1280 high, y 100 becomes 1180.
engine::Vec2 ToScreen(engine::Vec2 windowPoint, int windowHeight) {
  return {windowPoint.x, static_cast<float>(windowHeight) - windowPoint.y};
}

}  // namespace

std::optional<engine::Key> InputTranslator::KeyFor(int32_t keycode) {
  switch (keycode) {
    case SDLK_LEFT:
      return engine::Key::Left;
    case SDLK_RIGHT:
      return engine::Key::Right;
    case SDLK_UP:
      return engine::Key::Up;
    case SDLK_DOWN:
      return engine::Key::Down;
    case SDLK_w:
      return engine::Key::W;
    case SDLK_a:
      return engine::Key::A;
    case SDLK_s:
      return engine::Key::S;
    case SDLK_d:
      return engine::Key::D;
    case SDLK_SPACE:
      return engine::Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Enter;
    default:
      return std::nullopt;
  }
}

InputTranslator::Action InputTranslator::Handle(const SDL_Event& event, Target& target) {
  const auto window = [](float x, float y) { return engine::Vec2(x, y); };
  // SDL gives finger positions as fractions of the window, so x 0.5 in a window 720 wide becomes
  // 360.
  const auto finger = [&target](float x, float y) {
    return engine::Vec2(x * static_cast<float>(target.windowWidth),
                        y * static_cast<float>(target.windowHeight));
  };
  switch (event.type) {
    case SDL_QUIT:
      return Action::Quit;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Action::Quit;
      // Key and button releases may never reach a window without focus, which would leave keys
      // stuck down in the game.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything(target);
      // A size with a zero side is passed over, so the target keeps its last usable size.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 &&
          event.window.data2 > 0) {
        target.windowWidth = event.window.data1;
        target.windowHeight = event.window.data2;
        target.input.SetScreenSize(target.windowWidth, target.windowHeight);
        return Action::Resized;
      }
      return Action::None;
    case SDL_TEXTINPUT:
      if (target.debugGui) target.debugGui->TypeText(event.text.text);
      return Action::None;
    case SDL_KEYDOWN:
      // Tested before the text focus, so Escape works while a field is being typed in; ignoring
      // repeats makes a held Escape toggle once.
      if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) return Action::TogglePause;
      // A debug GUI field being typed in keeps the keys from the game (WASD would steer otherwise).
      if (target.debugGui && target.debugGui->textFocused()) {
        if (event.key.keysym.sym == SDLK_BACKSPACE) target.debugGui->Backspace();
        return Action::None;
      }
      if (event.key.repeat) return Action::None;
      KeyChange(event.key.keysym.sym, true, target);
      return Action::None;
    case SDL_KEYUP:
      // Not held back by a focused text field: a key pressed before the field got the focus must
      // still be released. KeyChange drops releases of keys it never recorded.
      KeyChange(event.key.keysym.sym, false, target);
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; the finger events below carry them.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
        return Action::None;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(kMouse, window(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                    target);
      else
        PointerUp(kMouse, window(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                  target);
      return Action::None;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return Action::None;
      PointerMove(kMouse, window(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                  target);
      return Action::None;
    case SDL_FINGERDOWN:
      PointerDown(event.tfinger.fingerId, finger(event.tfinger.x, event.tfinger.y), target);
      return Action::None;
    case SDL_FINGERMOTION:
      PointerMove(event.tfinger.fingerId, finger(event.tfinger.x, event.tfinger.y), target);
      return Action::None;
    case SDL_FINGERUP:
      PointerUp(event.tfinger.fingerId, finger(event.tfinger.x, event.tfinger.y), target);
      return Action::None;
    default:
      return Action::None;
  }
}

void InputTranslator::PointerDown(int64_t sdlId, engine::Vec2 windowPoint, Target& target) {
  if (Find(sdlId)) return;
  // Chosen before the new pointer joins the list, so FreeFingerId sees just the ids of the other
  // pointers.
  const int engineId = sdlId == kMouse ? 0 : FreeFingerId();
  bool withheld = target.controls && target.controls(windowPoint);
  if (!withheld && target.debugGui) withheld = target.debugGui->PressAt(windowPoint);
  // A withheld pointer is recorded too; otherwise its later moves and release could not be told
  // apart and kept from the game.
  pointers_.push_back({sdlId, engineId, withheld});
  if (!withheld) target.input.QueuePointerDown(ToScreen(windowPoint, target.windowHeight), engineId);
}

void InputTranslator::PointerMove(int64_t sdlId, engine::Vec2 windowPoint, Target& target) {
  // A mouse moving with no button held has no entry here, so hovering queues nothing.
  const Pointer* pointer = Find(sdlId);
  if (!pointer || pointer->withheld) return;
  target.input.QueuePointerMove(ToScreen(windowPoint, target.windowHeight), pointer->engineId);
}

void InputTranslator::PointerUp(int64_t sdlId, engine::Vec2 windowPoint, Target& target) {
  Pointer* pointer = Find(sdlId);
  if (!pointer) return;
  if (!pointer->withheld)
    target.input.QueuePointerUp(ToScreen(windowPoint, target.windowHeight), pointer->engineId);
  // The pointer lies inside the vector's own storage, so the subtraction gives its index. Erasing
  // invalidates it, hence this comes last.
  pointers_.erase(pointers_.begin() + (pointer - pointers_.data()));
}

void InputTranslator::KeyChange(int32_t keycode, bool down, Target& target) {
  std::optional<engine::Key> key = KeyFor(keycode);
  if (!key) return;
  // Return and keypad Enter map to one engine key: pressing the second while the first is held
  // queues nothing, and whichever lifts first releases the key.
  auto held = std::find(heldKeys_.begin(), heldKeys_.end(), *key);
  if (down && held == heldKeys_.end()) {
    heldKeys_.push_back(*key);
    target.input.QueueKeyDown(*key);
  } else if (!down && held != heldKeys_.end()) {
    heldKeys_.erase(held);
    target.input.QueueKeyUp(*key);
  }
}

void InputTranslator::ReleaseEverything(Target& target) {
  for (engine::Key key : heldKeys_)
    target.input.QueueKeyUp(key);
  // With both lists emptied, a release that arrives after the focus returns finds no entry and is
  // not queued twice.
  heldKeys_.clear();
  // Released where they last were: the engine keeps each pointer's last position.
  for (const Pointer& pointer : pointers_) {
    if (!pointer.withheld) target.input.QueuePointerUp(target.input.pointerPosition(), pointer.engineId);
  }
  pointers_.clear();
}

InputTranslator::Pointer* InputTranslator::Find(int64_t sdlId) {
  for (Pointer& pointer : pointers_) {
    if (pointer.sdlId == sdlId) return &pointer;
  }
  return nullptr;
}

int InputTranslator::FreeFingerId() const {
  // Takes the lowest free id, leaving 0 to the mouse: with 1 and 3 in use the answer is 2. Ids are
  // reused once a finger lifts.
  for (int id = 1;; ++id) {
    bool used =
        std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.engineId == id; });
    if (!used) return id;
  }
}

int InputTranslator::heldPointers() const {
  return static_cast<int>(
      std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.withheld; }));
}

}  // namespace render
