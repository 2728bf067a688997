/*
 * Resolves tags to pools, then reuses a queued object or clones the pool's source. The first
 * operation builds three tag maps from the authored lists; entries added to those lists later are
 * not found. Group spawns choose a member's tag and pass it to the plain SpawnObject, which
 * activates the object and starts any automatic return. Delayed returns end in ReturnObject, which
 * puts the object back in the queue that SpawnObject draws from.
 */
#include "game/shared/object_pooler.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {

// The maps count as built once all three exist, even if a duplicate was found, so a duplicate
// fails the operation that builds them and later calls go ahead with the entries kept.
bool ObjectPooler::EnsureInitialized() {
  if (_poolsDictionary && _poolGroupsDictionary && _groupTagToHisPoolTagsDictionary) return true;
  // Pools come first because the groups copy each poolTag, which nameAsTag may rewrite here. Both
  // steps run even if the first fails, so that every map exists and all duplicates are logged.
  bool poolsOk = InitializeSingleObjectPools();
  bool groupsOk = InitializeObjectPoolGroups();
  return poolsOk && groupsOk;
}

bool ObjectPooler::InitializeSingleObjectPools() {
  _poolsDictionary.emplace();
  bool ok = true;
  for (const auto& pool : pools) {
    if (!pool) continue;
    pool->ResetQueue();
    // Must precede the emplace below, which uses poolTag as the key.
    if (pool->nameAsTag) pool->poolTag = pool->sourceObject.name();
    // A duplicate tag is a content error: say so and keep the first pool of that tag.
    if (!_poolsDictionary->emplace(pool->poolTag, pool).second) {
      engine::Log::Error("Duplicate pool tag == " + pool->poolTag +
                         "; only the first pool with this tag is used");
      ok = false;
    }
  }
  return ok;
}

bool ObjectPooler::InitializeObjectPoolGroups() {
  _poolGroupsDictionary.emplace();
  _groupTagToHisPoolTagsDictionary.emplace();
  bool ok = true;
  for (const auto& group : poolGroups) {
    if (!group) continue;
    // The weighted draw reads this total, so it has to be computed before the group's first spawn.
    group->CalculateTotalWeight();
    if (!_poolGroupsDictionary->emplace(group->groupTag, group).second) {
      engine::Log::Error("Duplicate pool group tag == " + group->groupTag +
                         "; only the first group with this tag is used");
      ok = false;
      continue;
    }
    std::vector<std::string> tags;
    // A member without a pool keeps its place in the list and so still takes its equal share of
    // the uniform draws.
    for (const WeightedPool& member : group->poolsInGroup)
      tags.push_back(member.pool ? member.pool->poolTag : "");
    _groupTagToHisPoolTagsDictionary->emplace(group->groupTag, std::move(tags));
  }
  return ok;
}

Pool* ObjectPooler::TryFindPoolTag(const std::string& poolTag) {
  if (!EnsureInitialized()) return nullptr;
  auto it = _poolsDictionary->find(poolTag);
  if (it == _poolsDictionary->end()) {
    engine::Log::Error("Threse is no pool with pooltag == " + poolTag);
    return nullptr;
  }
  return it->second.get();
}

const std::vector<std::string>* ObjectPooler::TryFindGroupTag(const std::string& groupTag) {
  if (!EnsureInitialized()) return nullptr;
  auto it = _groupTagToHisPoolTagsDictionary->find(groupTag);
  if (it == _groupTagToHisPoolTagsDictionary->end()) {
    engine::Log::Error("Threse is no poolgroup with grouptag == " + groupTag);
    return nullptr;
  }
  return &it->second;
}

engine::GameObject* ObjectPooler::SpawnObject(const std::string& poolTag) {
  Pool* pool = TryFindPoolTag(poolTag);
  if (!pool) return nullptr;

  engine::GameObject* object = pool->Dequeue();
  if (object) {
    object->SetActive(true);
  } else {
    // The holder is created on the pool's first instantiation, under the pooler's own transform,
    // and later instances share it.
    if (!pool->parent) {
      engine::GameObject& holder = world().CreateObject(poolTag + "Pool", &transform());
      pool->parent = holder.transform();
    }
    object = &pool->sourceObject.Instantiate(pool->parent.get());
    object->SetName(pool->sourceObject.name());
  }
  // Applies to reused and new objects alike, so the delay starts afresh with each spawn.
  if (pool->autoReturn) DelayedReturnObject(*object, poolTag, pool->autoReturnDelay);
  return object;
}

// Passes null through, so the positioned overloads can hand on a failed spawn unchecked.
engine::GameObject* ObjectPooler::Place(engine::GameObject* object, engine::Vec3 position,
                                        engine::Quat rotation) {
  if (object) object->transform().SetPositionAndRotation(position, rotation);
  return object;
}

engine::GameObject* ObjectPooler::SpawnObject(const std::string& poolTag, engine::Vec3 position,
                                              engine::Quat rotation) {
  return Place(SpawnObject(poolTag), position, rotation);
}

engine::GameObject* ObjectPooler::SpawnRandomObject(const std::string& groupTag) {
  const auto* tags = TryFindGroupTag(groupTag);
  if (!tags) return nullptr;
  if (tags->empty()) {
    engine::Log::Error("Pool group " + groupTag + " has no pools to choose from");
    return nullptr;
  }
  // The upper bound is exclusive, so the index stays within the list.
  int index = world().random().Range(0, static_cast<int>(tags->size()));
  return SpawnObject((*tags)[static_cast<size_t>(index)]);
}

engine::GameObject* ObjectPooler::SpawnRandomObject(const std::string& groupTag, engine::Vec3 position,
                                                    engine::Quat rotation) {
  return Place(SpawnRandomObject(groupTag), position, rotation);
}

// Subtracts each member's weight from the draw until nothing remains. With weights 1 and 3 and a
// totalWeight of 4, draws 0 and 1 pick the first member and 2 to 4 the second, giving odds of 2/5
// and 3/5.
engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(const std::string& groupTag) {
  if (!TryFindGroupTag(groupTag)) return nullptr;
  // The lookup cannot throw: both group maps are filled with the same tags.
  const PoolGroup& group = *_poolGroupsDictionary->at(groupTag);
  // totalWeight + 1 equally likely draws: the first member also wins the draw of 0.
  int remaining = world().random().Range(0, group.totalWeight + 1);
  for (const WeightedPool& member : group.poolsInGroup) {
    remaining -= member.weight;
    if (remaining <= 0) return SpawnObject(member.pool ? member.pool->poolTag : "");
  }
  engine::Log::Error("Return null with " + std::to_string(remaining) +
                     " weight. Maybe weight are not assigned.");
  return nullptr;
}

engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(const std::string& groupTag,
                                                            engine::Vec3 position, engine::Quat rotation) {
  return Place(SpawnWeightedRandomObject(groupTag), position, rotation);
}

void ObjectPooler::ReturnObject(engine::GameObject& toReturn, const std::string& poolTag) {
  Pool* pool = TryFindPoolTag(poolTag);
  // Queueing an object twice would let two spawns hand out the same instance.
  if (!pool || pool->IsQueued(toReturn)) return;
  toReturn.SetActive(false);
  pool->Enqueue(toReturn);
}

void ObjectPooler::DelayedReturnObject(engine::GameObject& toReturn, const std::string& poolTag,
                                       float delay) {
  // The Ref reads as null once the object is destroyed, where a plain reference would dangle by
  // the time the timer fires. The tag is copied into the callback for the same reason, and the
  // life token ties the timer to this pooler, which the callback captures.
  engine::Ref<engine::GameObject> object = toReturn;
  world().timers().After(
      static_cast<double>(delay),
      [this, object, poolTag] {
        if (engine::GameObject* alive = object.get()) ReturnObject(*alive, poolTag);
      },
      engine::TokenHandle(lifeToken()));
}

}  // namespace game
