// SkinButton: one slot of the skin shop: the look's icon, and either its coin price, a video marker (a
// rewarded video unlocks it) or the owned marker; the look worn now is marked too. A tap raises OnClick
// with the slot's look; the shop decides what the tap does.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/event.h"
#include "game/shared/skin_type.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SkinButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> skinImage;
  engine::Ref<engine::Text> priceText;
  /// The owned marker.
  engine::Ref<engine::GameObject> unlocked;
  /// The video marker.
  engine::Ref<engine::GameObject> rewarded;
  /// The marker of the look worn now.
  engine::Ref<engine::GameObject> worn;
  SkinType skinType = SkinType::Default;

  engine::Event<SkinType> OnClick;

  SkinType Type() const { return skinType; }

  /// Shows the slot for `type`: owned, offered for a video, or priced.
  void Init(SkinType type, const std::string& skinSprite, int price, bool rewardedUnlock);
  void SetUnlocked();
  void SetRewarded();
  void SetPriced();
  void SetWorn(bool isWorn);

 protected:
  /// Binds the tap at once: the slot may be hidden (the closed panel) before it would start.
  void Awake() override;

 private:
  void Show(bool owned, bool video, bool price);
};

}  // namespace game
