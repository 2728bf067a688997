// FinishStar: one star of the finish panel. SetVisible drives its animation controller's "FinishStarPopup"
// and shows or hides the lit star.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game::Templates::UI {

class FinishStar : public engine::Component {
 public:
  /// Declares the bool "FinishStarPopup".
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> starToActivate;

  void SetVisible(bool value);
};

}  // namespace game::Templates::UI
