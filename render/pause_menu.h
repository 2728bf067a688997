// PauseMenu: the pause button in the top-left corner and the menu it opens (resume, sound on/off, haptics
// on/off, quit), sized for a thumb and painted in the game's look with UiPainter. A tap or click on the
// button, or Escape, opens the menu; opening sets the time scale to 0 (the game stops; the window keeps
// drawing) and closing puts the old scale back. While the menu is open it takes every press. The switches
// are the player's preferences "PrefsSoundEnabled" and "PrefsHapticEnabled" (int 1 on, 0 off; on when
// unset), which the game reads.
//
//   if (menu.PressAt(world, windowPoint, windowSize) != PauseMenu::Press::Ignored) /* not the game's */;
//   menu.Draw(world, *ImGui::GetForegroundDrawList(), painter, windowSize);
//
// Sizes follow the window: a 720 x 1280 portrait window has 104 px rows; no row is below 48 px at any size.
#pragma once

#include <array>

#include "engine/math/math.h"

struct ImDrawList;

namespace engine {
class World;
}

namespace render {

class UiPainter;

class PauseMenu {
 public:
  static constexpr const char* kSoundKey = "PrefsSoundEnabled";
  static constexpr const char* kHapticKey = "PrefsHapticEnabled";
  /// The least height of the button and the menu's rows, in window pixels.
  static constexpr float kMinTouchSize = 48;

  enum class Item { Resume, Sound, Haptics, Quit };
  static constexpr size_t kItemCount = 4;
  /// What a press did: nothing of ours (the game's), taken by the button or the menu, or asked to quit.
  enum class Press { Ignored, Taken, Quit };

  /// A rectangle in window pixels, origin top-left.
  struct Box {
    engine::Vec2 min{0};
    engine::Vec2 max{0};
    bool Contains(engine::Vec2 point) const {
      return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
  };
  struct Layout {
    Box pauseButton;
    Box panel;
    Box title;
    std::array<Box, kItemCount> items;
    float textSize = 0;
  };
  static Layout LayoutFor(engine::Vec2 windowSize);

  bool open() const { return open_; }
  void Open(engine::World& world);
  void Close(engine::World& world);
  void Toggle(engine::World& world) { open_ ? Close(world) : Open(world); }

  Press PressAt(engine::World& world, engine::Vec2 windowPoint, engine::Vec2 windowSize);
  /// The button while playing; the dimmed screen and the menu while open.
  void Draw(engine::World& world, ImDrawList& list, const UiPainter& painter, engine::Vec2 windowSize) const;

 private:
  bool open_ = false;
  float savedTimeScale_ = 1;
};

}  // namespace render
