// TabButton: the button that opens one shop tab; a tap raises OnClickedOpenTab with its tab (null when
// the scene gave it none, which the viewer reports).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"

namespace game {

class ShopTab;

class TabButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> selectedImage;
  engine::Ref<ShopTab> tabToOpen;

  engine::Event<ShopTab*> OnClickedOpenTab;

  void SetSelected(bool value);

 protected:
  void Awake() override;
};

}  // namespace game
