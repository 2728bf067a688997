// EventSystem: the UI's world system. At the input stage of every frame (PreUpdate, after the queued
// input is applied) it lays out every canvas for the screen size, hit-tests each pointer (touch or mouse)
// that went down, moved or came up, operates the controls, and then lets the on-screen joysticks read
// the frame's input, so every Update sees this frame's clicks and joystick direction.
//
// A press goes to the topmost interactable control under the pointer (UiRaycaster gives the rules); a
// release over the same control clicks it, once. A press and release in the same frame is a click too.
// Every press records whether it landed on UI (any graphic that takes presses), so other readers of the
// pointer, such as the joystick, can leave presses on UI alone.
//
// Made on first use by the first UI component that wakes. Limits: no hover or keyboard
// navigation; only the focused input field hears Enter.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_registry.h"

namespace engine {

class Canvas;
class Graphic;
class InputField;
class Joystick;
class Selectable;
class World;
struct Touch;

class EventSystem final : public WorldSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}

  /// Before other systems' PreUpdate, so they see this frame's clicks and joystick.
  int order() const override { return -100; }
  void PreUpdate() override;
  void SceneUnloaded(const Scene& scene) override;

  // Reading, valid for the frame after the input stage ---------------------------------------------

  /// The pointer is pressed and its press began over UI.
  bool IsPointerOverUi(int pointerId = 0) const;
  /// The topmost graphic under the pointer's current press, or null (also when not pressed).
  const Graphic* PressedGraphic(int pointerId = 0) const;
  /// The control the pointer's current press operates, or null.
  Selectable* PressedTarget(int pointerId = 0) const;
  InputField* focusedInputField() const;

  /// A fresh hit-test at a screen point.
  UiRaycaster::Hit Raycast(Vec2 screenPoint);
  /// Every visible graphic of the enabled root canvases in draw order (the renderer's list).
  const std::vector<UiDrawItem>& BuildDrawList();
  /// The enabled canvases, in the order they were enabled.
  std::vector<Canvas*> canvases() const;

  // Called by the UI components ----------------------------------------------------------------------

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Joystick& joystick);
  void Unregister(Joystick& joystick);
  /// Ends the edit of the focused field, if another, and remembers `field`.
  void Focus(InputField& field);
  void ReleaseFocus(InputField& field);
  UiRegistry& registry() { return registry_; }

 private:
  struct Press {
    int pointerId;
    Vec2 pressPosition;
    Vec2 lastPosition;
    Ref<Graphic> graphic;
    Ref<Selectable> target;
    bool overUi;
    bool ended = false;
  };

  void RefreshCanvases();
  const UiRaycaster& Raycaster();
  Press* FindPress(int pointerId);
  const Press* FindPress(int pointerId) const;
  void HandleTouch(const Touch& touch);
  void BeginPress(const Touch& touch);
  void MovePress(Press& press, const Touch& touch);
  void EndPress(Press& press, const Touch& touch);
  void DropVanishedPresses();
  void Dispatch(Selectable& target, void (Selectable::*call)(const PointerEvent&), const PointerEvent& event,
                const char* what);
  void RunJoysticks();

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Joystick>> joysticks_;
  std::vector<Press> presses_;
  Ref<InputField> focused_;
  UiRegistry registry_;
  UiRaycaster raycaster_;
  // The draw list is collected once per frame on demand, and again after a control ran game code.
  bool raycasterStale_ = true;
};

}  // namespace engine
