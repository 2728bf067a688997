// BuyButton: the shop tab's buy button for the last clicked item: the price and its currency icon (red and
// dimmed to half, not interactable, while the player cannot pay it), or the one-video block for a price
// of exactly one video. A tap raises OnClicked.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shared/currency_type.h"

namespace game {

class BuyButton : public engine::Component {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _buyForBlock;
  engine::Ref<engine::Text> _priceAmountText;
  engine::Ref<engine::Image> _currencyImage;
  engine::Ref<engine::GameObject> _oneVideoBlock;
  engine::Ref<engine::CanvasGroup> buttonGroup;

  engine::Event<> OnClicked;

  void Show(Templates::CurrencyType currencyType, int priceAmount);
  void UpdatePriceView(Templates::CurrencyType currencyType, int priceAmount, bool playerHasCurrency);
  void SetButtonClickable(bool hasCurrency);
  bool clickable() const { return clickable_; }

 protected:
  void Awake() override;

 private:
  bool clickable_ = false;
};

}  // namespace game
