// The hit flash: every hit lights the edges, which fade on the unscaled clock, even with the game stopped.
#include "game/ui/hud/hit_flash.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/creature/health.h"

namespace game {
namespace {

TEST(HitFlash, EachHitLightsTheEdgesWhichFadeOutEvenWhenTheGameStands) {
  engine::testing::TestWorld test;
  auto& health = test.world().CreateObject("Creature").AddComponent<Health>();
  engine::GameObject& root = test.world().CreateObject("HitFlash");
  auto& flash = root.AddComponent<HitFlash>();
  engine::GameObject& band = test.world().CreateObject("Edge", &root.transform());
  band.AddComponent<engine::RectTransform>();
  auto& edge = band.AddComponent<engine::Image>();
  flash.health = health;
  flash.edges.emplace_back(edge);
  flash.fadeTime = 0.4f;
  test.Step(1);
  EXPECT_FALSE(band.activeSelf());

  test.world().time().SetTimeScale(0);
  health.OnDamage.Raise();
  EXPECT_TRUE(band.activeSelf());
  EXPECT_FLOAT_EQ(edge.color().a, flash.peakAlpha);
  test.StepSeconds(0.2);
  EXPECT_GT(flash.alpha(), 0);
  EXPECT_LT(flash.alpha(), flash.peakAlpha);
  test.StepSeconds(0.3);
  EXPECT_EQ(flash.alpha(), 0);
  EXPECT_FALSE(band.activeSelf());
  // A second hit lights them again.
  health.OnDamage.Raise();
  EXPECT_FLOAT_EQ(edge.color().a, flash.peakAlpha);
}

}  // namespace
}  // namespace game
