/*
 * Tests how an entity gathers its parts and updates them in order of priority. Each test builds a
 * small world, runs single frames and compares the labels that the parts append to a shared list.
 * Parts arrive from the entity's own object, from an explicit list or by a later call, and must be
 * registered once whichever way they come. The list is global, so it has to be cleared before each
 * measured frame.
 */
#include "game/framework/entity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "game/framework/log_call.h"
#include "game/framework/update_counter.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::Ref;
using engine::World;
using engine::testing::TestWorld;

// Written by each Part update. It is global because the world makes the parts and they hold no
// link to the fixture.
std::vector<std::string> g_updates;

class Part : public EntityComponent {
 public:
  explicit Part(std::string label, UpdatePriorityEnum priority = UpdatePriorityEnum::Medium, int custom = 0)
      : label_(std::move(label)) {
    // Set in the constructor, so the priority is in place before any entity registers the part.
    // The custom number affects the order only together with Custom.
    SetPriority(priority);
    SetCustomPriority(custom);
  }
  void OnEntityUpdate() override { g_updates.push_back(label_); }

 private:
  std::string label_;
};

// Adds nothing but a distinct type, so lookups by base and by derived class can be told apart.
class OtherPart : public Part {
 public:
  using Part::Part;
};

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override { g_updates.clear(); }
  // Clears before stepping, so the result holds the updates of exactly one frame, and returns a
  // copy that later frames cannot change.
  std::vector<std::string> OneFrame() {
    g_updates.clear();
    test_->Step();
    return g_updates;
  }
  // May be called repeatedly in one test. Each call replaces the previous world, so pointers taken
  // from the old one, entity_ included, must not be used afterwards.
  void Build(const std::function<Entity&(World&)>& build) {
    test_ = std::make_unique<TestWorld>([&](World& world) { entity_ = &build(world); });
  }

  std::unique_ptr<TestWorld> test_;
  Entity* entity_ = nullptr;
};

// Lower numbers run first. Custom -5 precedes High, and custom 100 falls between High and Low, so
// custom values share one scale with the named priorities.
TEST_F(EntityTest, PartsUpdateByAscendingPriorityWithCustomValuesWhereTheyFall) {
  Build([](World& world) -> Entity& {
    auto& object = world.CreateObject("Entity");
    object.AddComponent<Part>("low", UpdatePriorityEnum::Low);
    object.AddComponent<Part>("high", UpdatePriorityEnum::High);
    object.AddComponent<Part>("custom 100", UpdatePriorityEnum::Custom, 100);
    object.AddComponent<Part>("custom -5", UpdatePriorityEnum::Custom, -5);
    return object.AddComponent<Entity>();
  });
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"custom -5", "high", "custom 100", "low"}));
  EXPECT_EQ(OneFrame().size(), 4u) << "every frame";
}

TEST_F(EntityTest, EqualPrioritiesKeepTheOrderAddedAndAListedPartOnTheObjectIsRegisteredOnce) {
  Build([](World& world) -> Entity& {
    auto& elsewhere = world.CreateObject("Elsewhere").AddComponent<Part>("listed");
    auto& object = world.CreateObject("Entity");
    auto& own = object.AddComponent<Part>("own");
    auto& entity = object.AddComponent<Entity>();
    // Added after the entity itself and still registered, which shows that parts are gathered only
    // once the object is complete.
    object.AddComponent<Part>("own later");
    // The listed parts come before the object's own. "own" is both listed and on the object, so
    // three parts must result, not four.
    entity.SetListedComponents({&elsewhere, &own});
    return entity;
  });
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"listed", "own", "own later"}));
  EXPECT_EQ(entity_->RegisteredComponents().size(), 3u);
  for (EntityComponent* part : entity_->RegisteredComponents())
    EXPECT_EQ(part->GetEntity(), entity_);

  auto& late = test_->world().CreateObject("Late").AddComponent<Part>("late", UpdatePriorityEnum::High);
  entity_->AddComponent(&late);
  // The second call must change nothing: "late" appears once in the next frame, and first because
  // of its High priority.
  entity_->AddComponent(&late);
  EXPECT_EQ(OneFrame(), (std::vector<std::string>{"late", "listed", "own", "own later"}));
}

TEST_F(EntityTest, AMissingComponentThrowsAndRegistersNothing) {
  Build([](World& world) -> Entity& { return world.CreateObject("Entity").AddComponent<Entity>(); });
  auto& doomed = test_->world().CreateObject("Doomed").AddComponent<Part>("doomed");
  Ref<EntityComponent> stale = &doomed;
  test_->world().Destroy(doomed.gameObject());
  // The destruction is complete after this step, so the Ref is stale when it is passed in. It must
  // be refused just like a plain null.
  test_->Step();
  EXPECT_THROW(entity_->AddComponent(nullptr), std::invalid_argument);
  EXPECT_THROW(entity_->AddComponent(stale), std::invalid_argument);
  EXPECT_TRUE(entity_->RegisteredComponents().empty());
  EXPECT_TRUE(OneFrame().empty());
}

// The lookup returns the first match in update order, not in the order added. "medium" was added
// first, yet "other" wins on priority until it is removed.
TEST_F(EntityTest, GetComponentFollowsUpdateOrderAndRemoveSaysWhetherItWasThere) {
  OtherPart* other = nullptr;
  Part* medium = nullptr;
  Build([&](World& world) -> Entity& {
    auto& object = world.CreateObject("Entity");
    medium = &object.AddComponent<Part>("medium");
    other = &object.AddComponent<OtherPart>("other", UpdatePriorityEnum::High);
    return object.AddComponent<Entity>();
  });
  EXPECT_EQ(entity_->GetComponent<Part>(), other) << "an OtherPart is a Part and updates first";
  EXPECT_EQ(entity_->GetComponent<OtherPart>(), other);
  EXPECT_EQ(entity_->GetComponent<UpdateCounter>(), nullptr);

  EXPECT_TRUE(entity_->RemoveComponent(other));
  EXPECT_FALSE(entity_->RemoveComponent(other));
  EXPECT_EQ(entity_->GetComponent<Part>(), medium);
  EXPECT_EQ(OneFrame(), std::vector<std::string>{"medium"});

  // Only the component is destroyed, not its object, and the entity must drop it without a
  // RemoveComponent call.
  test_->world().Destroy(*medium);
  test_->Step();
  EXPECT_TRUE(OneFrame().empty()) << "a destroyed part drops out";
  EXPECT_TRUE(entity_->RegisteredComponents().empty());
}

TEST_F(EntityTest, AMissingListedPartIsLoggedAndTheOthersAreRegistered) {
  Build([](World& world) -> Entity& {
    auto& object = world.CreateObject("Entity");
    object.AddComponent<Part>("own");
    auto& entity = object.AddComponent<Entity>();
    // The log names the missing entry by its position in the list, here 0, and registration
    // carries on with the part on the object.
    entity.SetListedComponents({nullptr});
    return entity;
  });
  EXPECT_EQ(test_->log().CountContaining(LogLevel::Error, "listed component 0 is missing"), 1);
  EXPECT_EQ(OneFrame(), std::vector<std::string>{"own"});
}

// LogCall prints the counter's value when its own update runs. If the counter updates first, the
// first line says 1, otherwise 0. Both parts have priority 250, so the order added decides.
TEST_F(EntityTest, LogCallShowsWhichOfTwoMediumPartsRunsFirst) {
  struct Case {
    bool counterFirst;
    const char* firstLine;
  };
  for (const Case& c :
       {Case{true, "Priority UpdateCounter = 250, Priority LogCall = 250, Count updates = 1"},
        Case{false, "Priority UpdateCounter = 250, Priority LogCall = 250, Count updates = 0"}}) {
    SCOPED_TRACE(c.counterFirst);
    Build([&](World& world) -> Entity& {
      auto& object = world.CreateObject("Entity");
      if (c.counterFirst) object.AddComponent<UpdateCounter>();
      object.AddComponent<LogCall>();
      if (!c.counterFirst) object.AddComponent<UpdateCounter>();
      return object.AddComponent<Entity>();
    });
    // Two frames give two warnings, and the first entry is the one that shows the order. The
    // counter ends at 2 either way.
    test_->Step(2);
    ASSERT_EQ(test_->log().Count(LogLevel::Warning), 2);
    EXPECT_EQ(test_->log().entries()[0].text, c.firstLine);
    EXPECT_EQ(entity_->GetComponent<UpdateCounter>()->countUpdates(), 2);
  }
}

}  // namespace
}  // namespace game
