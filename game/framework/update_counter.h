// UpdateCounter: a diagnostic entity part that counts its updates and logs them next to a LogCall's
// priority, to show the update order in the log.
#pragma once

#include "game/framework/entity_component.h"

namespace game {

class UpdateCounter : public EntityComponent {
 public:
  void OnEntityUpdate() override { ++_countUpdates; }

  /// Warns "Priority UpdateCounter = {own priority}, Priority LogCall = {priority}, Count updates = {count}".
  void SetLog(int priority) const;

  int countUpdates() const { return _countUpdates; }

 private:
  int _countUpdates = 0;
};

}  // namespace game
