/*
 * Drives ObjectPooler through a small test world: spawning by tag or from a group, returning at
 * once or after a delay, and changing scenes. The fixture holds the pools as shared pointers and
 * hands the same ones to the pooler, so a test can set them up first and later look at their queue
 * and parent. Pools and groups have to be ready before Build, which loads the scene and finds the
 * pooler. An object goes back under the tag it was spawned with, and here its own name serves as
 * that tag.
 */
#include "game/shared/object_pooler.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/template.h"
#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using engine::testing::TestWorld;

// Records where its object stood each time it was activated.
class ActivationProbe : public engine::Component {
 public:
  // One entry per activation, oldest first.
  std::vector<Vec3> enabledAt;

 protected:
  // Reads the position during the activation itself, so it shows whether a placed spawn had
  // already moved the object by then.
  void OnEnable() override { enabledAt.push_back(transform().position()); }
};

// No tag is set on the pool: the template's name is what the tests spawn and return by, so two
// pools made with one name share a tag.
std::shared_ptr<Pool> MakePool(const std::string& name) {
  auto pool = std::make_shared<Pool>();
  pool->sourceObject = engine::Template(name, [](GameObject& root) { root.AddComponent<ActivationProbe>(); });
  return pool;
}

// The order of the members matters as well as their weights, because the weighted choice favours
// the first.
std::shared_ptr<PoolGroup> MakeGroup(const std::string& tag,
                                     std::vector<std::pair<int, std::shared_ptr<Pool>>> members) {
  auto group = std::make_shared<PoolGroup>();
  group->groupTag = tag;
  for (auto& [weight, pool] : members)
    group->poolsInGroup.push_back(WeightedPool{weight, pool});
  return group;
}

// The world is declared after the pools and groups, so it is destroyed before them.
class ObjectPoolerTest : public ::testing::Test {
 protected:
  std::shared_ptr<Pool> bullet = MakePool("Bullet");
  std::shared_ptr<Pool> coin = MakePool("CoinUI");
  std::shared_ptr<Pool> enemyA = MakePool("EnemyA");
  std::shared_ptr<Pool> enemyB = MakePool("EnemyB");
  std::shared_ptr<Pool> enemyC = MakePool("EnemyC");
  std::vector<std::shared_ptr<PoolGroup>> groups;
  TestWorld test;
  // Null until Build. It belongs to the loaded scene, so loading another scene leaves it dangling.
  ObjectPooler* pooler = nullptr;

  // The builder runs on every load of the scene and reads the fixture's members then. Loading
  // "Level" a second time therefore makes a new pooler on the very same Pool objects.
  void Build() {
    test.AddScene("Level", [this](engine::World& world) {
      auto& component = world.CreateObject("Pooler").AddComponent<ObjectPooler>();
      component.pools = {bullet, coin, enemyA, enemyB, enemyC};
      component.poolGroups = groups;
    });
    test.LoadScene("Level");
    pooler = &ObjectPooler::Instance();
  }

  // Objects in use and objects waiting in the queue both hang under the pool's parent, so this
  // counts everything the pool has made and not yet lost. Zero while the pool has no parent.
  int Instances(const Pool& pool) const { return pool.parent ? pool.parent->childCount() : 0; }
};

TEST_F(ObjectPoolerTest, NewInstancesAreNamedLikeTheTemplateAndReusedEarliestReturnedFirst) {
  Build();
  GameObject* a = pooler->SpawnObject("Bullet");
  GameObject* b = pooler->SpawnObject("Bullet");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Bullet");
  EXPECT_EQ(a->transform().parent()->gameObject().name(), "BulletPool");
  EXPECT_EQ(a->transform().parent()->parent(), &pooler->transform());
  EXPECT_TRUE(a->activeInHierarchy());

  // b goes back before a, so the queue must hand out b first although a is the older instance.
  pooler->ReturnObject(*b, "Bullet");
  pooler->ReturnObject(*a, "Bullet");
  pooler->ReturnObject(*a, "Bullet");  // a repeated return is ignored
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(bullet->poolQueue.size(), 2u);
  EXPECT_EQ(pooler->SpawnObject("Bullet"), b);
  EXPECT_EQ(pooler->SpawnObject("Bullet"), a);
  // The queue is empty again, so a third instance is made.
  EXPECT_EQ(pooler->SpawnObject("Bullet")->name(), "Bullet");
  EXPECT_EQ(Instances(*bullet), 3);
}

TEST_F(ObjectPoolerTest, InstanceCountStaysAtThePeakInUse) {
  Build();
  std::vector<GameObject*> inUse;
  // The target runs from 5 to 25 while one to three objects go back per round. Without reuse the
  // count would climb by about two a round, into the thousands.
  for (int round = 0; round < 2000; ++round) {
    // Up to 25 objects out at once, handed back in a shifting order.
    while (inUse.size() < static_cast<size_t>(5 + round % 21))
      inUse.push_back(pooler->SpawnObject("Bullet"));
    size_t back = static_cast<size_t>(round % 3 + 1);
    for (size_t i = 0; i < back && !inUse.empty(); ++i) {
      pooler->ReturnObject(*inUse.front(), "Bullet");
      inUse.erase(inUse.begin());
    }
  }
  EXPECT_LE(Instances(*bullet), 25);
  // After the last round only 13 objects are out, so a count of 20 or more shows that waiting
  // instances are kept and not destroyed.
  EXPECT_GE(Instances(*bullet), 20);
}

// A reused object wakes where it was last left and is moved afterwards: the second spawn asks for
// x = 5, yet its OnEnable sees x = 1. Code that runs on activation can't rely on the new place.
TEST_F(ObjectPoolerTest, PlacedSpawnsActivateBeforeTheyMove) {
  Build();
  GameObject* first = pooler->SpawnObject("Bullet", Vec3(1, 0, 0), engine::math::Identity());
  pooler->ReturnObject(*first, "Bullet");
  GameObject* again = pooler->SpawnObject("Bullet", Vec3(5, 0, 0), engine::math::Identity());
  ASSERT_EQ(again, first);
  auto& probe = *again->GetComponent<ActivationProbe>();
  ASSERT_EQ(probe.enabledAt.size(), 2u);
  EXPECT_EQ(probe.enabledAt[1], Vec3(1, 0, 0)) << "its own activation ran at the old place";
  EXPECT_EQ(again->transform().position(), Vec3(5, 0, 0));
}

TEST_F(ObjectPoolerTest, UnknownTagsAreLoggedAndHandOutNothing) {
  Build();
  EXPECT_EQ(pooler->SpawnObject("Missile"), nullptr);
  EXPECT_EQ(pooler->SpawnObject("Missile", Vec3(1), engine::math::Identity()), nullptr);
  EXPECT_EQ(pooler->SpawnRandomObject("nothing"), nullptr);
  EXPECT_EQ(pooler->SpawnWeightedRandomObject("nothing"), nullptr);
  GameObject* object = pooler->SpawnObject("Bullet");
  pooler->ReturnObject(*object, "Missile");
  EXPECT_TRUE(object->activeSelf()) << "a return under an unknown tag changes nothing";
  // Three for "Missile": the two spawns and the return. The text has to match the logged line as
  // it stands.
  EXPECT_EQ(test.log().Count("Threse is no pool with pooltag == Missile"), 3);
  EXPECT_EQ(test.log().Count("Threse is no poolgroup with grouptag == nothing"), 2);
}

// Skips Build, since the scene needs two pools under one tag; the fixture's own pooler pointer
// stays null here.
TEST_F(ObjectPoolerTest, DuplicateTagsFailTheFirstOperationAndPlayGoesOn) {
  auto twin = MakePool("Bullet");
  test.AddScene("Level", [&](engine::World& world) {
    world.CreateObject("Pooler").AddComponent<ObjectPooler>().pools = {bullet, twin};
  });
  test.LoadScene("Level");
  ObjectPooler& withTwins = ObjectPooler::Instance();
  EXPECT_EQ(withTwins.SpawnObject("Bullet"), nullptr);
  EXPECT_EQ(test.log().CountContaining(engine::LogLevel::Error, "Duplicate pool tag == Bullet"), 1);
  GameObject* object = withTwins.SpawnObject("Bullet");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(bullet->parent.get(), object->transform().parent()) << "the first pool of the tag is used";
}

// Shares are in sixths although the weights add up to 5: the draw has one outcome more than the
// total, and the first member gets it. Weights 3, 0, 2 give 3 + 1 = 4 sixths, none, and 2 sixths,
// while a first member of weight 0 still comes up once in six.
TEST_F(ObjectPoolerTest, WeightedChoiceGivesTheFirstMemberTheExtraDraw) {
  struct Case {
    std::vector<int> weights;
    // One share for each of the three enemies; a group of two has 0 for EnemyC.
    std::vector<double> expectedShares;
  };
  const Case cases[] = {
      {{0, 5}, {1.0 / 6, 5.0 / 6, 0}},
      {{2, 3}, {3.0 / 6, 3.0 / 6, 0}},
      {{3, 0, 2}, {4.0 / 6, 0, 2.0 / 6}},
  };
  std::vector<std::shared_ptr<Pool>> members = {enemyA, enemyB, enemyC};
  for (size_t c = 0; c < std::size(cases); ++c) {
    std::vector<std::pair<int, std::shared_ptr<Pool>>> group;
    for (size_t i = 0; i < cases[c].weights.size(); ++i)
      group.emplace_back(cases[c].weights[i], members[i]);
    // The groups have to be filled before Build copies them into the pooler.
    groups.push_back(MakeGroup("g" + std::to_string(c), group));
  }
  Build();
  const int draws = 6000;
  for (size_t c = 0; c < std::size(cases); ++c) {
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
      GameObject* object = pooler->SpawnWeightedRandomObject("g" + std::to_string(c));
      ASSERT_NE(object, nullptr);
      ++counts[object->name()];
      pooler->ReturnObject(*object, object->name());
    }
    const char* names[] = {"EnemyA", "EnemyB", "EnemyC"};
    for (size_t i = 0; i < 3; ++i) {
      // With 6000 draws the standard deviation of a share is at most 0.0065, so 0.02 leaves about
      // three of them.
      EXPECT_NEAR(counts[names[i]] / double(draws), cases[c].expectedShares[i], 0.02)
          << "case " << c << " " << names[i];
    }
  }
}

TEST_F(ObjectPoolerTest, AnEmptyWeightedGroupLogsZeroAndUniformChoiceUsesEveryMember) {
  groups.push_back(MakeGroup("empty", {}));
  // Both weights are 0, which would leave the weighted choice with the first member alone; the
  // uniform choice ignores weights and expects about 200 of 400 for each.
  groups.push_back(MakeGroup("any", {{0, enemyA}, {0, enemyB}}));
  Build();
  EXPECT_EQ(pooler->SpawnWeightedRandomObject("empty", Vec3(1), engine::math::Identity()), nullptr);
  EXPECT_EQ(test.log().Count("Return null with 0 weight. Maybe weight are not assigned."), 1);
  std::map<std::string, int> counts;
  for (int i = 0; i < 400; ++i) {
    GameObject* object = pooler->SpawnRandomObject("any");
    ++counts[object->name()];
    pooler->ReturnObject(*object, object->name());
  }
  EXPECT_GT(counts["EnemyA"], 150);
  EXPECT_GT(counts["EnemyB"], 150);
}

TEST_F(ObjectPoolerTest, DelayedReturnsRunOnRealTimeAndRespectReuseAndDestruction) {
  coin->autoReturn = true;
  coin->autoReturnDelay = 0.5f;
  Build();
  test.world().time().SetTimeScale(0);  // real time runs on

  // Due times on the real clock: shot at 0.2 and again at 0.4, doomed at 0.2 but destroyed before
  // that, flying at 0.5 through its pool's setting. The steps below stop at 0.25, 0.45 and 0.55.
  GameObject* shot = pooler->SpawnObject("Bullet");
  pooler->DelayedReturnObject(*shot, "Bullet", 0.2f);
  // A second request does not replace the first; both stay pending.
  pooler->DelayedReturnObject(*shot, "Bullet", 0.4f);
  GameObject* flying = pooler->SpawnObject("CoinUI");
  GameObject* doomed = pooler->SpawnObject("Bullet");
  pooler->DelayedReturnObject(*doomed, "Bullet", 0.2f);
  test.world().Destroy(*doomed);

  test.StepSeconds(0.25);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_EQ(bullet->poolQueue.size(), 1u) << "the destroyed object was not returned";
  // Handed out again before the second pending return: that one takes it back early.
  EXPECT_EQ(pooler->SpawnObject("Bullet"), shot);
  test.StepSeconds(0.2);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(flying->activeSelf());
  test.StepSeconds(0.1);
  EXPECT_FALSE(flying->activeSelf()) << "auto-returned after its pool's delay";
}

TEST_F(ObjectPoolerTest, ANewSceneStartsWithFreshQueues) {
  Build();
  GameObject* object = pooler->SpawnObject("Bullet");
  // Leaves an object of the old scene in the queue of a Pool that the next scene uses again.
  // Handing it out there would give an object that went with its scene.
  pooler->ReturnObject(*object, "Bullet");
  // A reference, not the address: the new scene's pooler may well be made where the old one was.
  engine::Ref<ObjectPooler> old(pooler);
  test.world().LoadScene("Level");
  test.Step();
  ObjectPooler& fresh = ObjectPooler::Instance();
  EXPECT_FALSE(old) << "the old scene's pooler went with its scene";
  EXPECT_TRUE(fresh.isActiveAndEnabled());
  GameObject* made = fresh.SpawnObject("Bullet");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(&made->transform().parent()->parent()->gameObject(), &fresh.gameObject());
}

// Instance has to follow the world that stepped last, so each lookup after the second world exists
// comes right after a Step of the world it expects.
TEST(PoolerSingleton, EachWorldFindsItsOwnPooler) {
  auto scene = [](engine::World& world) { world.CreateObject("Pooler").AddComponent<ObjectPooler>(); };
  TestWorld first(scene);
  ObjectPooler& firstPooler = ObjectPooler::Instance();
  TestWorld second(scene);
  second.Step();
  EXPECT_EQ(&ObjectPooler::Instance().world(), &second.world()) << "not the first world's, still alive";
  first.Step();
  EXPECT_EQ(&ObjectPooler::Instance(), &firstPooler);
}

}  // namespace
}  // namespace game
