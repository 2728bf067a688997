/*
 * Creates UI objects with their rect, image or text already set up, so the screens built from them
 * share one way of placing and styling things.
 */
#include "game/scenes/ui_parts.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

engine::RectTransform& UiParts::Element(engine::World& world, const std::string& name,
                                        engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                                        engine::Vec2 position) {
  auto& rect = world.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  // With the pivot equal to the anchor, the same point of element and parent is matched: anchor
  // {0, 1} and position {30, -200} put the element's top left corner 30 right of and 200 below the
  // parent's.
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Image& UiParts::Panel(engine::GameObject& object, engine::Color color, const std::string& sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  // An empty name leaves the image's sprite untouched.
  if (!sprite.empty()) image.SetSprite(sprite);
  return image;
}

engine::Text& UiParts::Label(engine::World& world, engine::Transform& parent, const std::string& text,
                             int size, engine::TextAnchor alignment, engine::Color color) {
  engine::GameObject& object = world.CreateObject("Label", &parent);
  object.AddComponent<engine::RectTransform>().StretchToParent();
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetBold(true);
  label.SetColor(color);
  return label;
}

}  // namespace game
