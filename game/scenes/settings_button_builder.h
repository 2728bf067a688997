// SettingsButtonBuilder: the pre-play screen's settings button at the top left, under the window's pause
// button. A tap opens the publisher SDK's settings screen (Settings::OpenSettings); the button goes when
// the try starts.
#pragma once

namespace engine {
class Button;
class Transform;
class World;
}  // namespace engine

namespace game {

class SettingsButtonBuilder {
 public:
  static constexpr const char* kName = "SettingsButton";

  static engine::Button& Build(engine::World& world, engine::Transform& canvas);
};

}  // namespace game
