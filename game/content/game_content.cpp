/*
 * Reads the content folder into one GameContent and checks it on the way, so wrong data stops the
 * load with a message saying what was expected. GameContent::Load drives everything: each JSON
 * file gets a Read function that copies values over the defaults of a plain settings struct,
 * passing the allowed range along with the key. Files are taken in order of dependency, since
 * levels refer to the creature, the enemy kinds, the scenery and the queue read before them.
 * Within a level the same holds: ground and pools come first, then what stands on the ground or
 * draws from a pool, then the sums over all enemies.
 */
#include "game/content/game_content.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "game/content/content_error.h"
#include "game/content/content_reader.h"
#include "game/content/item_content.h"
#include "game/content/progression_content.h"
#include "game/content/publisher_content.h"

#ifndef VELLIX_CONTENT_DIR
// Used when the build does not define the folder itself; this path is relative, so it then depends
// on the working directory of the process.
#define VELLIX_CONTENT_DIR "content"
#endif

namespace game {
namespace {

/// Positions of things in a level: within the largest ground.
constexpr Limit kPosition{-LevelContent::kGroundSize.max, LevelContent::kGroundSize.max};

// Serves two callers: Load passes a fresh CreatureSettings for game.json, and ReadLevel passes the
// result of that as `base`, so a level's own creature block is laid over the game's defaults.
// `base` is taken by value, so the caller's defaults stay unchanged for the next level.
CreatureSettings ReadCreature(const ContentReader& in, CreatureSettings base) {
  using S = CreatureSettings;
  base.health = in.Integer("health", base.health, S::kHealth);
  base.moveSpeed = in.Number("moveSpeed", base.moveSpeed, S::kMoveSpeed);
  base.headRotateSpeed = in.Number("headRotateSpeed", base.headRotateSpeed, S::kRotateSpeed);
  base.tentaclesRotateSpeed = in.Number("tentaclesRotateSpeed", base.tentaclesRotateSpeed, S::kRotateSpeed);
  base.tentacleCount = in.Integer("tentacleCount", base.tentacleCount, S::kTentacleCount);
  base.defaultTentacleCount =
      in.Integer("defaultTentacleCount", base.defaultTentacleCount, S::kTentacleCount);
  // Compares the two merged values, so a level that overrides just one of them can fail. With
  // defaults of tentacleCount 8 and defaultTentacleCount 6, a level that sets only tentacleCount
  // to 4 is refused, because 6 > 4.
  if (base.defaultTentacleCount > base.tentacleCount) {
    in.Fail("defaultTentacleCount", "at most tentacleCount (" + std::to_string(base.tentacleCount) + ")");
  }
  base.reachRadius = in.Number("reachRadius", base.reachRadius, S::kReachRadius);
  base.tipRadius = in.Number("tipRadius", base.tipRadius, S::kTipRadius);
  base.breakDistance = in.Number("breakDistance", base.breakDistance, S::kBreakDistance);
  base.eatTime = in.Number("eatTime", base.eatTime, S::kEatTime);
  base.stretchMultiplier = in.Number("stretchMultiplier", base.stretchMultiplier, S::kStretchMultiplier);
  base.disconnectSightCoolDown =
      in.Number("disconnectSightCoolDown", base.disconnectSightCoolDown, S::kDisconnectSightCoolDown);
  base.cameraOffset = in.Vector3("cameraOffset", base.cameraOffset, S::kCameraOffset);
  base.cameraSmoothTime = in.Number("cameraSmoothTime", base.cameraSmoothTime, S::kCameraSmoothTime);
  // This range is only a coarse bound that knows no particular level. ReadLevel checks the start
  // again with Ground::Check, once the size of the level's ground is known.
  base.position = in.Vector3("position", base.position, kPosition);
  base.grabPitch = in.Number("grabPitch", base.grabPitch, S::kGrabPitch);
  return base;
}

// Unlike the creature, the economy has no override per level: the defaults come from the struct
// itself and Load calls this once.
EconomySettings ReadEconomy(const ContentReader& in) {
  using E = EconomySettings;
  EconomySettings economy;
  economy.defaultCoins = in.Integer("defaultCoins", economy.defaultCoins, E::kDefaultCoins);
  economy.coinSpawnPeriod = in.Number("coinSpawnPeriod", economy.coinSpawnPeriod, E::kCoinSpawnPeriod);
  economy.coinLifeTime = in.Number("coinLifeTime", economy.coinLifeTime, E::kCoinLifeTime);
  economy.coinsPerBurst = in.Integer("coinsPerBurst", economy.coinsPerBurst, E::kCoinsPerBurst);
  return economy;
}

// Shared by the soldier types and cars. `s` comes in holding the defaults of the calling type, so
// the same missing key can end up with a different value for each type.
ShotSettings ReadShot(const ContentReader& in, ShotSettings s) {
  s.shotDistance = in.Number("shotDistance", s.shotDistance, ShotSettings::kShotDistance);
  s.stopShotDistance = in.Number("stopShotDistance", s.stopShotDistance, ShotSettings::kStopShotDistance);
  s.attackPeriod = in.Number("attackPeriod", s.attackPeriod, ShotSettings::kAttackPeriod);
  s.bulletSpeed = in.Number("bulletSpeed", s.bulletSpeed, ShotSettings::kBulletSpeed);
  return s;
}

void ReadCivilian(const ContentReader& in, CivilianSettings& s) {
  s.runawayDistance = in.Number("runawayDistance", s.runawayDistance, CivilianSettings::kRunawayDistance);
  s.destroyDistance = in.Number("destroyDistance", s.destroyDistance, CivilianSettings::kDestroyDistance);
  s.chaoticMovement = in.Bool("chaoticMovement", s.chaoticMovement);
  s.ragdoll = in.Bool("ragdoll", s.ragdoll);
  s.outfits = in.Bool("outfits", s.outfits);
}

// The secondary weapon's period is looked up just for heavy soldiers; for the others the member
// keeps the value it came in with.
void ReadSoldier(const ContentReader& in, SoldierSettings& s, bool heavy) {
  s.shot = ReadShot(in, s.shot);
  if (heavy) {
    s.secondaryWeaponShotPeriod = in.Number("secondaryWeaponShotPeriod", s.secondaryWeaponShotPeriod,
                                            SoldierSettings::kSecondaryWeaponShotPeriod);
  }
}

void ReadHelicopter(const ContentReader& in, HelicopterSettings& s) {
  s.stopDistance = in.Number("stopDistance", s.stopDistance, HelicopterSettings::kStopDistance);
  s.spawnPeriod = in.Number("spawnPeriod", s.spawnPeriod, HelicopterSettings::kSpawnPeriod);
  s.flightHeight = in.Number("flightHeight", s.flightHeight, HelicopterSettings::kFlightHeight);
}

/// What every kind has: its name, speed and colour.
template <class Settings>
void ReadCommon(const ContentReader& in, const std::string& name, Settings& s) {
  // The name is copied into the settings as well as the kind, so code that is handed only the
  // settings still has it. Any settings struct with name, speed and color members can be passed
  // here.
  s.name = name;
  s.speed = in.Number("speed", s.speed, kEnemySpeed);
  s.color = in.ColorValue("color", s.color);
}

// Fills the one settings member that belongs to the kind's type. The other members keep their
// defaults and mean nothing, so `type` has to be looked at before any of them is used.
EnemyKindContent ReadKind(const ContentReader& in) {
  using Type = EnemyKindContent::Type;
  EnemyKindContent kind;
  kind.name = in.String("name");
  // The name is the key that pools, placed enemies and helicopters refer to, so an empty one is
  // refused before the rest is read.
  if (kind.name.empty()) in.Fail("name", "a non-empty name");
  std::string type =
      in.Choice("type", {"civilian", "soldier", "heavySoldier", "melee", "car", "helicopter", "paratrooper"});
  if (type == "civilian") {
    kind.type = Type::Civilian;
    ReadCommon(in, kind.name, kind.civilian);
    ReadCivilian(in, kind.civilian);
  } else if (type == "soldier" || type == "heavySoldier" || type == "paratrooper") {
    kind.type = type == "soldier"        ? Type::Soldier
                : type == "heavySoldier" ? Type::HeavySoldier
                                         : Type::Paratrooper;
    // The starting values must be chosen before ReadCommon and ReadSoldier run, because those take
    // their defaults from what is already in kind.soldier. Assigning later would wipe out the
    // values read from the file.
    kind.soldier = kind.type == Type::HeavySoldier  ? HeavySoldierSettings()
                   : kind.type == Type::Paratrooper ? ParatrooperSettings()
                                                    : SoldierSettings{};
    ReadCommon(in, kind.name, kind.soldier);
    ReadSoldier(in, kind.soldier, kind.type == Type::HeavySoldier);
  } else if (type == "melee") {
    kind.type = Type::Melee;
    ReadCommon(in, kind.name, kind.melee);
    kind.melee.attackPeriod =
        in.Number("attackPeriod", kind.melee.attackPeriod, MeleeSettings::kAttackPeriod);
    kind.melee.reach = in.Number("reach", kind.melee.reach, MeleeSettings::kReach);
  } else if (type == "car") {
    kind.type = Type::Car;
    ReadCommon(in, kind.name, kind.car);
    kind.car.shot = ReadShot(in, kind.car.shot);
  } else {
    // The six other names offered to Choice are handled above, so this branch is the helicopter. A
    // type added to that list needs its own branch, or it would be read as a helicopter.
    kind.type = Type::Helicopter;
    ReadCommon(in, kind.name, kind.helicopter);
    ReadHelicopter(in, kind.helicopter);
    // Stored as a bare name here; it may belong to a kind further down the file, so ReadKinds
    // resolves it after all entries are read.
    kind.paratrooperKind = in.String("paratrooper");
  }
  return kind;
}

std::vector<EnemyKindContent> ReadKinds(const ContentReader& file) {
  std::vector<EnemyKindContent> kinds;
  std::vector<ContentReader> entries = file.Array("kinds", 1, 64);
  for (const ContentReader& entry : entries) {
    EnemyKindContent kind = ReadKind(entry);
    // Compares with the kinds read so far, so the error lands on the second of two equal names.
    // The list is small enough (64 at most) for a plain scan. Names must be unique because
    // FindKind returns the first match.
    for (const auto& earlier : kinds) {
      if (earlier.name == kind.name)
        entry.Fail("name", "a name no other kind has (\"" + kind.name + "\" is taken)");
    }
    kinds.push_back(std::move(kind));
  }
  // Helicopters drop a paratrooper kind of this file.
  for (size_t i = 0; i < kinds.size(); ++i) {
    // A second pass, so that a helicopter may stand before the paratrooper it drops. kinds[i] and
    // entries[i] describe the same entry, since the loop above adds exactly one kind per entry;
    // keep it so, or errors will point at the wrong place.
    if (kinds[i].type != EnemyKindContent::Type::Helicopter) continue;
    auto it = std::find_if(kinds.begin(), kinds.end(),
                           [&](const EnemyKindContent& k) { return k.name == kinds[i].paratrooperKind; });
    // The name has to exist and also be of the right type: a helicopter that names a soldier kind,
    // or itself, is refused like an unknown name.
    if (it == kinds.end() || it->type != EnemyKindContent::Type::Paratrooper) {
      entries[i].Fail("paratrooper", "the name of a kind of type \"paratrooper\"");
    }
  }
  return kinds;
}

/// The level's ground, for checks that things stand on it.
class Ground {
 public:
  // The ground is centred on the origin, so half its size is the furthest a point may lie on each
  // side. A size of 60 by 40 allows x from -30 to 30 and z from -20 to 20.
  explicit Ground(engine::Vec2 size) : half_(size * 0.5f) {}

  /// A position with x and z on the ground and y in [0, maxHeight].
  engine::Vec3 Position(const ContentReader& in, const std::string& key, float maxHeight) const {
    // The first range check is the coarse one for any level; Check then applies this level's own
    // bounds. Both report under the same key.
    engine::Vec3 at = in.Vector3(key, kPosition);
    Check(in, key, at, maxHeight);
    return at;
  }
  void Check(const ContentReader& in, const std::string& key, engine::Vec3 at, float maxHeight) const {
    // The y of half_ is the ground's extent along z, as the size is a Vec2. Points exactly on the
    // edge pass. Only the point itself is tested, so the size of an obstacle or patch centred
    // there plays no part.
    if (std::abs(at.x) > half_.x || std::abs(at.z) > half_.y || at.y < 0 || at.y > maxHeight) {
      in.Fail(key, "a point on the ground (|x| <= " + Format(half_.x) + ", |z| <= " + Format(half_.y) +
                       ", 0 <= y <= " + Format(maxHeight) + ")");
    }
  }

 private:
  // Makes limits readable in messages. std::to_string writes six decimals, so 12.5 arrives as
  // "12.500000" and leaves as "12.5".
  static std::string Format(float value) {
    std::string text = std::to_string(value);
    // The zeros are stripped only down to the decimal point, which is not a zero itself:
    // "20.000000" becomes "20." and not "2".
    text.erase(text.find_last_not_of('0') + 1);
    // Drops the point left behind by whole numbers, turning "20." into "20".
    if (text.back() == '.') text.pop_back();
    return text;
  }

  engine::Vec2 half_;
};

ObstacleContent ReadObstacle(const ContentReader& in, const Ground& ground) {
  ObstacleContent obstacle;
  // The centre's height is bounded by the obstacle height limit; patches, props and the finish
  // line use the same bound.
  obstacle.center = ground.Position(in, "center", ObstacleContent::kHeight.max);
  obstacle.size = in.Vector3("size", ObstacleContent::kSize);
  obstacle.yaw = in.Number("yaw", obstacle.yaw, kYaw);
  obstacle.color = in.ColorValue("color", obstacle.color);
  return obstacle;
}

// Works on the placement part that start spawners and enemy spawners have in common, so both
// accept the same keys and ranges.
void ReadSpawnDistances(const ContentReader& in, SpawnPlacementContent& spawner) {
  using P = SpawnPlacementContent;
  spawner.randomOffset = in.Number("randomOffset", spawner.randomOffset, P::kRandomOffset);
  // The two distances are read with bounds alone and no default value, unlike the offset and the
  // multiplier around them.
  spawner.spawnDistanceX = in.Number("spawnDistanceX", P::kSpawnDistance.min, P::kSpawnDistance.max);
  spawner.spawnDistanceZ = in.Number("spawnDistanceZ", P::kSpawnDistance.min, P::kSpawnDistance.max);
  spawner.spawnDistanceMultiplier =
      in.Number("spawnDistanceMultiplier", spawner.spawnDistanceMultiplier, P::kSpawnDistanceMultiplier);
}

StartSpawnerContent ReadStartSpawner(const ContentReader& in) {
  StartSpawnerContent spawner;
  spawner.pool = in.String("pool");
  spawner.count = in.Integer("count", StartSpawnerContent::kCount.min, StartSpawnerContent::kCount.max);
  ReadSpawnDistances(in, spawner);
  return spawner;
}

EnemySpawnerContent ReadEnemySpawner(const ContentReader& in) {
  using S = EnemySpawnerContent;
  EnemySpawnerContent spawner;
  spawner.pool = in.String("pool");
  ReadSpawnDistances(in, spawner);
  spawner.spawnPeriod = in.Number("spawnPeriod", S::kPeriod.min, S::kPeriod.max);
  spawner.decreaseStep = in.Number("decreaseStep", spawner.decreaseStep, S::kDecreaseStep);
  spawner.minPeriod = in.Number("minPeriod", S::kPeriod.min, S::kPeriod.max);
  spawner.maxEnemyCount = in.Integer("maxEnemyCount", S::kMaxEnemyCount.min, S::kMaxEnemyCount.max);
  // The lower bound is one less than the smallest quota a level may have, so a spawner can be set
  // to begin one eaten enemy before even that quota is met.
  spawner.eatCountToSpawn =
      in.Integer("eatCountToSpawn", spawner.eatCountToSpawn, LevelContent::kEnemyCountToWin.min - 1,
                 LevelContent::kEnemyCountToWin.max);
  return spawner;
}

/// Whether some try of the level can reach its quota: a running enemy spawner keeps enemies coming (with
/// the spawners manager only those at positions 0 and 2 run), otherwise what is there from the start must
/// add up to it.
bool QuotaReachable(const LevelContent& level) {
  // One running spawner with room for at least one enemy settles the question, whatever the quota.
  // With the manager on, a level whose only filled spawner is at position 1 gets no credit for it
  // and falls through to the count below.
  for (size_t i = 0; i < level.enemySpawners.size(); ++i) {
    bool runs = !level.useSpawnersManager || i == 0 || i == 2;
    if (runs && level.enemySpawners[i].maxEnemyCount > 0) return true;
  }
  // Without a running spawner the supply is fixed. With 3 placed enemies and start counts of 4 and
  // 5 the sum is 12, so a quota of 12 passes and 13 does not.
  int fromStart = static_cast<int>(level.placed.size());
  for (const StartSpawnerContent& spawner : level.startSpawners)
    fromStart += spawner.count;
  return fromStart >= level.enemyCountToWin;
}

// Adds up placed enemies, start counts and the caps of the enemy spawners for ReadLevel's limit.
// Spawners that the manager leaves idle are counted too, so switching the manager on or off does
// not change the sum.
int EnemiesInPlay(const LevelContent& level) {
  int total = static_cast<int>(level.placed.size());
  for (const StartSpawnerContent& spawner : level.startSpawners)
    total += spawner.count;
  for (const EnemySpawnerContent& spawner : level.enemySpawners)
    total += spawner.maxEnemyCount;
  return total;
}

void ReadSpawners(const ContentReader& in, LevelContent& level) {
  // Looks in level.pools, not in the list of all kinds, so ReadLevel must have filled the pools
  // before it calls ReadSpawners.
  auto checkPool = [&](const ContentReader& entry, const std::string& pool) {
    if (std::find(level.pools.begin(), level.pools.end(), pool) == level.pools.end())
      entry.Fail("pool", "one of this level's pools");
  };
  for (const ContentReader& entry : in.OptionalArray("startSpawners", LevelContent::kMaxSpawners)) {
    level.startSpawners.push_back(ReadStartSpawner(entry));
    checkPool(entry, level.startSpawners.back().pool);
  }
  for (const ContentReader& entry : in.OptionalArray("enemySpawners", LevelContent::kMaxSpawners)) {
    level.enemySpawners.push_back(ReadEnemySpawner(entry));
    checkPool(entry, level.enemySpawners.back().pool);
  }
  // QuotaReachable depends on this flag, so it has to be read before that check runs at the end of
  // ReadLevel.
  level.useSpawnersManager = in.Bool("useSpawnersManager", level.useSpawnersManager);
}

void ReadPlaced(const ContentReader& in, const Ground& ground, const std::vector<EnemyKindContent>& kinds,
                LevelContent& level) {
  for (const ContentReader& entry : in.OptionalArray("placed", LevelContent::kMaxPlaced)) {
    PlacedEnemyContent placed;
    placed.kind = entry.String("kind");
    placed.position = ground.Position(entry, "position", CreatureSettings::kMaxStartHeight);
    placed.yaw = entry.Number("yaw", placed.yaw, kYaw);
    // Checked against every kind in the game and not against the level's pools: a placed enemy may
    // be of a kind that the level does not pool.
    bool known = std::any_of(kinds.begin(), kinds.end(),
                             [&](const EnemyKindContent& k) { return k.name == placed.kind; });
    if (!known) entry.Fail("kind", "the name of a kind in enemies.json");
    level.placed.push_back(placed);
  }
}

void ReadDressing(const ContentReader& in, const Ground& ground, const Scenery& scenery,
                  LevelContent& level) {
  level.theme = in.String("theme", "");
  // An empty theme name is accepted without a lookup; any other name must be found in the scenery,
  // which Load has read by then.
  if (!level.theme.empty() && !scenery.FindTheme(level.theme))
    in.Fail("theme", "the name of a theme in scenery.json");
  for (const ContentReader& entry : in.OptionalArray("patches", LevelContent::kMaxPatches)) {
    GroundPatchContent patch;
    patch.center = ground.Position(entry, "center", ObstacleContent::kHeight.max);
    // Patches are flat, so their size has two components, yet each is held to the same range as an
    // obstacle's.
    patch.size = entry.Vector2("size", ObstacleContent::kSize);
    patch.yaw = entry.Number("yaw", patch.yaw, kYaw);
    patch.color = entry.ColorValue("color");
    level.patches.push_back(patch);
  }
  for (const ContentReader& entry : in.OptionalArray("props", LevelContent::kMaxProps)) {
    PropPlacementContent prop;
    prop.prop = entry.String("prop");
    // Checked at load, so that a misspelt prop is reported with its place in the level file.
    if (!scenery.FindProp(prop.prop)) entry.Fail("prop", "the name of a prop in scenery.json");
    prop.position = ground.Position(entry, "at", ObstacleContent::kHeight.max);
    prop.yaw = entry.Number("yaw", prop.yaw, kYaw);
    prop.scale = entry.Number("scale", prop.scale, PropPlacementContent::kScale);
    level.props.push_back(prop);
  }
}

LevelContent ReadLevel(const ContentReader& in, const std::string& sceneName,
                       const CreatureSettings& creature, const std::vector<EnemyKindContent>& kinds,
                       const Scenery& scenery) {
  LevelContent level;
  level.sceneName = in.String("sceneName");
  // The name in the file must repeat the one in the queue. This catches a level file that was
  // copied and renamed without being edited, and it lets FindLevel find every level by its queue
  // name.
  if (level.sceneName != sceneName)
    in.Fail("sceneName", "\"" + sceneName + "\", the scene the file is named after");
  level.enemyCountToWin =
      in.Integer("enemyCountToWin", LevelContent::kEnemyCountToWin.min, LevelContent::kEnemyCountToWin.max);
  ContentReader groundIn = in.Child("ground");
  level.groundSize = groundIn.Vector2("size", LevelContent::kGroundSize);
  level.groundColor = groundIn.ColorValue("color", level.groundColor);
  // Must come before anything with a position is read, since obstacles, the creature, placed
  // enemies, patches, props and the finish line are all checked against it.
  Ground ground(level.groundSize);
  for (const ContentReader& obstacle : in.OptionalArray("obstacles", LevelContent::kMaxObstacles))
    level.obstacles.push_back(ReadObstacle(obstacle, ground));
  if (auto own = in.OptionalChild("creature")) {
    level.creature = ReadCreature(*own, creature);
    // Done even when the level's creature block sets no position: the start is then the one from
    // game.json, which may lie outside a smaller ground.
    ground.Check(*own, "position", level.creature.position, CreatureSettings::kMaxStartHeight);
  } else {
    level.creature = creature;
    // The default start (game.json's creature.position) must be on this level's ground too.
    ground.Check(in, "creature", level.creature.position, CreatureSettings::kMaxStartHeight);
  }
  level.tapCountToDestroy =
      in.Integer("tapCountToDestroy", level.tapCountToDestroy, LevelContent::kTapCountToDestroy);

  // An empty list is allowed, for levels that use placed enemies only. The upper bound is the
  // number of kinds, which a list without repeats cannot exceed.
  std::vector<ContentReader> pools = in.Array("pools", 0, kinds.size());
  for (const ContentReader& pool : pools) {
    std::string name = pool.Text();
    bool known =
        std::any_of(kinds.begin(), kinds.end(), [&](const EnemyKindContent& k) { return k.name == name; });
    // Entries here are bare strings without a key of their own, so the error is put on the entry
    // itself.
    if (!known) pool.FailHere("the name of a kind in enemies.json");
    if (std::find(level.pools.begin(), level.pools.end(), name) != level.pools.end())
      pool.FailHere("a kind that is not in the pools twice");
    level.pools.push_back(name);
  }
  ReadSpawners(in, level);
  ReadPlaced(in, ground, kinds, level);
  ReadDressing(in, ground, scenery, level);
  // Optional: without this block level.finishLine stays as LevelContent sets it up.
  if (auto finish = in.OptionalChild("finishLine")) {
    FinishLineContent line;
    line.center = ground.Position(*finish, "center", ObstacleContent::kHeight.max);
    line.size = finish->Vector3("size", ObstacleContent::kSize);
    line.delay = finish->Number("delay", line.delay, FinishLineContent::kDelay);
    level.finishLine = line;
  }
  // This check and the next need the placed enemies, both spawner lists and the manager flag, so
  // they stay behind the reads above. The sum covers all three sources, though the error is
  // reported under startSpawners.
  if (EnemiesInPlay(level) > LevelContent::kMaxEnemiesInPlay) {
    in.Fail("startSpawners", "start counts, maxEnemyCount and placed enemies that add up to at most " +
                                 std::to_string(LevelContent::kMaxEnemiesInPlay));
  }
  if (!QuotaReachable(level)) {
    in.Fail(
        "enemyCountToWin",
        "a quota the level can reach: an enemy spawner that runs with maxEnemyCount >= 1, or start spawners "
        "and placed enemies that add up to enemyCountToWin");
  }
  return level;
}

bool IsSceneName(const std::string& name) {
  // The name becomes part of a file path in LevelFile. Allowing only letters, digits, '_' and '-'
  // keeps out separators and dots, so the path stays inside the levels folder.
  if (name.empty() || name.size() > LevelContent::kMaxSceneName) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // holds for non-ASCII bytes on many platforms.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// Returns the queue but writes the load order and the bonus flag straight into `content`, as they
// come from the same file.
std::shared_ptr<const LevelsQueue> ReadQueue(const ContentReader& in, const std::filesystem::path& directory,
                                             GameContent& content) {
  std::string order = in.Choice("scenesLoadType", {"Linear", "Random", "RandomAfterLinear"});
  content.scenesLoadType = order == "Linear"   ? ScenesLoadType::Linear
                           : order == "Random" ? ScenesLoadType::Random
                                               : ScenesLoadType::RandomAfterLinear;
  content.countBonusLevels = in.Bool("countBonusLevels", content.countBonusLevels);
  auto queue = std::make_shared<LevelsQueue>();
  std::set<std::string> names;
  for (const ContentReader& entry : in.Array("levels", 1, 256)) {
    PlayableLevel level;
    level.sceneName = entry.String("sceneName");
    // Levels are repeatable unless the entry says otherwise, so the check after the loop fails
    // only when every entry is marked as not repeatable.
    level.isRepeatable = entry.Bool("isRepeatable", true);
    // Has to precede the file test below, which builds a path from the name.
    if (!IsSceneName(level.sceneName)) {
      entry.Fail("sceneName", "a scene name of 1 to " + std::to_string(LevelContent::kMaxSceneName) +
                                  " letters, digits, '_' or '-'");
    }
    // insert() reports false in `second` when the name is already in the set. A scene queued twice
    // would also be read twice by Load, giving two levels of the same name.
    if (!names.insert(level.sceneName).second)
      entry.Fail("sceneName", "a scene that is not in the queue twice");
    // Tests only that the file exists, so a missing one is reported at its queue entry. Its
    // contents are read later, in Load.
    if (!std::filesystem::is_regular_file(directory / GameContent::LevelFile(level.sceneName))) {
      entry.Fail("sceneName",
                 "a scene with a level file (" + GameContent::LevelFile(level.sceneName) + " is missing)");
    }
    queue->levels.push_back(level);
  }
  bool anyRepeatable = std::any_of(queue->levels.begin(), queue->levels.end(),
                                   [](const PlayableLevel& l) { return l.isRepeatable; });
  if (!anyRepeatable) in.Fail("levels", "at least one repeatable level");
  // RandomAfterLinear counts as a random order here too, so a queue of one level is valid only
  // with Linear.
  if (content.scenesLoadType != ScenesLoadType::Linear && queue->levels.size() < 2) {
    in.Fail("levels", "at least two levels for a random order");
  }
  return queue;
}

}  // namespace

// Returns null for an unknown scene. The pointer leads into the `levels` vector, so it holds only
// as long as this GameContent lives and that vector is not changed.
const LevelContent* GameContent::FindLevel(std::string_view sceneName) const {
  auto it = std::find_if(levels.begin(), levels.end(),
                         [&](const LevelContent& l) { return l.sceneName == sceneName; });
  return it == levels.end() ? nullptr : &*it;
}

// Like FindLevel, null means no such kind, and the pointer is tied to the life of `enemyKinds`.
const EnemyKindContent* GameContent::FindKind(std::string_view name) const {
  auto it = std::find_if(enemyKinds.begin(), enemyKinds.end(),
                         [&](const EnemyKindContent& k) { return k.name == name; });
  return it == enemyKinds.end() ? nullptr : &*it;
}

std::filesystem::path GameContent::BuiltInDirectory() {
  return VELLIX_CONTENT_DIR;
}

// The one place that knows where level files lie: the existence test in ReadQueue and the read in
// Load both use it, so they cannot drift apart.
std::string GameContent::LevelFile(const std::string& sceneName) {
  return "levels/" + sceneName + ".json";
}

GameContent GameContent::Load(const std::filesystem::path& directory) {
  // Everything is gathered in this local object. An error thrown on the way discards it, so
  // callers never receive content that is partly loaded.
  GameContent content;
  content.directory = directory;
  // Comes first because the creature read here is the base for every level's creature.
  ContentReader::ReadFile(directory, "game.json", [&](const ContentReader& game) {
    content.creature = ReadCreature(game.Child("creature"), CreatureSettings{});
    content.economy = ReadEconomy(game.Child("economy"));
  });
  ContentReader::ReadFile(directory, "enemies.json",
                          [&](const ContentReader& file) { content.enemyKinds = ReadKinds(file); });
  ContentReader::ReadFile(directory, kLooksFile,
                          [&](const ContentReader& file) { content.looks = Looks::Read(file); });
  ContentReader::ReadFile(directory, kSceneryFile,
                          [&](const ContentReader& file) { content.scenery = Scenery::Read(file); });
  ContentReader::ReadFile(directory, "levels_queue.json", [&](const ContentReader& file) {
    content.queue = ReadQueue(file, directory, content);
  });
  ContentReader::ReadFile(
      directory, std::string(ProgressionContent::kUpgradesFile),
      [&](const ContentReader& file) { content.upgrades = ProgressionContent::ReadUpgrades(file); });
  ContentReader::ReadFile(
      directory, std::string(ProgressionContent::kSkinsFile),
      [&](const ContentReader& file) { content.skins = ProgressionContent::ReadSkins(file); });
  ContentReader::ReadFile(directory, std::string(ItemContent::kFile),
                          [&](const ContentReader& file) { content.items = ItemContent::Read(file); });
  // Runs after the kinds, scenery, creature and queue are in place, as ReadLevel checks against
  // the first three and the queue names the files. One level is added per queue entry, so
  // levels[i] belongs to queue->levels[i].
  for (const PlayableLevel& entry : content.queue->levels) {
    ContentReader::ReadFile(directory, LevelFile(entry.sceneName), [&](const ContentReader& file) {
      content.levels.push_back(
          ReadLevel(file, entry.sceneName, content.creature, content.enemyKinds, content.scenery));
    });
  }
  content.publisher = PublisherContent::Load(directory);
  return content;
}

}  // namespace game
