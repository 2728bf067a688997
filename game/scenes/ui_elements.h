// UiElements: the few shapes the game's screens are built from: a sized element anchored in its parent,
// a coloured panel image (optionally a shape sprite: "rounded", "circle", "coin", "star", "finger"), a bold
// label filling its element. Canvas units: 1080 x 1920, portrait.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace game {

class UiElements {
 public:
  /// An element of `size` whose pivot sits at `anchor` of the parent, moved by `position`.
  static engine::RectTransform& Element(engine::World& world, const std::string& name,
                                        engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                                        engine::Vec2 position = engine::Vec2(0));
  /// The same with the pivot at the element's centre: `anchor` places its centre.
  static engine::RectTransform& Centred(engine::World& world, const std::string& name,
                                        engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                                        engine::Vec2 position = engine::Vec2(0));
  static engine::Image& Panel(engine::GameObject& object, engine::Color color,
                              const std::string& sprite = "");
  /// A panel the pointer goes through (backgrounds, icons, pictures).
  static engine::Image& Decoration(engine::GameObject& object, engine::Color color,
                                   const std::string& sprite = "");
  /// A child label that covers `parent`.
  static engine::Text& Label(engine::World& world, engine::Transform& parent, const std::string& text,
                             int size, engine::TextAnchor alignment,
                             engine::Color color = engine::Color::White());
};

}  // namespace game
