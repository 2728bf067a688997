// The coin counter: always shows the stored coin amount and redraws on every wallet change. Its coin icon
// is where coin flights land.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/framework/singleton.h"

namespace game {

class CurrencyViewer : public Singleton<CurrencyViewer> {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Transform> coinImage;

  /// The coin icon next to the counter: the usual target of coin flights.
  engine::Transform& CoinImage() const { return *coinImage; }
  void UpdateCoinsTextInstantly();

 protected:
  void Start() override;
};

}  // namespace game
