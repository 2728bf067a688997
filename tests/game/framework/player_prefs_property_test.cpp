/*
 * Checks a typed wrapper around one key of the preferences store. Reads go to the store and fall
 * back to the default while the key is absent, and writes go straight through, so two wrappers on
 * one key see the same value.
 */
#include "game/framework/player_prefs_property.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::testing::TestWorld;

// Only int, bool and string compile; any other type stops the build with "Not implemented for type".
static_assert(IsPlayerPrefsPropertyType<int> && IsPlayerPrefsPropertyType<bool> &&
              IsPlayerPrefsPropertyType<std::string>);
// Near misses are refused as well: long converts to int and a literal's pointer converts to
// std::string, but the type has to match exactly.
static_assert(!IsPlayerPrefsPropertyType<float> && !IsPlayerPrefsPropertyType<long> &&
              !IsPlayerPrefsPropertyType<const char*>);

TEST(PlayerPrefsProperty, BoolsAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
  TestWorld test;
  PlayerPrefsProperty<bool> defaultTrue("Flag", true);
  PlayerPrefsProperty<bool> defaultFalse("Flag", false);
  EXPECT_TRUE(defaultTrue.Value()) << "absent: the default";
  EXPECT_FALSE(defaultFalse.Value());

  // The key now exists, so the default of true no longer counts, and 2 is not the stored form of
  // true.
  test.prefs().SetInt("Flag", 2);
  EXPECT_FALSE(defaultTrue.Value());

  defaultTrue.SetValue(true);
  // The fallback of -1 differs from both stored forms, so a write that never happened would show.
  EXPECT_EQ(test.prefs().GetInt("Flag", -1), 1);
  defaultTrue.SetValue(false);
  EXPECT_EQ(test.prefs().GetInt("Flag", -1), 0);
  EXPECT_FALSE(defaultTrue.Value()) << "the stored 0 wins over the default";
}

TEST(PlayerPrefsProperty, ReadsAndWritesTheStoreOnEveryAccess) {
  TestWorld test;
  PlayerPrefsProperty<int> display("CurrentDisplayLevelNumber", 1);
  PlayerPrefsProperty<int> sameKey("CurrentDisplayLevelNumber", 1);
  EXPECT_EQ(display.Value(), 1);
  EXPECT_FALSE(test.prefs().HasKey("CurrentDisplayLevelNumber")) << "making or reading one writes nothing";
  display.SetValue(7);
  EXPECT_EQ(sameKey.Value(), 7);
  test.prefs().SetInt("CurrentDisplayLevelNumber", 9);
  EXPECT_EQ(display.Load(), 9);

  PlayerPrefsProperty<std::string> text("LastItem", "none");
  EXPECT_EQ(text.Value(), "none");
  text.Save("Hat");
  EXPECT_EQ(test.prefs().GetString("LastItem"), "Hat");
  EXPECT_EQ(text.Value(), "Hat");
}

}  // namespace
}  // namespace game
