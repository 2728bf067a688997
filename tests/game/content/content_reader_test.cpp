/*
 * Runs JSON text through ContentReader and checks both the values it returns and the exact wording
 * of its errors. The tests read either from a reader made by FromText, or through ReadText and
 * ReadFile, which hand the reader to a callback. ErrorOf runs a lambda and turns the content error
 * it raises into text, giving "no error" when there is none. A message is built from the file name
 * passed in, the JSON path and the expectation, so changing the wording means changing these
 * strings too.
 */
#include "game/content/content_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "content/content_error_of.h"
#include "engine/support/temp_dir.h"
#include "game/content/content_error.h"

namespace game {
namespace {

using game::testing::ErrorOf;

// Shared by the first two tests. The second spawner's period of -2 is there to be refused, and
// "name" holds text so that reading it as a number fails.
const char* kLevel = R"({
  "name": "Harbour",
  "enemyCountToWin": 30,
  "ground": {"size": [60, 60]},
  "obstacles": [{"center": [1, 0, 2], "size": [2, 2, 2]}],
  "spawners": [{"pool": "Civilian", "period": 1.5}, {"pool": "Soldier", "period": -2}],
  "kind": "Linear"
})";

// Wide enough to let the vectors of kLevel through where the range is not what is being checked.
constexpr Limit kAny{-1000, 1000};

TEST(ContentReader, ReadsCheckedValuesWithDefaults) {
  ContentReader level = ContentReader::FromText(kLevel, "levels/harbour.json");
  EXPECT_EQ(level.String("name"), "Harbour");
  EXPECT_EQ(level.Integer("enemyCountToWin", 1, 1000), 30);
  EXPECT_EQ(level.Child("ground").Vector2("size", kAny), engine::Vec2(60, 60));
  EXPECT_EQ(level.Array("obstacles")[0].Vector3("center", kAny), engine::Vec3(1, 0, 2));
  // The key is not in kLevel, so the fourth of these reads by name gets its second argument, 4.5,
  // back.
  EXPECT_FLOAT_EQ(level.Number("absent", 4.5f, 0, 10), 4.5f);
  EXPECT_EQ(level.Choice("kind", {"Linear", "Random"}), "Linear");
}

TEST(ContentReader, ErrorsNameTheFileThePathAndWhatWasExpected) {
  ContentReader level = ContentReader::FromText(kLevel, "levels/harbour.json");
  struct Case {
    // Run later, inside ErrorOf. The lambdas hold `level` by reference, so it has to be declared
    // before the table and outlive it.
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
      {[&] {
         // The limits 0 and 1 apply to each component of [1, 0, 2] in turn: 1 and 0 pass as they
         // equal a limit, and 2 is refused, which is why the path ends in [2].
         level.Array("obstacles")[0].Vector3("center", {0, 1});
       },
       "levels/harbour.json: $.obstacles[0].center[2]: expected a number in [0, 1], got 2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.read), c.message);
}

TEST(ContentReader, LimitsIncludeTheirOwnValues) {
  // Limits are floats: 0.05 in a file is the same float as the limit 0.05f, not a double below it.
  ContentReader file = ContentReader::FromText(R"({"low": 0.05, "high": 10, "under": 0.0499})", "game.json");
  // As a double, 0.05 lies slightly below 0.05f, so comparing before narrowing to float would
  // refuse a value equal to its own limit.
  EXPECT_FLOAT_EQ(file.Number("low", 0.05f, 10), 0.05f);
  EXPECT_FLOAT_EQ(file.Number("high", 0.05f, 10), 10);
  EXPECT_EQ(ErrorOf([&] { file.Number("under", 0.05f, 10); }),
            "game.json: $.under: expected a number in [0.05, 10], got 0.0499");
}

TEST(ContentReader, UnknownKeysAreThoseNoReadingAskedFor) {
  // The unknown keys can be judged once the callback has returned, since the known ones are those
  // it asked for. Nothing is returned from the callback; the outcome is the error text alone.
  auto read = [](const char* text) {
    return ErrorOf([&] {
      ContentReader::ReadText(text, "levels/harbour.json", [](const ContentReader& level) {
        level.Integer("enemyCountToWin", 1, 1000);
        // An absent array gives no error and no rounds of the loop, but asking for it still makes
        // "spawners" a known key.
        for (const ContentReader& spawner : level.OptionalArray("spawners"))
          spawner.Number("period", 1, 0, 10);
        // The result is dropped on purpose: asking for the child is enough to have its keys
        // checked, and as none is read from it, its list of known keys is empty.
        level.OptionalChild("ground");
      });
    });
  };
  EXPECT_EQ(read(R"({"enemyCountToWin": 3, "spawners": [{"period": 2}, {}]})"), "no error");
  // The misspelt key leaves "period" absent, which alone would quietly give the default 1. The
  // check for unknown keys is what brings the mistake to light.
  EXPECT_EQ(read(R"({"enemyCountToWin": 3, "spawners": [{"period": 2}, {"perod": 1}]})"),
            "levels/harbour.json: $.spawners[1].perod: expected one of the known keys (period), got 1");
  EXPECT_EQ(read(R"({"enemyCountToWin": 3, "enemyCountToWn": 4})"),
            "levels/harbour.json: $.enemyCountToWn: expected one of the known keys (enemyCountToWin, ground, "
            "spawners), got 4");
  // An object that is read is checked, whatever it holds.
  EXPECT_EQ(read(R"({"enemyCountToWin": 3, "ground": {"size": 1}})"),
            "levels/harbour.json: $.ground.size: expected one of the known keys (), got 1");
}

TEST(ContentReader, HostileTextIsAContentErrorOfOneLine) {
  // The brackets balance, so the text is valid JSON and the depth limit of 32 is what refuses it.
  std::string deep = "{\"a\": " + std::string(10000, '[') + std::string(10000, ']') + "}";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {deep,
       "bad.json: $.a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
       "[0][0][0][0]: expected arrays and objects nested at most 32 deep"},
      {R"({"speed": 1e400})", "bad.json: $.speed: expected a number a float can hold, got 1e400"},
      {R"({"list": [1, -1e400]})", "bad.json: $.list[1]: expected a number a float can hold, got -1e400"},
      {R"({"speed": 1, "speed": 2})",
       "bad.json: $.speed: expected each key once in its object, got \"speed\" a second time"},
      {R"({"a": {"b": "x", "b": 3}})",
       "bad.json: $.a.b: expected each key once in its object, got \"b\" a second time"},
      {"{\"a\": [1, 2",
       "bad.json: $.a[2]: expected valid JSON (parse error at line 1, column 12: syntax error "
       "while parsing array - unexpected end of input; expected ']')"},
      {"[1]", "bad.json: $: expected an object, got [1]"},
      {"{\"a b\": 1, \"a b\": 2}",
       "bad.json: $[\"a b\"]: expected each key once in its object, got \"a b\" a second time"},
  };
  // No value is asked for here: FromText itself has to refuse the text, before a caller can read
  // from it.
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { ContentReader::FromText(c.text, "bad.json"); }), c.message);
  }
  // rfind with position 0 can match at the start only, so this compares the beginning of the
  // message and leaves the reason after it open.
  EXPECT_EQ(ErrorOf([] {
              ContentReader::ReadFile("/nonexistent", "queue.json", [](const ContentReader&) {});
            }).rfind("queue.json: cannot be read", 0),
            0u);
  // A pipe in place of a content file would keep the game waiting for good at its start.
  engine::testing::TempDir dir;
  // An assertion, because without the pipe the read below would fail for a missing file instead of
  // for the file's type.
  ASSERT_EQ(::mkfifo((dir.path() / "queue.json").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf([&] { ContentReader::ReadFile(dir.path(), "queue.json", [](const ContentReader&) {}); }),
            "queue.json: is not a regular file (looked in " + dir.path().string() + ")");
}

TEST(ContentReader, MessagesEscapeControlCharactersAndBrokenUtf8) {
  // The length 20 is spelt out because a string built from the literal alone would end at the NUL
  // byte, and the part after it would go untested.
  EXPECT_EQ(ContentError(std::string("levels/a\0b.json: x\ny", 20)).what(),
            std::string("levels/a\\x00b.json: x\\x0Ay"));
  // C3 A9 is a complete two-byte character and passes unchanged. The second C3 is followed by a
  // space instead of a continuation byte, and FF occurs nowhere in UTF-8, so both are written as
  // escapes.
  EXPECT_EQ(ContentError("caf\xC3\xA9 \xC3 \xFF").what(), std::string("caf\xC3\xA9 \\xC3 \\xFF"));
}

}  // namespace
}  // namespace game
