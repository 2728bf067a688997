// UiPainter: draws the UI model of a world into a Dear ImGui draw list, in the EventSystem's draw order:
// images as coloured rectangles (filled ones cut as Image::fillShape() says, radial fans as triangle
// fans), texts with the UI fonts (colour mark-up, bold, alignment, word wrap), and every pressed joystick
// as a ring with its handle. Sizes follow the canvas scale factor through the elements' transforms.
//
//   painter.Paint(world, *ImGui::GetBackgroundDrawList(), {width, height});
//
// Screen space is the engine's (pixels, origin bottom-left); ImGui's origin is the top-left, so y flips.
// Limits: sprites are not textured; texts are laid out unrotated in their rectangle's screen bounds and
// may overflow it downwards.
#pragma once

#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"

struct ImDrawList;
struct ImVec2;

namespace engine {
class Image;
class Text;
class World;
struct UiDrawItem;
}  // namespace engine

namespace render {

class UiFonts;

class UiPainter {
 public:
  explicit UiPainter(const UiFonts& fonts) : fonts_(fonts) {}

  void Paint(engine::World& world, ImDrawList& list, engine::Vec2 screenSize);
  /// Graphics drawn by the last Paint.
  int itemsDrawn() const { return itemsDrawn_; }

  static unsigned Pack(engine::Color color);

  /// The window's own controls (the pause button and menu) in the game's look, in ImGui's space (window
  /// pixels, origin top-left): a rounded box, and a label centred in a box (wrapped to its width).
  void PaintBox(ImDrawList& list, engine::Vec2 min, engine::Vec2 max, engine::Color color,
                float rounding) const;
  void PaintLabel(ImDrawList& list, engine::Vec2 min, engine::Vec2 max, const std::string& text, float size,
                  engine::Color color, bool bold) const;

 private:
  void PaintImage(const engine::Image& image, const engine::UiDrawItem& item, ImDrawList& list) const;
  void PaintText(const engine::Text& text, const engine::UiDrawItem& item, ImDrawList& list) const;
  /// Lays text out in [lo, hi] (ImGui space): column and row 0 left/upper, 1 centre, 2 right/lower.
  void PaintTextIn(ImDrawList& list, engine::Vec2 lo, engine::Vec2 hi, const std::string& text, float size,
                   bool bold, engine::Color color, int column, int row) const;
  void PaintJoysticks(engine::World& world, ImDrawList& list) const;
  /// Draws the shape a shape sprite ("circle", "coin", "rounded", "finger") stands for; false for others.
  static bool PaintSpriteShape(const std::string& sprite, const std::function<ImVec2(engine::Vec2)>& place,
                               unsigned color, ImDrawList& list);
  engine::Vec2 ToImGui(engine::Vec2 screen) const { return {screen.x, screenHeight_ - screen.y}; }

  const UiFonts& fonts_;
  float screenHeight_ = 0;
  int itemsDrawn_ = 0;
};

}  // namespace render
