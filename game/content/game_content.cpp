#include "game/content/game_content.h"

#include <algorithm>
#include <set>

#include "game/content/content_error.h"
#include "game/content/content_reader.h"
#include "game/content/publisher_content.h"

#ifndef VELLIX_CONTENT_DIR
#define VELLIX_CONTENT_DIR "content"
#endif

namespace game {
namespace {

constexpr float kBig = 1e6f;

CreatureSettings ReadCreature(const ContentReader& in, CreatureSettings base) {
  in.ExpectOnlyKeys({"health", "moveSpeed", "headRotateSpeed", "tentaclesRotateSpeed", "tentacleCount",
                     "defaultTentacleCount", "reachRadius", "tipRadius", "breakDistance", "eatTime",
                     "stretchMultiplier", "disconnectSightCoolDown", "cameraOffset", "cameraSmoothTime",
                     "position", "grabPitch"});
  base.health = in.Integer("health", base.health, 1, 1000);
  base.moveSpeed = in.Number("moveSpeed", base.moveSpeed, 0.1f, 100);
  base.headRotateSpeed = in.Number("headRotateSpeed", base.headRotateSpeed, 0, 1000);
  base.tentaclesRotateSpeed = in.Number("tentaclesRotateSpeed", base.tentaclesRotateSpeed, 0, 1000);
  base.tentacleCount = in.Integer("tentacleCount", base.tentacleCount, 1, 16);
  base.defaultTentacleCount = in.Integer("defaultTentacleCount", base.defaultTentacleCount, 1, 16);
  if (base.defaultTentacleCount > base.tentacleCount) {
    in.Fail("defaultTentacleCount", "at most tentacleCount (" + std::to_string(base.tentacleCount) + ")");
  }
  base.reachRadius = in.Number("reachRadius", base.reachRadius, 0.5f, 50);
  base.tipRadius = in.Number("tipRadius", base.tipRadius, 0.05f, 5);
  base.breakDistance = in.Number("breakDistance", base.breakDistance, 0.1f, 100);
  base.eatTime = in.Number("eatTime", base.eatTime, 0.05f, 10);
  base.stretchMultiplier = in.Number("stretchMultiplier", base.stretchMultiplier, 0.1f, 10);
  base.disconnectSightCoolDown = in.Number("disconnectSightCoolDown", base.disconnectSightCoolDown, 0, 10);
  base.cameraOffset = in.Vector3("cameraOffset", base.cameraOffset);
  base.cameraSmoothTime = in.Number("cameraSmoothTime", base.cameraSmoothTime, 0.01f, 5);
  base.position = in.Vector3("position", base.position);
  base.grabPitch = in.Number("grabPitch", base.grabPitch, 0.1f, 3);
  return base;
}

EconomyContent ReadEconomy(const ContentReader& in) {
  in.ExpectOnlyKeys({"defaultCoins", "coinSpawnPeriod", "coinLifeTime", "coinsPerBurst"});
  EconomyContent economy;
  economy.defaultCoins = in.Integer("defaultCoins", 0, 0, 1000000000);
  economy.coinSpawnPeriod = in.Number("coinSpawnPeriod", economy.coinSpawnPeriod, 0.001f, 5);
  economy.coinLifeTime = in.Number("coinLifeTime", economy.coinLifeTime, 0.01f, 10);
  economy.coinsPerBurst = in.Integer("coinsPerBurst", economy.coinsPerBurst, 0, 50);
  return economy;
}

void ReadCivilian(const ContentReader& in, CivilianSettings& s) {
  s.speed = in.Number("speed", s.speed, 0, 50);
  s.runawayDistance = in.Number("runawayDistance", s.runawayDistance, 0, 100);
  s.destroyDistance = in.Number("destroyDistance", s.destroyDistance, 1, 1000);
  s.chaoticMovement = in.Bool("chaoticMovement", s.chaoticMovement);
  s.ragdoll = in.Bool("ragdoll", s.ragdoll);
  s.color = in.ColorValue("color", s.color);
}

void ReadSoldier(const ContentReader& in, SoldierSettings& s) {
  s.speed = in.Number("speed", s.speed, 0, 50);
  s.shotDistance = in.Number("shotDistance", s.shotDistance, 0, 100);
  s.stopShotDistance = in.Number("stopShotDistance", s.stopShotDistance, 0, 100);
  s.attackPeriod = in.Number("attackPeriod", s.attackPeriod, 0.05f, 60);
  s.bulletSpeed = in.Number("bulletSpeed", s.bulletSpeed, 0.1f, 200);
  s.secondaryWeaponShotPeriod =
      in.Number("secondaryWeaponShotPeriod", s.secondaryWeaponShotPeriod, 0.05f, 60);
  s.color = in.ColorValue("color", s.color);
}

EnemyKindContent ReadKind(const ContentReader& in) {
  EnemyKindContent kind;
  kind.name = in.String("name");
  if (kind.name.empty()) in.Fail("name", "a non-empty name");
  std::string type =
      in.Choice("type", {"civilian", "soldier", "heavySoldier", "melee", "car", "helicopter", "paratrooper"});
  if (type == "civilian") {
    in.ExpectOnlyKeys({"name", "type", "speed", "color", "runawayDistance", "destroyDistance",
                       "chaoticMovement", "ragdoll"});
    kind.type = EnemyKindContent::Type::Civilian;
    kind.civilian.name = kind.name;
    ReadCivilian(in, kind.civilian);
  } else if (type == "soldier" || type == "heavySoldier" || type == "paratrooper") {
    in.ExpectOnlyKeys({"name", "type", "speed", "color", "shotDistance", "stopShotDistance", "attackPeriod",
                       "bulletSpeed", "secondaryWeaponShotPeriod"});
    kind.type = type == "soldier"        ? EnemyKindContent::Type::Soldier
                : type == "heavySoldier" ? EnemyKindContent::Type::HeavySoldier
                                         : EnemyKindContent::Type::Paratrooper;
    kind.soldier = kind.type == EnemyKindContent::Type::HeavySoldier  ? HeavySoldierSettings()
                   : kind.type == EnemyKindContent::Type::Paratrooper ? ParatrooperSettings()
                                                                      : SoldierSettings{};
    kind.soldier.name = kind.name;
    ReadSoldier(in, kind.soldier);
  } else if (type == "melee") {
    in.ExpectOnlyKeys({"name", "type", "speed", "color", "attackPeriod", "reach"});
    kind.type = EnemyKindContent::Type::Melee;
    kind.melee.name = kind.name;
    kind.melee.speed = in.Number("speed", kind.melee.speed, 0, 50);
    kind.melee.attackPeriod = in.Number("attackPeriod", kind.melee.attackPeriod, 0.05f, 60);
    kind.melee.reach = in.Number("reach", kind.melee.reach, 0.1f, 10);
    kind.melee.color = in.ColorValue("color", kind.melee.color);
  } else if (type == "car") {
    in.ExpectOnlyKeys({"name", "type", "speed", "color", "shotDistance", "stopShotDistance", "attackPeriod",
                       "bulletSpeed"});
    kind.type = EnemyKindContent::Type::Car;
    kind.car.name = kind.name;
    kind.car.speed = in.Number("speed", kind.car.speed, 0, 50);
    kind.car.shotDistance = in.Number("shotDistance", kind.car.shotDistance, 0, 100);
    kind.car.stopShotDistance = in.Number("stopShotDistance", kind.car.stopShotDistance, 0, 100);
    kind.car.attackPeriod = in.Number("attackPeriod", kind.car.attackPeriod, 0.05f, 60);
    kind.car.bulletSpeed = in.Number("bulletSpeed", kind.car.bulletSpeed, 0.1f, 200);
    kind.car.color = in.ColorValue("color", kind.car.color);
  } else {
    in.ExpectOnlyKeys(
        {"name", "type", "speed", "color", "stopDistance", "spawnPeriod", "flightHeight", "paratrooper"});
    kind.type = EnemyKindContent::Type::Helicopter;
    kind.helicopter.name = kind.name;
    kind.helicopter.speed = in.Number("speed", kind.helicopter.speed, 0, 50);
    kind.helicopter.stopDistance = in.Number("stopDistance", kind.helicopter.stopDistance, 0, 100);
    kind.helicopter.spawnPeriod = in.Number("spawnPeriod", kind.helicopter.spawnPeriod, 0.1f, 120);
    kind.helicopter.flightHeight = in.Number("flightHeight", kind.helicopter.flightHeight, 1, 100);
    kind.helicopter.color = in.ColorValue("color", kind.helicopter.color);
    kind.paratrooperKind = in.String("paratrooper");
  }
  return kind;
}

std::vector<EnemyKindContent> ReadKinds(const ContentReader& file) {
  file.ExpectOnlyKeys({"kinds"});
  std::vector<EnemyKindContent> kinds;
  std::vector<ContentReader> entries = file.Array("kinds", 1);
  for (const ContentReader& entry : entries) {
    EnemyKindContent kind = ReadKind(entry);
    for (const auto& earlier : kinds) {
      if (earlier.name == kind.name)
        entry.Fail("name", "a name no other kind has (\"" + kind.name + "\" is taken)");
    }
    kinds.push_back(std::move(kind));
  }
  // Helicopters drop a paratrooper kind of this file.
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i].type != EnemyKindContent::Type::Helicopter) continue;
    auto it = std::find_if(kinds.begin(), kinds.end(),
                           [&](const EnemyKindContent& k) { return k.name == kinds[i].paratrooperKind; });
    if (it == kinds.end() || it->type != EnemyKindContent::Type::Paratrooper) {
      entries[i].Fail("paratrooper", "the name of a kind of type \"paratrooper\"");
    }
  }
  return kinds;
}

ObstacleContent ReadObstacle(const ContentReader& in) {
  in.ExpectOnlyKeys({"center", "size", "yaw", "color"});
  ObstacleContent obstacle;
  obstacle.center = in.Vector3("center");
  obstacle.size = in.Vector3("size");
  if (obstacle.size.x <= 0 || obstacle.size.y <= 0 || obstacle.size.z <= 0)
    in.Fail("size", "three sizes > 0");
  obstacle.yaw = in.Number("yaw", 0, -360, 360);
  obstacle.color = in.ColorValue("color", obstacle.color);
  return obstacle;
}

void ReadSpawnDistances(const ContentReader& in, SpawnPlacementContent& spawner) {
  spawner.randomOffset = in.Number("randomOffset", 0, 0, 100);
  spawner.spawnDistanceX = in.Number("spawnDistanceX", 0, kBig);
  spawner.spawnDistanceZ = in.Number("spawnDistanceZ", 0, kBig);
  spawner.spawnDistanceMultiplier = in.Number("spawnDistanceMultiplier", 1, 0, 100);
}

StartSpawnerContent ReadStartSpawner(const ContentReader& in) {
  in.ExpectOnlyKeys(
      {"pool", "count", "randomOffset", "spawnDistanceX", "spawnDistanceZ", "spawnDistanceMultiplier"});
  StartSpawnerContent spawner;
  spawner.pool = in.String("pool");
  spawner.count = in.Integer("count", 0, 500);
  ReadSpawnDistances(in, spawner);
  return spawner;
}

EnemySpawnerContent ReadEnemySpawner(const ContentReader& in) {
  in.ExpectOnlyKeys({"pool", "randomOffset", "spawnDistanceX", "spawnDistanceZ", "spawnDistanceMultiplier",
                     "spawnPeriod", "decreaseStep", "minPeriod", "maxEnemyCount", "eatCountToSpawn"});
  EnemySpawnerContent spawner;
  spawner.pool = in.String("pool");
  ReadSpawnDistances(in, spawner);
  spawner.spawnPeriod = in.Number("spawnPeriod", 0.01f, 600);
  spawner.decreaseStep = in.Number("decreaseStep", 0, 0, 600);
  spawner.minPeriod = in.Number("minPeriod", 0.01f, 600);
  spawner.maxEnemyCount = in.Integer("maxEnemyCount", 0, 1000);
  spawner.eatCountToSpawn = in.Integer("eatCountToSpawn", 0, 0, 100000);
  return spawner;
}

LevelContent ReadLevel(const ContentReader& in, const std::string& sceneName,
                       const CreatureSettings& creature, const std::vector<EnemyKindContent>& kinds) {
  in.ExpectOnlyKeys({"sceneName", "enemyCountToWin", "ground", "obstacles", "creature", "tapCountToDestroy",
                     "pools", "startSpawners", "enemySpawners", "useSpawnersManager", "placed",
                     "finishLine"});
  LevelContent level;
  level.sceneName = in.String("sceneName");
  if (level.sceneName != sceneName)
    in.Fail("sceneName", "\"" + sceneName + "\", the scene the file is named after");
  level.enemyCountToWin = in.Integer("enemyCountToWin", 1, 100000);
  ContentReader ground = in.Child("ground");
  ground.ExpectOnlyKeys({"size", "color"});
  level.groundSize = ground.Vector2("size");
  if (level.groundSize.x < 10 || level.groundSize.y < 10)
    ground.Fail("size", "a width and depth of at least 10");
  level.groundColor = ground.ColorValue("color", level.groundColor);
  for (const ContentReader& obstacle : in.OptionalArray("obstacles"))
    level.obstacles.push_back(ReadObstacle(obstacle));
  level.creature = in.Has("creature") ? ReadCreature(in.Child("creature"), creature) : creature;
  level.tapCountToDestroy = in.Integer("tapCountToDestroy", level.tapCountToDestroy, 1, 1000);

  std::vector<std::string> pools = in.Strings("pools");
  for (size_t i = 0; i < pools.size(); ++i) {
    bool known = std::any_of(kinds.begin(), kinds.end(),
                             [&](const EnemyKindContent& k) { return k.name == pools[i]; });
    if (!known) in.Array("pools")[i].FailHere("the name of a kind in enemies.json");
  }
  level.pools = pools;
  auto checkPool = [&](const ContentReader& entry, const std::string& pool) {
    if (std::find(pools.begin(), pools.end(), pool) == pools.end())
      entry.Fail("pool", "one of this level's pools");
  };
  for (const ContentReader& entry : in.OptionalArray("startSpawners")) {
    level.startSpawners.push_back(ReadStartSpawner(entry));
    checkPool(entry, level.startSpawners.back().pool);
  }
  for (const ContentReader& entry : in.OptionalArray("enemySpawners")) {
    level.enemySpawners.push_back(ReadEnemySpawner(entry));
    checkPool(entry, level.enemySpawners.back().pool);
  }
  level.useSpawnersManager = in.Bool("useSpawnersManager", false);
  for (const ContentReader& entry : in.OptionalArray("placed")) {
    entry.ExpectOnlyKeys({"kind", "position", "yaw"});
    PlacedEnemyContent placed{entry.String("kind"), entry.Vector3("position"),
                              entry.Number("yaw", 0, -360, 360)};
    bool known = std::any_of(kinds.begin(), kinds.end(),
                             [&](const EnemyKindContent& k) { return k.name == placed.kind; });
    if (!known) entry.Fail("kind", "the name of a kind in enemies.json");
    level.placed.push_back(placed);
  }
  if (auto finish = in.OptionalChild("finishLine")) {
    finish->ExpectOnlyKeys({"center", "size", "delay"});
    level.finishLine = FinishLineContent{finish->Vector3("center"), finish->Vector3("size"),
                                         finish->Number("delay", 1, 0, 60)};
  }
  return level;
}

std::shared_ptr<const LevelsQueue> ReadQueue(const ContentReader& in, GameContent& content) {
  in.ExpectOnlyKeys({"scenesLoadType", "countBonusLevels", "levels"});
  std::string order = in.Choice("scenesLoadType", {"Linear", "Random", "RandomAfterLinear"});
  content.scenesLoadType = order == "Linear"   ? ScenesLoadType::Linear
                           : order == "Random" ? ScenesLoadType::Random
                                               : ScenesLoadType::RandomAfterLinear;
  content.countBonusLevels = in.Bool("countBonusLevels", false);
  auto queue = std::make_shared<LevelsQueue>();
  std::set<std::string> names;
  for (const ContentReader& entry : in.Array("levels", 1)) {
    entry.ExpectOnlyKeys({"sceneName", "isRepeatable"});
    PlayableLevel level;
    level.sceneName = entry.String("sceneName");
    level.isRepeatable = entry.Bool("isRepeatable", true);
    if (level.sceneName.empty() || level.sceneName.find_first_of("/\\.") != std::string::npos) {
      entry.Fail("sceneName", "a scene name without '/', '\\' or '.'");
    }
    if (!names.insert(level.sceneName).second)
      entry.Fail("sceneName", "a scene that is not in the queue twice");
    queue->levels.push_back(level);
  }
  bool anyRepeatable = std::any_of(queue->levels.begin(), queue->levels.end(),
                                   [](const PlayableLevel& l) { return l.isRepeatable; });
  if (!anyRepeatable) in.Fail("levels", "at least one repeatable level");
  if (content.scenesLoadType != ScenesLoadType::Linear && queue->levels.size() < 2) {
    in.Fail("levels", "at least two levels for a random order");
  }
  return queue;
}

}  // namespace

const LevelContent* GameContent::FindLevel(std::string_view sceneName) const {
  auto it = std::find_if(levels.begin(), levels.end(),
                         [&](const LevelContent& l) { return l.sceneName == sceneName; });
  return it == levels.end() ? nullptr : &*it;
}

const EnemyKindContent* GameContent::FindKind(std::string_view name) const {
  auto it = std::find_if(enemyKinds.begin(), enemyKinds.end(),
                         [&](const EnemyKindContent& k) { return k.name == name; });
  return it == enemyKinds.end() ? nullptr : &*it;
}

std::filesystem::path GameContent::BuiltInDirectory() {
  return VELLIX_CONTENT_DIR;
}

GameContent GameContent::Load(const std::filesystem::path& directory) {
  GameContent content;
  content.directory = directory;
  ContentReader game = ContentReader::FromFile(directory, "game.json");
  game.ExpectOnlyKeys({"creature", "economy"});
  content.creature = ReadCreature(game.Child("creature"), CreatureSettings{});
  content.economy = ReadEconomy(game.Child("economy"));
  content.enemyKinds = ReadKinds(ContentReader::FromFile(directory, "enemies.json"));
  content.queue = ReadQueue(ContentReader::FromFile(directory, "levels_queue.json"), content);
  for (const PlayableLevel& entry : content.queue->levels) {
    std::string file = "levels/" + entry.sceneName + ".json";
    content.levels.push_back(ReadLevel(ContentReader::FromFile(directory, file), entry.sceneName,
                                       content.creature, content.enemyKinds));
  }
  content.publisher = PublisherContent::Load(directory);
  return content;
}

}  // namespace game
