// CurrencySprite: the icon shown next to prices in one currency.
#pragma once

#include "game/economy/items/item_sprite.h"
#include "game/shared/currency_type.h"

namespace game {

struct CurrencySprite {
  Templates::CurrencyType Currency = Templates::CurrencyType::Coin;
  ItemSprite Sprite;
};

}  // namespace game
