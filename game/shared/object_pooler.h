// Hands out scene objects made from authored templates and takes them back for reuse.
// Objects are asked for by a pool tag, or by a group tag from which one member pool is chosen uniformly
// or by weight. Returning is explicit, delayed (real time) or automatic after a per-pool delay.
//
//   auto* bullet = ObjectPooler::Instance().SpawnObject("Bullet", muzzle, engine::math::Identity());
//   ObjectPooler::Instance().ReturnObject(*bullet, "Bullet");
//
// Pools grow without limit: an empty queue always makes a new instance, which joins the queue only when
// it is returned. Unknown tags and duplicate tags are logged and the call hands out nothing; play goes on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/shared/pool.h"
#include "game/shared/pool_group.h"
#include "game/shared/pooler_singleton.h"

namespace game {

class ObjectPooler : public ObjectPoolerSingleton::PoolerSingleton<ObjectPooler> {
 public:
  std::vector<std::shared_ptr<Pool>> pools;
  std::vector<std::shared_ptr<PoolGroup>> poolGroups;

  /// An active object of the pool, or null when the tag names no pool.
  engine::GameObject* SpawnObject(const std::string& poolTag);
  /// The same, then placed at a world position and rotation (after its activation logic ran).
  engine::GameObject* SpawnObject(const std::string& poolTag, engine::Vec3 position, engine::Quat rotation);
  /// An object of a member pool chosen uniformly (weights ignored); null for an unknown or empty group.
  engine::GameObject* SpawnRandomObject(const std::string& groupTag);
  engine::GameObject* SpawnRandomObject(const std::string& groupTag, engine::Vec3 position,
                                        engine::Quat rotation);
  /// An object of a member pool chosen by weight (the first member also takes the draw of 0), or null.
  engine::GameObject* SpawnWeightedRandomObject(const std::string& groupTag);
  engine::GameObject* SpawnWeightedRandomObject(const std::string& groupTag, engine::Vec3 position,
                                                engine::Quat rotation);

  /// Deactivates the object and queues it for reuse; returning an object that is already queued does nothing.
  void ReturnObject(engine::GameObject& toReturn, const std::string& poolTag);
  /// Returns the object after `delay` seconds of real time, unless it was destroyed meanwhile.
  void DelayedReturnObject(engine::GameObject& toReturn, const std::string& poolTag, float delay);

 private:
  using PoolMap = std::map<std::string, std::shared_ptr<Pool>, std::less<>>;
  using GroupMap = std::map<std::string, std::shared_ptr<PoolGroup>, std::less<>>;
  using GroupTagsMap = std::map<std::string, std::vector<std::string>, std::less<>>;

  // The maps are built on the first operation of the scene; a duplicate tag fails that operation.
  bool EnsureInitialized();
  bool InitializeSingleObjectPools();
  bool InitializeObjectPoolGroups();
  Pool* TryFindPoolTag(const std::string& poolTag);
  const std::vector<std::string>* TryFindGroupTag(const std::string& groupTag);
  engine::GameObject* Place(engine::GameObject* object, engine::Vec3 position, engine::Quat rotation);

  std::optional<PoolMap> _poolsDictionary;
  std::optional<GroupMap> _poolGroupsDictionary;
  std::optional<GroupTagsMap> _groupTagToHisPoolTagsDictionary;
};

}  // namespace game
