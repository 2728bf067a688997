// FinishStarsOnShow: plays the finish panel's star sequence (FinishPanel::AnimateStars) each time the panel
// opens for a try, as the level scenes want it; sits on the panel's object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {
namespace Templates::UI {
class FinishPanel;
}

class FinishStarsOnShow : public engine::Component {
 public:
  engine::Ref<Templates::UI::FinishPanel> panel;

 protected:
  void OnEnable() override;
};

}  // namespace game
