// HealthView: the health bar. When the try starts it takes the scene's Health, counts its hit points then
// as the full bar, and redraws on every hit: fill = current / MaxHealth.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace game {

class Health;

class HealthView : public engine::Component {
 public:
  /// A filled image.
  engine::Ref<engine::Image> fillImage;
  int MaxHealth = 0;
  engine::Ref<Health> playerHealth;

  void UpdateBar();

 protected:
  void Awake() override;

 private:
  void Follow();
};

}  // namespace game
