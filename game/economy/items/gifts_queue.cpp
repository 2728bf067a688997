/*
 * Builds the gift items from the authored queue on first use, then answers from their received
 * flags by scanning from the front, so no position is stored.
 */
#include "game/economy/items/gifts_queue.h"

#include <stdexcept>

namespace game {

std::vector<GiftItem>& GiftsQueue::Items() {
  if (!_items) {
    _items.emplace();
    // Pointers and references from Next hold only while this vector is not resized or rebuilt.
    _items->reserve(_receivingQueue.size());
    for (const GiftItemData& data : _receivingQueue)
      _items->emplace_back(data);
  }
  return *_items;
}

GiftItem& GiftsQueue::Next() {
  for (GiftItem& gift : Items()) {
    if (!gift.IsReceived()) return gift;
  }
  throw std::logic_error("every gift is received");
}

// An empty queue counts as all received.
bool GiftsQueue::IsAllReceived() {
  for (GiftItem& gift : Items()) {
    if (!gift.IsReceived()) return false;
  }
  return true;
}

int GiftsQueue::ReceivedCount() {
  int received = 0;
  for (GiftItem& gift : Items())
    received += gift.IsReceived() ? 1 : 0;
  return received;
}

}  // namespace game
