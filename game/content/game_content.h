// The game's authored content, loaded and checked as a whole before any scene is built: the level queue,
// every level scene, the enemy kinds, the creature's and the economy's defaults.
//
// Files under the content folder (see content/README.md):
//   game.json           creature defaults, starting coins, coin flight
//   levels_queue.json   the level queue, its load order and whether bonus levels count
//   enemies.json        the enemy kinds
//   looks.json          how each enemy type, the wreck, the bullet and the creature look, part by part
//   scenery.json        the props levels are dressed with and the themes (sky, fog, scattered props)
//   levels/<scene>.json one file per level scene of the queue
//   upgrades.json, skins.json  the price tables of the upgrades and the skin shop
//   items.json          the item catalogue: inventory groups, shop groups, tabs, gifts, worn looks
//   publisher/          the publisher SDK's configuration and language table (PublisherContent)
//
// Load() throws a ContentError naming the file, the JSON path and what was expected, for anything wrong,
// including references between files (a queue entry without a level file, a spawner of an unknown pool).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/enemy_kind_content.h"
#include "game/content/level_content.h"
#include "game/content/looks.h"
#include "game/content/scenery.h"
#include "game/economy/items/item_catalog.h"
#include "game/framework/levels_queue.h"
#include "game/framework/scenes_load_type.h"
#include "game/publisher_sdk/publisher_assets.h"
#include "game/shared/creature_settings.h"
#include "game/shared/economy_settings.h"
#include "game/shared/progression_data.h"
#include "game/shared/skin_progression.h"

namespace game {

struct GameContent {
  std::filesystem::path directory;
  std::shared_ptr<const LevelsQueue> queue;
  ScenesLoadType scenesLoadType = ScenesLoadType::RandomAfterLinear;
  bool countBonusLevels = false;
  /// In queue order.
  std::vector<LevelContent> levels;
  std::vector<EnemyKindContent> enemyKinds;
  Looks looks;
  Scenery scenery;
  CreatureSettings creature;
  EconomySettings economy;
  /// The upgrade tracks' price tables (upgrades.json) and the skin shop's table (skins.json).
  ProgressionData upgrades;
  SkinProgression skins;
  /// The item shop, the inventory and the gifts (items.json).
  ItemCatalog items;
  Quorvel::Tessel::PublisherAssets publisher;

  static constexpr const char* kLooksFile = "looks.json";
  static constexpr const char* kSceneryFile = "scenery.json";

  const LevelContent* FindLevel(std::string_view sceneName) const;
  const EnemyKindContent* FindKind(std::string_view name) const;

  static GameContent Load(const std::filesystem::path& directory);
  /// "levels/<sceneName>.json", relative to the content folder.
  static std::string LevelFile(const std::string& sceneName);
  /// The content folder that ships with the game.
  static std::filesystem::path BuiltInDirectory();
};

}  // namespace game
