/*
 * Checks how rigid bodies move, collide, rest and sleep in a stepped physics world. Tests place
 * bodies and colliders through the fixture, advance time by steps or seconds, then compare
 * heights, speeds and sleep state with values worked out by hand. Expected resting heights follow
 * from the shape: the centre of a ball on the ground sits one radius above it. The bounce and
 * determinism tests create worlds of their own, so that no state carries over from one run to the
 * next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsTest {
 protected:
  // Dereferences the lookup without a check, so the object must already have a Rigidbody.
  Rigidbody& BodyOf(GameObject& object) { return *object.GetComponent<Rigidbody>(); }
  float Height(GameObject& object) { return object.transform().position().y; }
};

TEST_F(BodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
  GameObject& ball = Sphere("Ball", {0, 5, 0}, 0.5f, false, Body::Dynamic);
  // After these 0.5 s the ball is at about 3.72, still clear of the ground, so gravity alone
  // decides the result. Updating position before velocity would give n (n - 1) / 2 and about 3.82,
  // well outside the tolerance.
  test.Step(25);
  // Semi-implicit Euler over 25 steps of 0.02 s: y = 5 - g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(Height(ball), 5.0f - 9.81f * 0.0004f * 325.0f, 2e-3f);
  EXPECT_NEAR(BodyOf(ball).velocity().y, -9.81f * 0.5f, 1e-3f);

  test.StepSeconds(4);
  EXPECT_NEAR(Height(ball), 0.5f, 0.01f);
  EXPECT_LT(glm::length(BodyOf(ball).velocity()), 0.01f);
  EXPECT_TRUE(BodyOf(ball).isSleeping());
}

TEST_F(BodyTest, ASleepingBodyWakesWhenMovedOrWhenTheGroundMoves) {
  GameObject& ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f, false, Body::Dynamic);
  test.StepSeconds(1);
  ASSERT_TRUE(BodyOf(ball).isSleeping());

  // The ball is asleep at this point. If the move did not wake it, it would hang at height 3
  // instead of falling.
  MoveTo(ball, {3, 3, 0});  // game code teleports it
  test.Step();
  EXPECT_FALSE(BodyOf(ball).isSleeping());
  EXPECT_LT(Height(ball), 3.0f);
  test.StepSeconds(3);
  EXPECT_NEAR(Height(ball), 0.5f, 0.01f);

  // The ball rests at 0.5, so the new ground lies above its centre. It must end at 2 + 0.5 with x
  // unchanged, that is, lifted straight up and not pushed aside.
  physics().SetGroundHeight(2);
  test.StepSeconds(2);
  EXPECT_NEAR(Height(ball), 2.5f, 0.01f) << "a body below the new ground is lifted onto it";
  EXPECT_NEAR(ball.transform().position().x, 3.0f, 0.01f);
}

TEST_F(BodyTest, BouncinessSetsHowHighABodyComesBack) {
  for (float bounciness : {0.0f, 0.8f}) {
    TestWorld local(OneStepPerFrame());
    PhysicsWorld& physics = local.world().System<PhysicsWorld>();
    physics.SetBounciness(bounciness);
    GameObject& ball = local.world().CreateObject("Ball");
    ball.transform().SetPosition({0, 5, 0});
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    bool landed = false;
    float highestAfter = 0;
    for (int i = 0; i < 200; ++i) {
      local.Step();
      float y = ball.transform().position().y;
      // Latches at the first touch, with 0.02 of slack over the resting height of 0.5. Heights
      // before it must not count, or the drop height of 5 would be taken as the bounce.
      landed = landed || y < 0.52f;
      if (landed) highestAfter = std::max(highestAfter, y);
    }
    // Energy kept is bounciness squared: 4.5 m of fall comes back as 0.64 * 4.5 = 2.9 m.
    if (bounciness == 0.0f) {
      EXPECT_LT(highestAfter, 0.52f);
    } else {
      EXPECT_GT(highestAfter, 0.5f + 2.5f);
      EXPECT_LT(highestAfter, 0.5f + 3.2f);
    }
  }
}

TEST_F(BodyTest, ATiltedBoxTipsOverAndSettlesOnAFace) {
  GameObject& crate = Box("Crate", {0, 3, 0}, {2, 1, 1}, false, Body::Dynamic);
  crate.transform().SetEulerAngles({30, 20, 40});
  test.StepSeconds(6);

  EXPECT_TRUE(BodyOf(crate).isSleeping());
  const Transform& t = crate.transform();
  // The y part of a unit axis is the cosine of its angle to the vertical. The absolute value
  // accepts either of two opposite faces; 0.995 allows a tilt of about 5.7 degrees.
  float rightUp = std::abs(t.right().y);
  float faceUp = std::max({rightUp, std::abs(t.up().y), std::abs(t.forward().y)});
  EXPECT_GT(faceUp, 0.995f) << "one axis of the box stands vertical: it lies on a face";
  // The box is 2 long on its right axis and 1 on the others, so its centre rests at 1.0 when
  // standing on end and at 0.5 otherwise.
  float halfHeight = rightUp > 0.99f ? 1.0f : 0.5f;
  EXPECT_NEAR(t.position().y, halfHeight, 0.02f);
  EXPECT_LT(glm::length(Vec2(t.position().x, t.position().z)), 3.0f);
}

TEST_F(BodyTest, ALimbFallsAndLiesDownAlongTheGround) {
  GameObject& limb = Object("Limb", {0, 2, 0}, Body::Dynamic);
  auto& capsule = limb.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.1f);
  capsule.SetHeight(0.8f);
  limb.transform().SetEulerAngles({35, 0, 20});
  test.StepSeconds(5);

  EXPECT_TRUE(BodyOf(limb).isSleeping());
  // The limit of 0.05 allows a slope of about 3 degrees. Lying flat, the capsule has its centre
  // one radius, 0.1, above the ground, whatever its length.
  EXPECT_LT(std::abs(limb.transform().up().y), 0.05f) << "the capsule's axis lies flat";
  EXPECT_NEAR(limb.transform().position().y, 0.1f, 0.01f);
}

struct ForceCase {
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
  // messages instead of its raw bytes.
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  ForceMode mode;
  Body body;
  float expectedSpeed;  // after one step, mass 2, a push of 4 along x, no gravity
};

class ForceModes : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Impulse and Force divide by the mass, Force and Acceleration multiply by the 0.02 s step: 4 / 2
// = 2, 4 * 0.02 / 2 = 0.04 and 4 * 0.02 = 0.08. The position check shows that the new velocity
// already applies within the same step.
TEST_P(ForceModes, ChangeTheVelocityByMassAndStep) {
  GameObject& puck = Sphere("Puck", {0, 0.5f, 0}, 0.5f, false, GetParam().body);
  Rigidbody& body = BodyOf(puck);
  body.SetMass(2);
  body.SetUseGravity(false);
  body.AddForce({4, 0, 0}, GetParam().mode);
  test.Step();
  EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-5f);
  EXPECT_NEAR(puck.transform().position().x, GetParam().expectedSpeed * 0.02f, 1e-5f);
}

// CaseName turns each name into part of the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(ForceCase{"Impulse", ForceMode::Impulse, Body::Dynamic, 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, Body::Dynamic, 4.0f},
                      ForceCase{"Force", ForceMode::Force, Body::Dynamic, 0.04f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, Body::Dynamic, 0.08f},
                      ForceCase{"KinematicIgnores", ForceMode::Impulse, Body::Kinematic, 0.0f}),
    CaseName());

TEST_F(BodyTest, AnAngularImpulseSpinsABodyByItsInertia) {
  // Without ground or gravity nothing but the impulse can turn the crate. One step at 12 rad/s is
  // 0.24 rad, about 13.75 degrees.
  physics().SetGroundEnabled(false);
  GameObject& crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, false, Body::Dynamic);
  Rigidbody& body = BodyOf(crate);
  body.SetUseGravity(false);
  body.AddTorque({0, 0, 2}, ForceMode::Impulse);
  test.Step();
  // A solid unit cube of mass 1 has an inertia of 1/6 about each axis: 2 N m s gives 12 rad/s.
  EXPECT_NEAR(body.angularVelocity().z, 12.0f, 0.05f);
  EXPECT_NEAR(math::Angle(crate.transform().rotation(), math::Identity()), 12.0f * 0.02f * math::kRad2Deg,
              0.5f);
}

TEST_F(BodyTest, KinematicBodiesStayPutUntilMadeDynamic) {
  GameObject& limb = Sphere("Limb", {0, 2, 0}, 0.25f, false, Body::Kinematic);
  test.Step(10);
  EXPECT_FLOAT_EQ(Height(limb), 2.0f);
  // Switching the flag on a body that has stood still must be enough to make it fall, with no push
  // or move from the test.
  BodyOf(limb).SetIsKinematic(false);
  test.StepSeconds(2);
  EXPECT_NEAR(Height(limb), 0.25f, 0.01f);
}

TEST_F(BodyTest, SolidStaticCollidersHoldBodiesUpAndTriggersDoNot) {
  // The platform's top is at 0.5 + 0.5 = 1, so a ball of radius 0.5 rests at 1.5. The trigger has
  // the same size, but its ball falls through to the ground.
  Box("Platform", {0, 0.5f, 0}, {2, 1, 2}, false);
  Box("Mist", {5, 0.5f, 0}, {2, 1, 2}, true);
  GameObject& onPlatform = Sphere("A", {0, 3, 0}, 0.5f, false, Body::Dynamic);
  GameObject& inMist = Sphere("B", {5, 3, 0}, 0.5f, false, Body::Dynamic);
  test.StepSeconds(3);
  EXPECT_NEAR(Height(onPlatform), 1.5f, 0.02f);
  EXPECT_NEAR(Height(inMist), 0.5f, 0.01f);
  EXPECT_NEAR(onPlatform.transform().position().x, 0.0f, 0.01f);
}

TEST_F(BodyTest, ABodyIsPushedSidewaysOutOfAWall) {
  Box("Wall", {0, 1, 0}, {1, 2, 4}, false);
  // The wall's face is at x = 0.5, so a free ball has its centre at 1.0 or more. This one starts
  // 0.3 too deep and moving inwards; unhindered, it would reach 0.4 in five steps.
  GameObject& ball = Sphere("Ball", {0.7f, 0.5f, 0}, 0.5f, false, Body::Dynamic);
  BodyOf(ball).SetVelocity({-3, 0, 0});
  test.Step(5);
  EXPECT_GE(ball.transform().position().x, 1.0f - 0.01f);
  EXPECT_GE(BodyOf(ball).velocity().x, -1e-4f) << "the speed into the wall is taken away";
}

TEST_F(BodyTest, InvalidValuesAreLoggedAndTheOldOnesKept) {
  GameObject& ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f, false, Body::Dynamic);
  BodyOf(ball).SetMass(-1);
  // NaN compares false with everything, so a plain test for a negative value would let it through.
  BodyOf(ball).SetDrag(std::nanf(""));
  ball.GetComponent<SphereCollider>()->SetRadius(-2);
  physics().SetCellSize(0);
  EXPECT_FLOAT_EQ(BodyOf(ball).mass(), 1.0f);
  EXPECT_FLOAT_EQ(BodyOf(ball).drag(), 0.0f);
  EXPECT_FLOAT_EQ(ball.GetComponent<SphereCollider>()->radius(), 0.0f);
  EXPECT_GT(physics().cellSize(), 0.0f);
  EXPECT_EQ(test.log().CountContaining(LogLevel::Error, "physics: "), 4);
}

// Moves its object along x every physics step.
class Shuttle : public Component {
 public:
  explicit Shuttle(float speed) : speed_(speed) {}

 protected:
  void FixedUpdate() override {
    // Scaling by the step's time makes speed_ a distance per second. World space keeps the motion
    // along x even if the object is turned.
    transform().Translate({speed_ * world().time().deltaTime(), 0, 0}, Space::World);
  }

 private:
  float speed_;
};

// Holds copies of the results, since the world that produced them is gone once the run returns.
struct SceneRun {
  std::vector<std::string> calls;
  std::vector<Vec3> positions;
};

// Every position, angle and speed comes from constants or the loop index, with no random numbers,
// so two runs start from the same state.
SceneRun RunBusyScene() {
  TestWorld local(OneStepPerFrame());
  World& world = local.world();
  CallLog calls;
  std::vector<GameObject*> bodies;
  auto add = [&](const std::string& name, Vec3 position, Vec3 euler) -> GameObject& {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.AddComponent<TriggerRecorder>(calls);
    return object;
  };
  add("Platform", {0, 0.5f, 0}, {0, 10, 0}).AddComponent<BoxCollider>().SetSize({3, 1, 3});
  for (int i = 0; i < 3; ++i) {
    auto& zone = add("Zone" + std::to_string(i), {2.0f * static_cast<float>(i) - 2, 1, 0}, {})
                     .AddComponent<SphereCollider>();
    zone.SetIsTrigger(true);
    zone.SetRadius(1.2f);
  }
  for (int i = 0; i < 6; ++i) {
    auto f = static_cast<float>(i);
    GameObject& body = add("Body" + std::to_string(i), {f - 2.5f, 3 + f, 0.3f * f}, {13 * f, 27 * f, 41 * f});
    body.AddComponent<Rigidbody>().SetVelocity({0.5f - 0.2f * f, 0, 0.1f * f});
    // The index picks the shape, giving two spheres, two boxes and two capsules.
    if (i % 3 == 0) body.AddComponent<SphereCollider>().SetRadius(0.4f);
    if (i % 3 == 1) body.AddComponent<BoxCollider>().SetSize({0.8f, 0.5f, 1.2f});
    if (i % 3 == 2) body.AddComponent<CapsuleCollider>().SetHeight(1.5f);
    bodies.push_back(&body);
  }
  GameObject& shuttle = add("Shuttle", {-6, 1, 0}, {});
  shuttle.AddComponent<Rigidbody>().SetIsKinematic(true);
  shuttle.AddComponent<SphereCollider>().SetRadius(0.3f);
  // Starting at x = -6, the shuttle passes through the zones centred at -2, 0 and 2, so a body
  // moved through its transform adds trigger calls too.
  shuttle.AddComponent<Shuttle>(4.0f);
  bodies.push_back(&shuttle);

  local.Step(150);
  SceneRun run{calls.entries(), {}};
  for (GameObject* body : bodies)
    run.positions.push_back(body->transform().position());
  return run;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSameCallsAndPoses) {
  SceneRun first = RunBusyScene();
  SceneRun second = RunBusyScene();
  // Two empty logs would compare equal, so this keeps the test from passing without any contacts.
  EXPECT_GE(first.calls.size(), 10u) << "the scene has contacts to compare";
  EXPECT_EQ(first.calls, second.calls);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (size_t i = 0; i < first.positions.size(); ++i) {
    // Compared exactly, not within a tolerance: a difference in the last bit already breaks
    // determinism.
    EXPECT_EQ(first.positions[i], second.positions[i]) << "body " << i;
  }
}

TEST_F(BodyTest, ACollidersBodyGoneAnotherOnTheSameObjectTakesOver) {
  GameObject& crate = test.world().CreateObject("Crate");
  Rigidbody& first = crate.AddComponent<Rigidbody>();
  Rigidbody& second = crate.AddComponent<Rigidbody>();
  Collider& box = crate.AddComponent<BoxCollider>();
  // A decoy: a search for a replacement body that looked beyond the crate could pick this one.
  GameObject& other = test.world().CreateObject("Other");
  other.AddComponent<Rigidbody>();
  test.Step();
  EXPECT_EQ(box.attachedRigidbody(), &first);
  // Disabling the body is enough to release the collider; the component stays on the object. The
  // collider's body is read after a step each time.
  first.SetEnabled(false);
  test.Step();
  EXPECT_EQ(box.attachedRigidbody(), &second) << "not the other object's body";
  second.SetEnabled(false);
  test.Step();
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine::testing
