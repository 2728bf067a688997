// Update priorities of entity components: lower values update first. Custom takes the component's own value.
#pragma once

namespace game {

enum class UpdatePriorityEnum {
  High = 0,
  Medium = 250,
  Low = 500,
  Custom = -1,
};

}  // namespace game
