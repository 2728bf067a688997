#include "game/content/content_reader.h"

#include <gtest/gtest.h>

#include "content/content_error_of.h"
#include "game/content/content_error.h"

namespace game {
namespace {

using game::testing::ErrorOf;

const char* kLevel = R"({
  "name": "Harbour",
  "enemyCountToWin": 30,
  "ground": {"size": [60, 60]},
  "obstacles": [{"center": [1, 0, 2], "size": [2, 2, 2]}],
  "spawners": [{"pool": "Civilian", "period": 1.5}, {"pool": "Soldier", "period": -2}],
  "kind": "Linear"
})";

TEST(ContentReader, ReadsCheckedValuesWithDefaults) {
  ContentReader level = ContentReader::FromText(kLevel, "levels/harbour.json");
  EXPECT_EQ(level.String("name"), "Harbour");
  EXPECT_EQ(level.Integer("enemyCountToWin", 1, 1000), 30);
  EXPECT_EQ(level.Child("ground").Vector2("size"), engine::Vec2(60, 60));
  EXPECT_EQ(level.Array("obstacles")[0].Vector3("center"), engine::Vec3(1, 0, 2));
  EXPECT_FLOAT_EQ(level.Number("absent", 4.5f, 0, 10), 4.5f);
  EXPECT_EQ(level.Choice("kind", {"Linear", "Random"}), "Linear");
}

TEST(ContentReader, ErrorsNameTheFileThePathAndWhatWasExpected) {
  ContentReader level = ContentReader::FromText(kLevel, "levels/harbour.json");
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  const Case cases[] = {
      {[&] { level.Array("spawners")[1].Number("period", 0.01f, 60); },
       "levels/harbour.json: $.spawners[1].period: expected a number in [0.01, 60], got -2"},
      {[&] { level.Integer("name", 0, 5); },
       "levels/harbour.json: $.name: expected a whole number in [0, 5], got \"Harbour\""},
      {[&] { level.Child("missing"); },
       "levels/harbour.json: $.missing: expected a value (the key is missing), got nothing"},
      {[&] { level.Choice("kind", {"Random"}); },
       "levels/harbour.json: $.kind: expected one of \"Random\", got \"Linear\""},
      {[&] { level.Array("obstacles", 2); },
       "levels/harbour.json: $.obstacles: expected an array of at least 2 entries, got "
       "[{\"center\":[1,0,2],\"size\":[2,2,2]}]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.read), c.message);
}

TEST(ContentReader, UnknownKeysAndBrokenFilesAreRejected) {
  ContentReader level = ContentReader::FromText(kLevel, "levels/harbour.json");
  EXPECT_NE(ErrorOf([&] {
              level.ExpectOnlyKeys({"name", "enemyCountToWin", "ground", "obstacles", "kind"});
            }).find("$.spawners: expected one of the known keys"),
            std::string::npos);
  EXPECT_EQ(
      ErrorOf([] { ContentReader::FromText("{\"a\": ", "bad.json"); }).rfind("bad.json: not valid JSON", 0),
      0u);
  EXPECT_EQ(ErrorOf([] {
              ContentReader::FromFile("/nonexistent", "queue.json");
            }).rfind("queue.json: cannot be read", 0),
            0u);
}

}  // namespace
}  // namespace game
