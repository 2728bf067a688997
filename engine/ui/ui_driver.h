// UiDriver: operates the UI the way a player would, for tests and the built-in player.
//
//   UiDriver ui(world);
//   Button* start = ui.Find<Button>("StartButton");
//   ui.Tap(*start);     // queues a press and release at its centre: the next frame clicks what is on top
//   there test.Step(); start->Click();     // or a direct click, without the hit-test (only while
//   interactable)
//
// Elements are looked up by object name under the enabled canvases (in the order they were enabled), depth
// first through each tree.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {

class Component;
class World;

class UiDriver {
 public:
  explicit UiDriver(World& world) : world_(world) {}

  /// The first object with this name under an enabled canvas; inactive ones only with `includeInactive`.
  GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* Find(std::string_view name, bool includeInactive = false) const {
    GameObject* object = FindObject(name, includeInactive);
    return object ? object->GetComponent<T>() : nullptr;
  }

  /// The centre of the element's screen rectangle; its pivot's screen position without a RectTransform.
  static Vec2 ScreenCentre(const Component& element);

  /// Queues a press and a release at the element's centre, both applied at the next input stage: the
  /// EventSystem clicks whatever is topmost there.
  void Tap(const Component& element, int pointerId = 0);
  /// Queues only the press (drag or release it later through the world's input).
  void Press(const Component& element, int pointerId = 0);

 private:
  World& world_;
};

}  // namespace engine
