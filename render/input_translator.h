// InputTranslator: turns SDL events into the engine's input. The left mouse button is pointer 0 and each
// finger on a touch screen a pointer from 1 up; positions flip to the engine's screen space (pixels,
// origin bottom-left). A press goes first to the window's own controls (the pause button and menu), then to
// a debug GUI button (DebugGuiSystem::PressAt); one they take is kept from the game until it lifts. Arrow
// keys, WASD, Space and Enter become engine keys; Escape asks for the pause menu; closing the window asks to
// quit. Losing focus lets go of held keys and pointers. Typed text goes to the debug GUI's focused text
// field, and while one has the focus the keys (Backspace edits it, held ones repeat) stay away from the game.
//
//   InputTranslator::Target target{world.input(), world.FindSystem<DebugGuiSystem>(), width, height};
//   if (translator.Handle(event, target) == InputTranslator::Action::Quit) running = false;
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/key.h"
#include "engine/math/math.h"

union SDL_Event;

namespace engine {
class DebugGuiSystem;
class Input;
}  // namespace engine

namespace render {

class InputTranslator {
 public:
  enum class Action { None, Quit, TogglePause, Resized };

  struct Target {
    engine::Input& input;
    /// Null when the world has no debug GUI.
    engine::DebugGuiSystem* debugGui = nullptr;
    int windowWidth = 0;
    int windowHeight = 0;
    /// The window's own controls: sees each press first (window pixels, origin top-left); true takes it.
    std::function<bool(engine::Vec2 windowPoint)> controls;
  };

  /// Applies one event; on Resized the target's window size has been updated and the input told.
  Action Handle(const SDL_Event& event, Target& target);

  /// The engine key for an SDL key code, if the game knows it.
  static std::optional<engine::Key> KeyFor(int32_t keycode);
  /// Pointers currently pressed for the game.
  int heldPointers() const;

 private:
  struct Pointer {
    int64_t sdlId;
    int engineId;
    /// The press went to the debug GUI (or was blocked): its moves and release stay away from the game.
    bool withheld;
  };

  void PointerDown(int64_t sdlId, engine::Vec2 windowPoint, Target& target);
  void PointerMove(int64_t sdlId, engine::Vec2 windowPoint, Target& target);
  void PointerUp(int64_t sdlId, engine::Vec2 windowPoint, Target& target);
  void KeyChange(int32_t keycode, bool down, Target& target);
  void ReleaseEverything(Target& target);
  Pointer* Find(int64_t sdlId);
  int FreeFingerId() const;

  std::vector<Pointer> pointers_;
  std::vector<engine::Key> heldKeys_;
};

}  // namespace render
