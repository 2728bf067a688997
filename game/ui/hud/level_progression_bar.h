// The end-of-try bar: counts up, one percent per frame, to the share of the quota reached.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/coroutine/coroutine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LevelProgressionBar : public engine::Component {
 public:
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Text> percentText;

  /// Text: the integer part of fillAmount x 100 and "%"; bar: fillAmount.
  void UpdateBar(float fillAmount);
  /// Starts the count-up (the finish panel calls it when a try ends).
  void StartCount();

 protected:
  void Start() override { UpdateBar(0); }

 private:
  engine::Coroutine CountUp(float reached);
};

}  // namespace game
