// EquippedItemData: which item of which group was just equipped; an item hands it to the inventory so the
// others of its group are taken off.
#pragma once

#include <string>
#include <utility>

namespace game {

class EquippedItemData {
 public:
  EquippedItemData(std::string groupName, std::string name)
      : GroupName(std::move(groupName)), Name(std::move(name)) {}

  const std::string GroupName;
  const std::string Name;
};

}  // namespace game
