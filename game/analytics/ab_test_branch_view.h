// ABTestBranchView: writes the player's A/B-test branch (the publisher SDK's sample, the text the
// "abtest_branch" parameter carries) on a label when the scene starts; empty when no test runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class ABTestBranchView : public engine::Component {
 public:
  engine::Ref<engine::Text> branchText;

 protected:
  void Start() override;
};

}  // namespace game
