// The play analytics' events and their parameters in the order they are sent, as the designers listed
// them: what the tests hold the JSON lines to.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace game::testing {

inline const std::map<std::string, std::vector<std::string>>& EventCatalogue() {
  static const std::map<std::string, std::vector<std::string>> catalogue{
      {"abtest_name", {"abtest_name", "abtest_branch"}},
      {"level_start", {"level_number", "level_id", "try_count", "death_total", "time_total"}},
      {"try_complete",
       {"level_number", "level_id", "time", "time_total", "try_count", "death_total", "currency_count",
        "multiplier", "try_result", "eat_enemy_count", "death_culprit"}},
      {"vellix_upgrade",
       {"level_number", "level_id", "upgrade_id", "upgrade_level", "currency_id", "currency_count",
        "try_count", "death_total", "time_total"}},
      {"shop_buy",
       {"level_number", "level_id", "item_id", "currency_id", "currency_count", "death_total", "time_total"}},
  };
  return catalogue;
}

/// The enemy kinds of "eat_enemy_count", in order.
inline const std::vector<std::string>& EnemyKindNames() {
  static const std::vector<std::string> names{"Runaway", "Melee",      "Shooting",         "ShootingHeavy",
                                              "Car",     "Helicopter", "HelicopterTrooper"};
  return names;
}

}  // namespace game::testing
