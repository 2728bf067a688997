/*
 * Drives particle systems frame by frame and checks their counts, motion and playing state.
 * Settings start from a quiet baseline, so a test switches on just the behaviour it measures. A
 * system that plays on awake emits a burst and then a steady rate until its cycle ends; it counts
 * as playing while it emits or has live particles, except after Stop. Its randomness follows the
 * world's seed without drawing from the game's own sequence.
 */
#include "engine/effects/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/effects/particle_simulation.h"
#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

TestWorldOptions Seeded(uint64_t seed) {
  TestWorldOptions options;
  options.seed = seed;
  return options;
}

// Long-lived, motionless particles unless a test says otherwise, so counts show emission alone.
ParticleSettings Still() {
  ParticleSettings settings;
  settings.looping = false;
  settings.emissionRate = 0;
  // Far longer than the tests run, so no particle dies of age unless a test shortens this.
  settings.lifetime = 100;
  settings.startSpeed = 0;
  return settings;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The settings arrive by value, so a test can go on changing its own copy for a second system
  // without touching the first.
  ParticleSystem& Make(ParticleSettings settings, const std::string& name = "Effect") {
    return test.world().CreateObject(name).AddComponent<ParticleSystem>(settings);
  }

  TestWorld test;  // 60 frames per second
};

TEST_F(ParticleSystemTest, CycleEmitsItsBurstThenItsRateUntilTheDurationEnds) {
  ParticleSettings settings = Still();
  settings.burstCount = 5;
  settings.emissionRate = 30;
  settings.duration = 1;
  auto& effect = Make(settings);

  test.Step();
  EXPECT_TRUE(effect.isPlaying()) << "play on awake";
  EXPECT_EQ(effect.particleCount(), 5);  // the burst; the rate owes half a particle so far
  test.Step(29);
  // 30 frames are 0.5 s: the burst of 5 plus 30 * 0.5 = 15 makes 20. One either way allows for the
  // frame in which a fraction becomes a whole particle.
  EXPECT_NEAR(effect.particleCount(), 20, 1);
  test.Step(60);
  // The full cycle yields 5 + 30 * 1 = 35, and the steps beyond its end add none.
  EXPECT_EQ(effect.particleCount(), 35) << "nothing after the duration";
  EXPECT_FALSE(effect.isEmitting());
  EXPECT_TRUE(effect.isPlaying()) << "live particles keep it playing";
}

TEST_F(ParticleSystemTest, LoopingCyclesBurstAgainAndALongFrameCountsEveryCycleItCrosses) {
  ParticleSettings settings = Still();
  settings.looping = true;
  settings.duration = 0.1f;
  settings.burstCount = 2;
  auto& effect = Make(settings);
  test.Step();  // cycle 1 starts
  // Half a second crosses five cycle ends, so five bursts join the first: 6 * 2 = 12.
  test.StepSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), 12) << "bursts at 0, 0.1, ..., 0.5 s";

  // About 0.517 s have passed by now, and 0.25 s more leads to about 0.767 s. That crosses the
  // cycle starts at 0.6 and 0.7, for two more bursts of 2.
  effect.Simulate(0.25f);  // one hitch frame that covers more than two cycles
  EXPECT_EQ(effect.particleCount(), 16);
}

TEST_F(ParticleSystemTest, ParticlesMoveFallChangeColourAndDieAtTheirLifetime) {
  ParticleSettings settings = Still();
  settings.burstCount = 1;
  settings.lifetime = 1;
  settings.gravity = 10;
  settings.startColor = {1, 0, 0, 1};
  settings.endColor = {1, 0, 0, 0};
  auto& effect = Make(settings);
  test.Step();
  // The first step emits the particle and leaves its age at 0, so 30 more frames make it half a
  // second old. Alpha is then halfway from 1 to 0 and the fall speed is 10 * 0.5 = 5.
  test.Step(30);  // half its life
  ASSERT_EQ(effect.particleCount(), 1);
  const Particle& particle = effect.particles().front();
  EXPECT_NEAR(particle.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(particle.velocity.y, -5.0f, 0.01f);
  // The wide tolerance leaves room for the error of moving in frame-sized steps instead of along
  // the exact curve.
  EXPECT_NEAR(particle.position.y, -1.25f, 0.1f) << "about g t^2 / 2";

  // 30 + 31 frames bring the age just past the lifetime of 1 s.
  test.Step(31);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.isPlaying()) << "a finished, empty cycle is no longer playing";
}

TEST_F(ParticleSystemTest, ParticlesStartInsideTheShapeFlyingOutwardAtStartSpeed) {
  ParticleSettings settings = Still();
  // Enough particles for their spread to show: the farthest has to lie between 1.5 and 2 from the
  // centre.
  settings.burstCount = 200;
  settings.shapeRadius = 2;
  settings.startSpeed = 3;
  settings.startSize = 0.4f;
  auto& effect = Make(settings);
  // Moved before the first step, so the burst is born around the new place.
  effect.transform().SetPosition({10, 0, 0});
  test.Step();
  ASSERT_EQ(effect.particleCount(), 200);
  float farthest = 0;
  for (const Particle& particle : effect.particles()) {
    // Newly emitted particles have not flown yet, so this distance still measures the shape they
    // were born in.
    Vec3 fromCentre = particle.position - Vec3(10, 0, 0);
    farthest = std::max(farthest, glm::length(fromCentre));
    EXPECT_NEAR(glm::length(particle.velocity), 3.0f, 1e-4f);
    EXPECT_GT(glm::dot(fromCentre, particle.velocity), 0.0f) << "outward";
    EXPECT_EQ(particle.size, 0.4f);
  }
  EXPECT_LE(farthest, 2.0f);
  EXPECT_GT(farthest, 1.5f) << "the whole ball is used";
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesAgeOutWhileClearRemovesThem) {
  ParticleSettings settings = Still();
  settings.looping = true;
  settings.emissionRate = 60;
  settings.lifetime = 0.2f;
  auto& effect = Make(settings);
  // At 60 per second and 0.2 s of life, about 12 particles are alive at once; 20 frames are enough
  // to reach that balance.
  test.Step(20);
  int before = effect.particleCount();
  ASSERT_GT(before, 0);

  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  test.Step();
  // About one particle is born and one dies per frame in the steady state, so ending the births
  // shows as a drop after a single step.
  EXPECT_LT(effect.particleCount(), before) << "no new ones, old ones still ageing";
  EXPECT_GT(effect.particleCount(), 0);
  test.StepSeconds(0.5);
  EXPECT_EQ(effect.particleCount(), 0);

  effect.Play();
  test.Step(10);
  ASSERT_GT(effect.particleCount(), 0);
  effect.Clear();
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_TRUE(effect.isEmitting()) << "clearing does not stop the cycle";
}

TEST_F(ParticleSystemTest, PlayWhileEmittingGoesOnButAfterTheCycleStartsANewOne) {
  ParticleSettings settings = Still();
  settings.duration = 0.5f;
  settings.burstCount = 4;
  auto& effect = Make(settings);
  // 10 frames are well inside the 0.5 s cycle.
  test.Step(10);
  effect.Play();
  test.Step();
  EXPECT_EQ(effect.particleCount(), 4) << "the running cycle is not restarted";

  test.StepSeconds(0.5);
  // Play is ignored while a cycle is emitting, so the next part means something only once this one
  // has ended.
  ASSERT_FALSE(effect.isEmitting());
  effect.Play();
  test.Step();
  EXPECT_EQ(effect.particleCount(), 8) << "a new cycle with its burst; the old particles stay";
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndActivationPlaysOnlyWithPlayOnAwake) {
  ParticleSettings settings = Still();
  settings.burstCount = 3;
  auto& tornado = Make(settings, "Tornado");
  // Changes the test's copy; Tornado keeps playOnAwake.
  settings.playOnAwake = false;
  auto& flash = Make(settings, "Flash");
  test.Step();
  EXPECT_EQ(tornado.particleCount(), 3);
  EXPECT_FALSE(flash.isPlaying());

  tornado.gameObject().SetActive(false);
  // Checked without a step in between: deactivation stops and clears at once.
  EXPECT_FALSE(tornado.isPlaying());
  EXPECT_EQ(tornado.particleCount(), 0);
  tornado.Play();
  test.Step();
  EXPECT_FALSE(tornado.isPlaying()) << "Play on an inactive object is ignored";

  tornado.gameObject().SetActive(true);
  // Flash goes through the same off and on as Tornado, so the flag alone explains why one plays
  // and the other does not.
  flash.gameObject().SetActive(false);
  flash.gameObject().SetActive(true);
  test.Step();
  // Exactly one burst: the Play ignored above must not be remembered and add a second.
  EXPECT_EQ(tornado.particleCount(), 3);
  EXPECT_FALSE(flash.isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeSwitchedOffRightAfterAddComponentIsHonoured) {
  // No step runs between adding the component and changing the flag, so the flag must be read when
  // the system would start, not while it is being added.
  auto& effect = Make(Still());
  effect.settings().playOnAwake = false;  // a template setting up its component after adding it
  test.Step(3);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhileLocalOnesTravelWithTheEmitter) {
  ParticleSettings settings = Still();
  settings.burstCount = 1;
  auto& world = Make(settings, "Blood");
  settings.simulationSpace = ParticleSpace::Local;
  auto& local = Make(settings, "Tornado");
  test.Step();
  // Both emitters are moved and scaled after their particle was born at the origin. The
  // world-space one stays there, while the local one, at local zero, maps to the emitter's new
  // position whatever the scale.
  for (ParticleSystem* effect : {&world, &local}) {
    effect->transform().SetPosition({5, 0, 2});
    effect->transform().SetLocalScale(Vec3(2));
  }
  test.Step();
  EXPECT_EQ(world.WorldPosition(world.particles().front()), Vec3(0, 0, 0));
  EXPECT_EQ(local.WorldPosition(local.particles().front()), Vec3(5, 0, 2));

  // Play starts a new cycle with its burst only if the old one is no longer emitting, hence Stop.
  // Clear removes the old particle, so front() is the newly emitted one.
  local.Stop();
  local.Clear();
  local.settings().startSpeed = 1;
  local.Play();
  test.Step(61);  // emitted in the first frame, then one second of flight
  // One second at 1 unit per second of local space, doubled by the scale.
  EXPECT_NEAR(glm::length(local.WorldPosition(local.particles().front()) - Vec3(5, 0, 2)), 2.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
  ParticleSettings settings = Still();
  settings.burstCount = 1;
  settings.startSpeed = 2;
  auto& effect = Make(settings);
  test.Step();
  Vec3 before = effect.particles().front().position;
  // At speed 2, the 30 frames would carry the particle one unit if time ran.
  test.world().time().SetTimeScale(0);
  test.Step(30);
  EXPECT_EQ(effect.particles().front().position, before);
  EXPECT_EQ(effect.particles().front().age, 0.0f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSettings settings = Still();
  settings.burstCount = 50;
  settings.maxParticles = 20;
  auto& effect = Make(settings);
  test.Step();
  // The burst of 50 is cut off at the limit.
  EXPECT_EQ(effect.particleCount(), 20);
}

// The burst of a fresh world with `seed`, and the game's next random draw after it.
std::vector<Vec3> BurstPositions(uint64_t seed, float& nextGameDraw) {
  TestWorld test(Seeded(seed));
  ParticleSettings settings = Still();
  settings.burstCount = 5;
  settings.shapeRadius = 1;
  auto& effect = test.world().CreateObject("Effect").AddComponent<ParticleSystem>(settings);
  test.Step();
  // Drawn after the burst, so any number the effect took from the game's generator would shift
  // this value.
  nextGameDraw = test.world().random().Value();
  std::vector<Vec3> positions;
  for (const Particle& particle : effect.particles())
    positions.push_back(particle.position);
  return positions;
}

TEST(ParticleSystemRandom, SameSeedSameSprayAndTheGameRandomSequenceIsUntouched) {
  float draw = 0, otherDraw = 0;
  std::vector<Vec3> spray = BurstPositions(7, draw);
  EXPECT_EQ(spray, BurstPositions(7, otherDraw));
  EXPECT_NE(spray, BurstPositions(8, otherDraw));

  // Same seed and same single step, but no particle system. An equal draw shows that the burst
  // took nothing from the game's sequence.
  TestWorld withoutEffects(Seeded(7));
  withoutEffects.Step();
  EXPECT_EQ(draw, withoutEffects.world().random().Value());
}

TEST_F(ParticleSystemTest, TheSimulationListsOnlyLiveSystemsForDrawing) {
  auto& effect = Make(Still());
  auto& simulation = test.world().System<ParticleSimulation>();
  // The system is listed as soon as it is added, before any step. The list holds plain pointers,
  // so a system has to leave it before it is gone.
  EXPECT_EQ(simulation.systems(), (std::vector<ParticleSystem*>{&effect}));
  effect.SetEnabled(false);
  EXPECT_TRUE(simulation.systems().empty());
  // Enabled again so that its removal below is due to the destruction and not to the earlier
  // disabling.
  effect.SetEnabled(true);
  test.world().Destroy(effect.gameObject());
  test.Step();
  EXPECT_TRUE(simulation.systems().empty());
}

}  // namespace
}  // namespace engine::testing
