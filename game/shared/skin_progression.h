// SkinProgression: the authored skin table of the shop, in SkinType order (element i describes SkinType
// number i, because the shop looks steps up by skin number), at least one step per shop slot. The content
// reader checks both.
#pragma once

#include <vector>

#include "game/shared/skin_progression_step.h"

namespace game {

struct SkinProgression {
  std::vector<SkinProgressionStep> steps;

  /// The step of `skinType`, or null when the table has none for that number.
  const SkinProgressionStep* Step(SkinType skinType) const {
    auto index = static_cast<size_t>(skinType);
    return index < steps.size() ? &steps[index] : nullptr;
  }
};

}  // namespace game
