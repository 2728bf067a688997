// LogCall: a diagnostic entity part that, every update, has its entity's UpdateCounter log its count
// next to this part's priority. With both at the same priority the count shows which one runs first.
#pragma once

#include "engine/core/ref.h"
#include "game/framework/entity_component.h"
#include "game/framework/update_counter.h"

namespace game {

class LogCall : public EntityComponent {
 public:
  /// Finds the entity's UpdateCounter and calls its SetLog; nothing when there is none.
  void OnEntityUpdate() override;

 private:
  engine::Ref<UpdateCounter> _updateCounter;
  [[maybe_unused]] int _testChildParameterForEditor = 5;
};

}  // namespace game
