/*
 * Draws a flag by stretching a fixed pool of child images over equal fractions of the parent
 * rectangle. Build fills the pool once, and SetFlag then only recolours, places and toggles those
 * children, so it shows nothing until Build has run.
 */
#include "game/publisher_sdk/flag_image.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game::Quorvel::Tessel {

// A second call would append another set of stripes to the pool.
void FlagImage::Build() {
  for (int i = 0; i < kMaxStripes; ++i) {
    engine::GameObject& stripe = world().CreateObject("Stripe" + std::to_string(i), &transform());
    stripe.AddComponent<engine::RectTransform>();
    auto& image = stripe.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    stripes_.push_back(image);
    stripe.SetActive(false);
  }
}

void FlagImage::SetFlag(const FlagPicture& flag) {
  // Colours beyond the pool are ignored. With no colours every stripe is hidden and the divisions
  // by `count` are never reached.
  const size_t count = std::min(flag.colors.size(), stripes_.size());
  const bool vertical = flag.direction == FlagPicture::Stripes::Vertical;
  for (size_t i = 0; i < stripes_.size(); ++i) {
    if (!stripes_[i]) continue;
    engine::GameObject& stripe = stripes_[i]->gameObject();
    stripe.SetActive(i < count);
    if (i >= count) continue;
    const float from = static_cast<float>(i) / static_cast<float>(count);
    const float to = static_cast<float>(i + 1) / static_cast<float>(count);
    auto* rect = stripe.GetComponent<engine::RectTransform>();
    // Horizontal stripes run top to bottom, vertical ones left to right.
    if (vertical) {
      rect->SetAnchors({from, 0}, {to, 1});
    } else {
      // Anchor y grows upwards, so the fractions are flipped: of three stripes, the first (0 to
      // 1/3) gets y from 2/3 to 1, the top.
      rect->SetAnchors({0, 1 - to}, {1, 1 - from});
    }
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    stripes_[i]->SetColor(flag.colors[i]);
  }
}

std::vector<const engine::Image*> FlagImage::ShownStripes() const {
  std::vector<const engine::Image*> shown;
  for (const auto& stripe : stripes_) {
    if (stripe && stripe->gameObject().activeSelf()) shown.push_back(stripe.get());
  }
  return shown;
}

}  // namespace game::Quorvel::Tessel
