// UiParts: the small pieces the scene builders lay their screens out of, in canvas units of the 1080 x
// 1920 portrait reference screen: an element placed by one anchor (which is also its pivot), a coloured
// panel image, and a bold label that covers its parent.
//
//   auto& rect = UiParts::Element(world, "StartButton", canvas, {0.5f, 0}, {660, 170}, {0, 300});
//   UiParts::Panel(rect.gameObject(), {0.96f, 0.55f, 0.16f, 1}, "rounded");
//   UiParts::Label(world, rect.transform(), "TAP TO START", 66, engine::TextAnchor::MiddleCenter);
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace game {

class UiParts {
 public:
  static engine::RectTransform& Element(engine::World& world, const std::string& name,
                                        engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                                        engine::Vec2 position);
  static engine::Image& Panel(engine::GameObject& object, engine::Color color,
                              const std::string& sprite = "");
  static engine::Text& Label(engine::World& world, engine::Transform& parent, const std::string& text,
                             int size, engine::TextAnchor alignment,
                             engine::Color color = engine::Color::White());
};

}  // namespace game
