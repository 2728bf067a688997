// CountUpText: counts the number at the end of a label up from 0 each time its object is shown, ending on
// the text the label was given ("People eaten: 37" shows "People eaten: 0", 1, ... 37 over `duration`
// seconds of game time). A label without a number at its end is left alone.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class CountUpText : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  /// Seconds from 0 to the number. [Limit: > 0]
  float duration = 1;

  bool counting() const { return counting_; }

 protected:
  void OnEnable() override { pending_ = true; }
  // After the frame's updates, so the text set when the object was shown is the one counted to.
  void LateUpdate() override;

 private:
  void Begin();

  bool pending_ = false;
  bool counting_ = false;
  std::string prefix_;
  long long target_ = 0;
  float elapsed_ = 0;
};

}  // namespace game
