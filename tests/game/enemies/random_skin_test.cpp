// Civilians in random looks: each time one is enabled (made, or taken from its pool again) it wears one of
// its looks, and the runaway drives that look's controller.
#include <gtest/gtest.h>

#include <set>

#include "enemy_scene.h"
#include "engine/animation/animator.h"
#include "game/enemies/enemy_runaway.h"
#include "game/enemies/random_skin_activator.h"

namespace game {
namespace {

using testing::EnemyScene;

TEST(RandomSkinTest, ACivilianWearsOneOfItsLooksDrawnAgainOnEveryEnable) {
  EnemyScene scene;
  engine::GameObject& civilian = scene.Place(EnemyTemplates::Civilian({}), {0, 0, 12}, false);
  auto& looks = *civilian.GetComponent<RandomSkinActivator>();
  auto& runaway = *civilian.GetComponent<EnemyRunaway>();
  ASSERT_GE(looks.skins.size(), 3u);
  std::set<int> worn;
  for (int enable = 0; enable < 30; ++enable) {
    civilian.SetActive(false);
    civilian.SetActive(true);
    int active = 0;
    for (size_t i = 0; i < looks.skins.size(); ++i) {
      if (!looks.skins[i]->activeSelf()) continue;
      ++active;
      worn.insert(static_cast<int>(i));
      EXPECT_EQ(runaway.Animator(), looks.skins[i]->GetComponent<engine::Animator>());
    }
    EXPECT_EQ(active, 1);
  }
  EXPECT_EQ(worn.size(), looks.skins.size()) << "every look turns up";
}

}  // namespace
}  // namespace game
