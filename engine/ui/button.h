// Button: a control that raises onClick when the pointer presses it and is released over it again.
//
//   button.onClick.AddListener(*this, [this] { StartGame(); });
//   button.onClick.RemoveAllListeners();   // before binding exactly one action
//   button.Click();                        // a click from code: as a tap, only while interactable
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  ButtonClickedEvent onClick;

  /// Raises onClick once if the button IsInteractable(); returns whether it did. (onClick.Invoke()
  /// raises it unconditionally.)
  bool Click();

 protected:
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
