/*
 * Turns the parent's size into one uniform scale and a centre, then writes both to the element's
 * rect. FitFor only calculates and Place applies the result, so repeated calls on an unchanged
 * canvas give the same placement.
 */
#include "game/ui/hud/fit_to_screen.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

FitToScreen::Fit FitToScreen::FitFor(engine::Vec2 canvas) const {
  // Negated so that a NaN size also leaves here, with scale 1 and no offset.
  if (!(size.x > 0 && size.y > 0)) return {};
  if (column == Column::Whole || canvas.x < canvas.y)
    return {std::clamp(std::min(canvas.x / size.x, canvas.y / size.y), 0.01f, 1.0f), {0, 0}};
  const float used = std::max(1.0f, usedTop - usedBottom);
  const float bottom = -canvas.y * 0.5f + bottomMargin;
  const float room = std::max(1.0f, canvas.y * 0.5f - bottom);
  const float width = column == Column::Middle ? canvas.x : canvas.x * 0.5f;
  // A default-size Left element on a 1920 x 1080 canvas without margin gets min(960 / 1080, 1080 /
  // 1920) = 0.5625.
  const float scale = std::clamp(std::min(width / size.x, room / used), 0.01f, 1.0f);
  // The used part's middle on the middle of the half above the margin.
  const float usedMiddle = (usedBottom + usedTop) * 0.5f - size.y * 0.5f;
  const float x =
      column == Column::Middle ? 0.0f : canvas.x * 0.25f * (column == Column::Left ? -1.0f : 1.0f);
  return {scale, {x, bottom + room * 0.5f - usedMiddle * scale}};
}

void FitToScreen::Place() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const Fit fit = FitFor(rect->parentRect().size());
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(fit.centre);
  transform().SetLocalScale({fit.scale, fit.scale, 1});
}

}  // namespace game
