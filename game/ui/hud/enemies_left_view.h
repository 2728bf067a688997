// The in-play enemy counter: "Enemies left: " and the number, with a bar of the remaining share.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class EnemiesLeftView : public engine::Component {
 public:
  engine::Ref<engine::Text> enemiesLeftText;
  engine::Ref<engine::Image> fillImage;

  /// Refreshes 0.01 s later, so the hub's own OnEat callback has counted the eat whatever the order.
  void UpdateBar();
  void UpdateText(const std::string& text, int count);

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace game
