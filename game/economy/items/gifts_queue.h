// GiftsQueue: the scene's gifts in the order they are earned; the current gift is the first not yet
// received, so the queue moves on by itself.
//
//   GiftsQueue& gifts = GiftsQueue::Instance();
//   if (!gifts.IsAllReceived()) gifts.Next().IncreaseProgress();
#pragma once

#include <optional>
#include <vector>

#include "game/economy/items/gift_item.h"
#include "game/framework/singleton.h"

namespace game {

class GiftsQueue : public Singleton<GiftsQueue> {
 public:
  /// Authored, in earning order.
  std::vector<GiftItemData> _receivingQueue;

  std::vector<GiftItem>& Items();
  /// The first gift not received. [Limit: call only while !IsAllReceived(); throws std::logic_error then]
  GiftItem& Next();
  bool IsAllReceived();
  int ReceivedCount();

 private:
  std::optional<std::vector<GiftItem>> _items;
};

}  // namespace game
