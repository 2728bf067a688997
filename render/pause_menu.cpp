/*
 * Lays out, paints and answers the pause button and menu. LayoutFor is the one source of geometry:
 * PressAt and Draw both compute it from the window size, so the touch areas match the painted
 * boxes as long as both get the same size. Opening and closing swap the world's time scale, while
 * the switches live in the world's preferences and are read afresh on each draw.
 */
#include "render/pause_menu.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/prefs/prefs_store.h"
#include "render/ui_painter.h"

namespace render {
namespace {

using engine::Color;
using engine::Vec2;

// The portrait phone screen the sizes below are drawn for.
constexpr Vec2 kReference(720, 1280);

// An unset preference reads as 1, so the first Flip of a fresh switch stores 0.
bool On(engine::World& world, const char* key) {
  return world.prefs().GetInt(key, 1) != 0;
}

void Flip(engine::World& world, const char* key) {
  world.prefs().SetInt(key, On(world, key) ? 0 : 1);
}

std::string ItemText(engine::World& world, PauseMenu::Item item) {
  switch (item) {
    case PauseMenu::Item::Resume:
      return "Resume";
    case PauseMenu::Item::Sound:
      return std::string("Sound: ") + (On(world, PauseMenu::kSoundKey) ? "On" : "Off");
    case PauseMenu::Item::Haptics:
      return std::string("Haptics: ") + (On(world, PauseMenu::kHapticKey) ? "On" : "Off");
    case PauseMenu::Item::Quit:
      return "Quit";
  }
  return {};
}

Color SwitchColor(bool on) {
  return on ? Color{0.20f, 0.62f, 0.55f, 1} : Color{0.38f, 0.39f, 0.43f, 1};
}

Color ItemColor(engine::World& world, PauseMenu::Item item) {
  switch (item) {
    case PauseMenu::Item::Resume:
      return {0.96f, 0.55f, 0.16f, 1};
    case PauseMenu::Item::Sound:
      return SwitchColor(On(world, PauseMenu::kSoundKey));
    case PauseMenu::Item::Haptics:
      return SwitchColor(On(world, PauseMenu::kHapticKey));
    case PauseMenu::Item::Quit:
      return {0.74f, 0.26f, 0.26f, 1};
  }
  return {};
}

}  // namespace

PauseMenu::Layout PauseMenu::LayoutFor(Vec2 windowSize) {
  // The smaller ratio makes the reference screen fit both ways: a 1440 x 1280 window gives min(2,
  // 1) = 1.
  const float scale = std::min(windowSize.x / kReference.x, windowSize.y / kReference.y);
  // Touch sizes stop shrinking at the minimum: at scale 0.5 a row is 52 px, but the button's 44 is
  // raised to 48.
  auto sized = [scale](float reference) { return std::max(kMinTouchSize, reference * scale); };
  Layout layout;
  const float margin = 24 * scale;
  const float button = sized(88);
  layout.pauseButton = {{margin, margin}, {margin + button, margin + button}};

  const float row = sized(104), gap = 22 * scale, pad = 36 * scale, title = sized(96);
  const float width = std::min(windowSize.x - 2 * margin, 560 * scale);
  // At scale 1 this is 72 + 96 + 416 + 66 = 650, so in a window 1280 high the panel starts at y
  // 315.
  const float height = 2 * pad + title + kItemCount * row + (kItemCount - 1) * gap;
  const Vec2 min((windowSize.x - width) * 0.5f, (windowSize.y - height) * 0.5f);
  layout.panel = {min, min + Vec2(width, height)};
  layout.title = {min + Vec2(pad, pad), min + Vec2(width - pad, pad + title)};
  // Rows follow the title without a gap. In the 720 x 1280 window they run from 447 to 929,
  // leaving the 36 px pad above the panel's bottom edge at 965.
  float y = layout.title.max.y;
  for (Box& item : layout.items) {
    item = {{min.x + pad, y}, {min.x + width - pad, y + row}};
    y += row + gap;
  }
  layout.textSize = std::max(20.0f, 42 * scale);
  return layout;
}

void PauseMenu::Open(engine::World& world) {
  // Opening twice would save the paused scale of 0, and closing would then leave the game stopped.
  if (open_) return;
  open_ = true;
  savedTimeScale_ = world.time().timeScale();
  world.time().SetTimeScale(0);
}

void PauseMenu::Close(engine::World& world) {
  if (!open_) return;
  open_ = false;
  world.time().SetTimeScale(savedTimeScale_);
}

PauseMenu::Press PauseMenu::PressAt(engine::World& world, Vec2 windowPoint, Vec2 windowSize) {
  const Layout layout = LayoutFor(windowSize);
  if (!open_) {
    if (!layout.pauseButton.Contains(windowPoint)) return Press::Ignored;
    Open(world);
    return Press::Taken;
  }
  // The gaps keep the rows apart, so a point lies in one row at most. The enum's order must match
  // the rows' order, here and in Draw.
  for (size_t i = 0; i < kItemCount; ++i) {
    if (!layout.items[i].Contains(windowPoint)) continue;
    switch (static_cast<Item>(i)) {
      case Item::Resume:
        Close(world);
        break;
      case Item::Sound:
        Flip(world, kSoundKey);
        break;
      case Item::Haptics:
        Flip(world, kHapticKey);
        break;
      case Item::Quit:
        // The menu stays open and the time scale stays 0; ending the game is left to the caller.
        return Press::Quit;
    }
  }
  // Presses beside the rows do nothing, but the paused game does not get them either.
  return Press::Taken;
}

void PauseMenu::Draw(engine::World& world, ImDrawList& list, const UiPainter& painter,
                     Vec2 windowSize) const {
  const Layout layout = LayoutFor(windowSize);
  if (!open_) {
    const Box& b = layout.pauseButton;
    painter.PaintBox(list, b.min, b.max, {0, 0, 0, 0.35f}, b.height() * 0.22f);
    // Two upright bars: the pause sign.
    const float barWidth = b.width() * 0.14f, barHeight = b.height() * 0.46f;
    const Vec2 centre = (b.min + b.max) * 0.5f;
    // With an 88 px button each bar is about 12.3 wide and its centre 13.6 from the middle, which
    // leaves a gap of about 14.8.
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 middle(centre.x + side * barWidth * 1.1f, centre.y);
      painter.PaintBox(list, middle - Vec2(barWidth, barHeight) * 0.5f,
                       middle + Vec2(barWidth, barHeight) * 0.5f, {1, 1, 1, 0.95f}, barWidth * 0.3f);
    }
    return;
  }
  // Painted from back to front: the dimmed screen, the panel, the title, then the rows with their
  // labels.
  painter.PaintBox(list, {0, 0}, windowSize, {0, 0, 0, 0.45f}, 0);
  painter.PaintBox(list, layout.panel.min, layout.panel.max, {0.12f, 0.13f, 0.18f, 0.94f},
                   layout.textSize * 0.6f);
  painter.PaintLabel(list, layout.title.min, layout.title.max, "Paused", layout.textSize * 1.15f,
                     {1, 1, 1, 1}, true);
  for (size_t i = 0; i < kItemCount; ++i) {
    const Box& item = layout.items[i];
    const auto which = static_cast<Item>(i);
    painter.PaintBox(list, item.min, item.max, ItemColor(world, which), item.height() * 0.3f);
    painter.PaintLabel(list, item.min, item.max, ItemText(world, which), layout.textSize, {1, 1, 1, 1}, true);
  }
}

}  // namespace render
