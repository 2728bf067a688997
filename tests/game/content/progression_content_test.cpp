// The price tables as content: the shipped files load, and each kind of broken table is refused with the
// file, the JSON path and what was expected.
#include "game/content/progression_content.h"

#include <gtest/gtest.h>

#include <string>

#include "content/content_error_of.h"
#include "game/content/game_content.h"

namespace game {
namespace {

using game::testing::ErrorOf;

// Checks the shipped prices by their shape, not their amounts, so they can be rebalanced freely.
TEST(ProgressionContent, TheShippedTablesStartFreeAndGetDearer) {
  GameContent content = GameContent::Load(GameContent::BuiltInDirectory());
  for (UpgradeType type : {UpgradeType::HP, UpgradeType::EatTime, UpgradeType::Count, UpgradeType::Size}) {
    SCOPED_TRACE(std::string(ToString(type)));
    const auto& track = content.upgrades.UpgradeProgression(type);
    // An assertion, as the next line reads entry 0; with three entries the loop also has at least
    // one pair to compare.
    ASSERT_GE(track.size(), 3u);
    EXPECT_EQ(track[0].cost, 0);
    // Starts at 2, so the first pair compared is entries 2 and 1. Costs of 0, 10, 25 pass, while
    // 0, 10, 10 fail because equal prices are not dearer.
    for (size_t i = 2; i < track.size(); ++i)
      EXPECT_GT(track[i].cost, track[i - 1].cost);
  }
  // The sizes must match before the loop indexes by skin number.
  ASSERT_EQ(content.skins.steps.size(), static_cast<size_t>(kSkinTypeCount));
  // A skin's place in the table is its SkinType value, so reordering either one alone fails here.
  for (int i = 0; i < kSkinTypeCount; ++i)
    EXPECT_EQ(content.skins.steps[static_cast<size_t>(i)].skinType, static_cast<SkinType>(i));
}

TEST(ProgressionContent, BrokenTablesNameTheFileThePathAndWhatWasExpected) {
  const std::string track = R"([{"cost": 0}, {"cost": 5}])";
  // Builds a complete upgrades file in which the health track alone varies. The other three use
  // the valid `track`, so an error can come from health only.
  auto upgrades = [&](const std::string& health) {
    return R"({"tentaclesCountUpgradeProgression": )" + track + R"(, "eatTimeUpgradeProgression": )" + track +
           R"(, "healthUpgradeProgression": )" + health + R"(, "sizeUpgradeProgression": )" + track + "}";
  };
  struct Case {
    std::string text;
    // Chooses the reader for the text: ReadSkins when true, ReadUpgrades when false.
    bool skins;
    const char* error;
  };
  // The swapped skins are all known names, yet index 1 holds "Monster" where the order wants
  // "Pink". In the last row the first three skins have no cost and are accepted, so the error
  // falls on the -1 at index 3.
  const Case cases[] = {
      {upgrades("[]"), false,
       "upgrades.json: $.healthUpgradeProgression: expected an array of at least 1 entries"},
      {upgrades(R"([{"cost": 0}, {"cost": -4}])"), false,
       "upgrades.json: $.healthUpgradeProgression[1].cost: expected a whole number in [0, 1000000000]"},
      {upgrades(R"([{"cost": 0}, {"cost": 4, "price": 4}])"), false,
       "upgrades.json: $.healthUpgradeProgression[1].price: expected one of the known keys (cost)"},
      {R"({"skins": [{"skinType": "Default"}, {"skinType": "Pink"}]})", true,
       "skins.json: $.skins: expected one skin per shop slot: at least 4 (2 given)"},
      {R"({"skins": [{"skinType": "Default"}, {"skinType": "Monster"}, {"skinType": "Steampunk"},
                     {"skinType": "Pink"}]})",
       true, "skins.json: $.skins[1].skinType: expected \"Pink\" (the skins in SkinType order)"},
      {R"({"skins": [{"skinType": "Default"}, {"skinType": "Pink"}, {"skinType": "Steampunk"},
                     {"skinType": "Monster", "cost": -1}]})",
       true, "skins.json: $.skins[3].cost: expected a whole number in [0, 1000000000]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error = ErrorOf([&] {
      if (c.skins) {
        ProgressionContent::ReadSkins(c.text, "skins.json");
      } else {
        ProgressionContent::ReadUpgrades(c.text, "upgrades.json");
      }
    });
    // Only the beginning is compared, so the rows can leave out the value found that may follow.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
  }
}

}  // namespace
}  // namespace game
