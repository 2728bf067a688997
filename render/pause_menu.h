// PauseMenu: the small menu Escape opens: resume, sound on/off, haptics on/off, quit. Opening it sets the
// time scale to 0 (the game stops; the window keeps drawing) and closing puts the old scale back. The
// switches are the player's preferences "PrefsSoundEnabled" and "PrefsHapticEnabled" (int 1 on, 0 off;
// on when unset), which the game reads.
#pragma once

namespace engine {
class World;
}

namespace render {

class PauseMenu {
 public:
  static constexpr const char* kSoundKey = "PrefsSoundEnabled";
  static constexpr const char* kHapticKey = "PrefsHapticEnabled";

  enum class Choice { None, Quit };

  bool open() const { return open_; }
  void Open(engine::World& world);
  void Close(engine::World& world);
  void Toggle(engine::World& world) { open_ ? Close(world) : Open(world); }

  /// Draws the menu (inside an ImGui frame) while open; Quit when the player asked to leave.
  Choice Draw(engine::World& world);

 private:
  bool open_ = false;
  float savedTimeScale_ = 1;
};

}  // namespace render
