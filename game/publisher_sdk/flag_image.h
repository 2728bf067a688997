// FlagImage: a language's flag on the canvas, drawn as its stripes (FlagPicture): one child image per
// stripe, made once for the most stripes a flag may have; SetFlag shows as many as the flag has.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/publisher_sdk/language_table.h"

namespace game::Quorvel::Tessel {

class FlagImage : public engine::Component {
 public:
  static constexpr int kMaxStripes = 8;

  /// Makes the stripe images under this object (which has a RectTransform).
  void Build();
  void SetFlag(const FlagPicture& flag);
  /// The stripes shown, in order.
  std::vector<const engine::Image*> ShownStripes() const;

 private:
  std::vector<engine::Ref<engine::Image>> stripes_;
};

}  // namespace game::Quorvel::Tessel
