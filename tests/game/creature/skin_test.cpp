// Skin selection over the real rig: the stored look is worn at creation when it is an owned look of the
// list (else Default), choices are stored and logged, and persist across launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "creature_scene.h"
#include "engine/prefs/player_prefs.h"
#include "game/shared/skin_unlocks.h"

namespace game {
namespace {

using testing::CreatureScene;

// One digit per look in the rig's order: "0010" means the third alone is worn. Two looks worn at
// once, or none, would show as well.
std::string WornLooks(CreatureScene& scene) {
  std::string worn;
  for (const auto& skin : scene.rig.skins)
    worn += skin->gameObject().activeSelf() ? "1" : "0";
  return worn;
}

TEST(SkinSelectionTest, TheStoredLookIsWornWhenOwnedAndDefaultOtherwise) {
  struct Case {
    std::optional<int> stored;
    bool owned;
    SkinType worn;
    const char* active;
    int storedAfter;
  };
  // The rig has four looks, so 7 and -1 lie outside the list and fall back to Default even when
  // unlocked. A fallback also replaces the stored number with 0, so the bad choice does not return
  // at the next launch.
  const Case cases[] = {
      {std::nullopt, false, SkinType::Default, "1000", 0},
      {2, true, SkinType::Steampunk, "0010", 2},
      {2, false, SkinType::Default, "1000", 0},
      {7, true, SkinType::Default, "1000", 0},
      {-1, true, SkinType::Default, "1000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // Runs once the rig exists but before its first frame, so the stored look has to be read later
    // than the build.
    CreatureScene scene({}, [&c](engine::World&) {
      if (c.stored) engine::PlayerPrefs::SetInt("PrefsLastSelectedSkin", *c.stored);
      if (c.stored && c.owned) SkinUnlocks::Unlock(static_cast<SkinType>(*c.stored));
    });
    EXPECT_EQ(scene.skin().Type(), c.worn);
    EXPECT_EQ(WornLooks(scene), c.active);
    // The 99 tells a missing entry from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrefsLastSelectedSkin", 99), c.storedAfter);
    EXPECT_EQ(scene.test.log().Count("Select skin, name: " + std::string(ToString(c.worn))), 1);
    // The tentacles manager works on the worn look.
    EXPECT_TRUE(scene.tentacle(0).gameObject().activeInHierarchy());
  }
}

TEST(SkinSelectionTest, AChosenLookIsWornStoredAndWornAgainAfterARelaunch) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "vellix_skin_selection_test";
  // Clears what an interrupted earlier run may have left, as the directory's name is fixed.
  std::filesystem::remove_all(dir);
  engine::testing::TestWorldOptions options;
  options.dataDir = dir;
  {
    // The inner scope ends this world before the second one opens the same directory.
    CreatureScene scene({}, nullptr, options);
    SkinUnlocks::Unlock(SkinType::Pink);
    scene.hub().OnSkinSet.Raise(SkinType::Pink);
    EXPECT_EQ(scene.skin().Type(), SkinType::Pink);
    EXPECT_EQ(WornLooks(scene), "0100");
    EXPECT_EQ(scene.test.log().Count("Select skin, name: Pink"), 1);
    scene.test.Step();
  }
  {
    // Nothing is unlocked again here: ownership has to persist along with the choice, or the look
    // would fall back to Default.
    CreatureScene relaunched({}, nullptr, options);
    EXPECT_EQ(relaunched.skin().Type(), SkinType::Pink);
    EXPECT_EQ(WornLooks(relaunched), "0100");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
