// The enemies' and the creature's looks: what every template and the creature's rig draw, part by part,
// against the drawing recorded before the looks moved into content (fixtures/enemy_drawing.txt, written
// anew when a look changes on purpose), and civilians whose worn look never covers their shirt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content_copy.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/testing/test_world.h"
#include "game/content/game_content.h"
#include "game/scenes/creature_rig.h"
#include "game/scenes/enemy_templates.h"

#ifndef VELLIX_TEST_FIXTURES
#define VELLIX_TEST_FIXTURES "tests/game/content/fixtures"
#endif

namespace game {
namespace {

/// Rounded, with rounding noise around zero written as 0, so that every build writes the same text.
std::string Format(engine::Vec3 v) {
  auto clean = [](float x) { return std::abs(x) < 1e-4f ? 0.0f : x; };
  char text[96];
  std::snprintf(text, sizeof text, "(%.4g %.4g %.4g)", clean(v.x), clean(v.y), clean(v.z));
  return text;
}

/// One line per renderer of the tree: the object's path, its local position and whether it is active, and
/// the renderer's kind, shape, size, offset and material.
void Describe(const engine::GameObject& object, const std::string& parent, std::ostringstream& out) {
  std::string path = parent + "/" + object.name();
  for (const engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
    const engine::Material& material = renderer->material();
    char color[96];
    std::snprintf(color, sizeof color, "(%.4g %.4g %.4g %.4g)", material.color.r, material.color.g,
                  material.color.b, material.color.a);
    bool skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer) != nullptr;
    out << path << " at " << Format(object.transform().localPosition()) << " world "
        << Format(object.transform().position()) << (object.activeSelf() ? "" : " off")
        << (skinned ? " skinned" : "") << " shape " << static_cast<int>(renderer->shape()) << " size "
        << Format(renderer->size()) << " offset " << Format(renderer->offset()) << " material "
        << material.name << " " << color << (material.emissive ? " emissive" : "") << "\n";
  }
  for (const engine::Transform* child : object.transform().children())
    Describe(child->gameObject(), path, out);
}

std::string Drawing() {
  engine::testing::TestWorld test;
  std::vector<engine::Template> templates = {
      EnemyTemplates::Civilian({}),
      EnemyTemplates::Soldier({}),
      EnemyTemplates::HeavySoldier(HeavySoldierSettings()),
      EnemyTemplates::Paratrooper(ParatrooperSettings()),
      EnemyTemplates::Melee({}),
      EnemyTemplates::Car({}),
      EnemyTemplates::Helicopter({}, EnemyTemplates::Paratrooper(ParatrooperSettings())),
      EnemyTemplates::HelicopterWreck(),
      EnemyTemplates::Bullet(),
  };
  std::ostringstream out;
  for (const engine::Template& source : templates)
    Describe(source.Instantiate(), "", out);
  Describe(*CreatureRig::Build(test.world()).root, "", out);
  return out.str();
}

TEST(EnemyLooks, EveryTemplateDrawsTheRecordedParts) {
  std::ifstream in(std::string(VELLIX_TEST_FIXTURES) + "/enemy_drawing.txt");
  ASSERT_TRUE(in) << "fixture missing";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(Drawing(), expected.str());
}

/// Whether the renderer's box (unrotated parts: its object's position plus offset, its size) holds `point`.
bool Covers(const engine::MeshRenderer& renderer, engine::Vec3 point) {
  const engine::Vec3 centre = renderer.transform().position() + renderer.offset();
  const engine::Vec3 half = renderer.size() * 0.5f;
  return glm::all(glm::lessThanEqual(glm::abs(point - centre), half));
}

TEST(EnemyLooks, EveryOutfitsShirtStaysInViewWhateverLookTheCivilianWears) {
  engine::testing::TestWorld test;
  CivilianSettings settings;
  settings.outfits = true;
  const EnemyLooks& looks = Looks::Shipped().enemies;
  ASSERT_FALSE(looks.civilian.outfits.empty());
  ASSERT_FALSE(looks.civilian.wardrobe.empty());
  engine::Template civilians = EnemyTemplates::Civilian(settings);
  // The chest's front and sides and the shoulders, just inside the body's surface.
  const std::vector<engine::Vec3> chest = {
      {0, 1.2f, 0.18f}, {0.25f, 1.2f, 0}, {-0.25f, 1.2f, 0}, {0, 1.5f, 0.1f}};
  for (size_t made = 0; made < looks.civilian.outfits.size(); ++made) {
    engine::GameObject& civilian = civilians.Instantiate();
    const engine::Color shirt = looks.civilian.outfits[made].shirt;
    // Every look in turn, as the wardrobe would pick it.
    for (size_t look = 0; look < looks.civilian.wardrobe.size(); ++look) {
      for (size_t other = 0; other < looks.civilian.wardrobe.size(); ++other)
        civilian.transform().Find("Look" + std::to_string(other))->gameObject().SetActive(other == look);
      for (const engine::MeshRenderer* renderer : civilian.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->gameObject().activeInHierarchy()) continue;
        for (engine::Vec3 point : chest) {
          if (!Covers(*renderer, point)) continue;
          EXPECT_EQ(renderer->material().color, shirt)
              << renderer->material().name << " hides outfit " << made << "'s shirt in look " << look;
        }
      }
    }
  }
}

TEST(EnemyLooks, ALookChangedInTheContentIsDrawnWithoutARebuild) {
  testing::ContentCopy copy;
  copy.Replace("looks.json", "\"size\": [0.38, 0.2, 0.38], \"offset\": [0, 1.93, 0], \"shade\": 0.7",
               "\"size\": [0.5, 0.3, 0.5], \"offset\": [0, 1.8, 0.1], \"color\": [1, 0, 0]");
  GameContent content = GameContent::Load(copy.dir());
  engine::testing::TestWorld test;
  engine::GameObject& soldier =
      EnemyTemplates::Soldier(content.FindKind("Soldier")->soldier, content.looks.enemies).Instantiate();
  const engine::MeshRenderer* helmet = nullptr;
  for (const engine::MeshRenderer* renderer : soldier.GetComponents<engine::MeshRenderer>()) {
    if (renderer->material().name == "SoldierHelmet") helmet = renderer;
  }
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(helmet->size(), engine::Vec3(0.5f, 0.3f, 0.5f));
  EXPECT_EQ(helmet->offset(), engine::Vec3(0, 1.8f, 0.1f));
  EXPECT_EQ(helmet->material().color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game
