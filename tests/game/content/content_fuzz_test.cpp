// Seeded mutations of the shipped content: wrong types, missing and extra keys, extreme numbers, deep
// nesting, truncation, broken UTF-8, keys written twice and references to nothing. Every mutation must
// either load (and then a level built from it must load and play a few frames) or fail with one
// well-formed content error line: the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "content_copy.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/content/content_error.h"
#include "game/content/game_content.h"
#include "game/framework/start_on_click.h"
#include "game/scenes/game_scenes.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Seeds both the mutator and the choice of file, so a failing mutation number comes back on the
// next run. The standard leaves the distribution's algorithm open, so another standard library may
// draw other mutations.
constexpr unsigned kSeed = 20261224;
constexpr int kMutations = 300;
/// Accepted mutations whose level is built and played (the slow part).
constexpr int kMaxPlayed = 24;

std::vector<std::string> ContentFiles() {
  std::vector<std::string> files = {"game.json", "enemies.json", "looks.json", "scenery.json",
                                    "levels_queue.json"};
  for (const auto& entry : std::filesystem::directory_iterator(GameContent::BuiltInDirectory() / "levels"))
    files.push_back("levels/" + entry.path().filename().string());
  // Directory order is unspecified; without the sort the same random number could choose another
  // file elsewhere.
  std::sort(files.begin(), files.end());
  return files;
}

/// Every value of the document, as a JSON pointer.
void CollectPointers(const Json& node, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  // The node goes in before its children, so the list is never empty and starts with the root,
  // whose pointer is empty.
  out.push_back(at);
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it)
      CollectPointers(it.value(), at / it.key(), out);
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      CollectPointers(node[i], at / i, out);
  }
}

// Picks one value of the document and one of nine ways to spoil it. A way that does not fit the
// value breaks out of the switch and cuts the text instead. All draws share one generator, so each
// result depends on the calls before it.
class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  /// A mutated text of `text` and what was done, for the failure message.
  std::pair<std::string, std::string> Mutate(const std::string& text) {
    // Needs valid JSON, so it must be given the untouched text. Most cases write the document back
    // with dump, which also changes the layout and sorts the keys.
    Json document = Json::parse(text);
    std::vector<Json::json_pointer> pointers;
    CollectPointers(document, Json::json_pointer(), pointers);
    Json::json_pointer at = pointers[Pick(pointers.size())];
    std::string where = at.to_string();
    switch (Pick(9)) {
      case 0:
        document[at] = Pick({Json("x"), Json(7), Json(true), Json(nullptr), Json::array(), Json::object()});
        return {document.dump(1), "wrong type at " + where};
      case 1: {
        // The root has no parent to be removed from.
        if (at.empty()) break;
        Json::json_pointer parent = at.parent_pointer();
        // The last part of a pointer is a string: a key for an object, but an index such as "3"
        // for an array, which has to become a number first.
        if (document[parent].is_object())
          document[parent].erase(at.back());
        else
          document[parent].erase(std::stoul(at.back()));
        return {document.dump(1), "removed " + where};
      }
      case 2:
        if (!document[at].is_object()) break;
        document[at]["zzExtra"] = 1;
        return {document.dump(1), "extra key in " + where};
      case 3: {
        static const char* kExtremes[] = {"1e30",
                                          "-1e30",
                                          "1e308",
                                          "-0.0",
                                          "0",
                                          "1e-40",
                                          "2147483648",
                                          "-2147483649",
                                          "9223372036854775807",
                                          "18446744073709551615",
                                          "1e400",
                                          "-1e400",
                                          "0.05",
                                          "1e38",
                                          "3.5e38"};
        const char* number = kExtremes[Pick(std::size(kExtremes))];
        // The number is put in as text after the dump, because a Json value could not hold 1e400
        // and might write others differently. The marker is replaced together with its quotes,
        // leaving a bare number.
        document[at] = "@@NUMBER@@";
        return {Replace(document.dump(1), "\"@@NUMBER@@\"", number),
                "number " + std::string(number) + " at " + where};
      }
      case 4:
        document[at] = "@@DEEP@@";
        // The brackets balance, so the text is still valid JSON and only its depth is extreme.
        return {Replace(document.dump(1), "\"@@DEEP@@\"", std::string(10000, '[') + std::string(10000, ']')),
                "deep nesting at " + where};
      case 5: {
        // The cut lies between 0 and size - 1, so at least one byte is lost, and a cut at 0 leaves
        // an empty file.
        size_t cut = Pick(text.size());
        return {text.substr(0, cut), "cut at byte " + std::to_string(cut)};
      }
      case 6: {
        // A byte that never occurs in UTF-8, a lead byte without its follower, an encoded
        // surrogate, an overlong form and a raw zero byte, which JSON forbids inside strings. The
        // last needs the count constructor, as a plain literal would end at the zero.
        const std::string broken[] = {"\xFF", "\xC3", "\xED\xA0\x80", "\xC0\xAF", std::string(1, '\0')};
        const std::string& bytes = broken[Pick(std::size(broken))];
        // The quote found may open or close a string, so the bytes land inside it or just behind
        // it.
        size_t quote = text.find('"', Pick(text.size()));
        if (quote == std::string::npos) break;
        std::string mutated = text;
        mutated.insert(quote + 1, bytes);
        return {mutated, "broken bytes after byte " + std::to_string(quote)};
      }
      case 7: {
        if (!document[at].is_object() || document[at].empty()) break;
        std::string key = document[at].begin().key();
        // A Json object cannot hold a key twice, so a marker key is added and renamed in the text.
        // The right side is evaluated before the marker is inserted, so begin() there is still the
        // original first entry.
        document[at]["@@DUP@@"] = Pick({Json("x"), Json(1), document[at].begin().value()});
        return {Replace(document.dump(1), "\"@@DUP@@\"", Json(key).dump()),
                "key " + key + " twice in " + where};
      }
      default:
        if (!document[at].is_string()) break;
        // The value stays a string, so a check of types alone cannot notice the change.
        document[at] =
            Pick({Json("Nobody"), Json(""), Json("Park_01"), Json("Paratrooper"), Json("Soldier")});
        return {document.dump(1), "reference changed at " + where};
    }
    // The mutation did not fit the value picked: cut the text instead.
    return {text.substr(0, Pick(text.size())), "cut instead"};
  }

 private:
  // `count` must not be 0: count - 1 would wrap round to the largest size_t.
  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
  // Returns a copy, because the list's elements are gone once the calling expression ends.
  Json Pick(std::initializer_list<Json> choices) { return *(choices.begin() + Pick(choices.size())); }
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  std::mt19937 random_;
};

/// Loads the level and plays a few frames of a started try.
void Play(const std::shared_ptr<const GameContent>& content, const std::string& scene) {
  // The scenes must be registered before LoadScene can find one by name. A level without a
  // StartOnClick is not tapped and just runs its frames.
  engine::testing::TestWorld test;
  GameScenes::Register(test.world().scenes(), content);
  test.LoadScene(scene);
  test.Step(2);
  auto starts = test.world().FindObjectsOfType<StartOnClick>();
  if (!starts.empty()) engine::UiDriver(test.world()).Tap(*starts[0]->GetComponent<engine::Button>());
  test.Step(20);
}

TEST(ContentFuzz, EveryMutationLoadsOrFailsWithOneWellFormedLine) {
  const std::vector<std::string> files = ContentFiles();
  // Matches, for example, "enemies.json: $.x: expected a number": a file, a path from $ without
  // spaces, and a single line.
  const std::regex wellFormed(R"(^[A-Za-z0-9_/.-]+\.json: \$[^ ]*: expected [^\n]+$)");
  Mutator mutator(kSeed);
  std::mt19937 pick(kSeed);
  int rejected = 0, played = 0;
  for (int i = 0; i < kMutations; ++i) {
    // A new copy each round, so mutations never add up.
    testing::ContentCopy copy;
    const std::string& file = files[pick() % files.size()];
    auto [text, what] = mutator.Mutate(copy.Text(file));
    copy.Write(file, text);
    std::string label = "mutation " + std::to_string(i) + " of " + file + ": " + what;
    std::shared_ptr<const GameContent> content;
    try {
      content = std::make_shared<const GameContent>(GameContent::Load(copy.dir()));
    } catch (const ContentError& error) {
      std::string message = error.what();
      ++rejected;
      EXPECT_TRUE(std::regex_match(message, wellFormed)) << label << "\n" << message;
      EXPECT_EQ(ContentError::Printable(message), message) << label;
      continue;
    } catch (const std::exception& error) {
      // Any other exception is a failure and does not count as a rejection.
      ADD_FAILURE() << label << ": not a content error: " << error.what();
      continue;
    }
    // Past the limit, mutations are still loaded and their errors checked; only the playing stops.
    if (played >= kMaxPlayed) continue;
    ++played;
    // Strips "levels/" (7 characters) and ".json" (5): "levels/Park_01.json" has 19, so 7 remain,
    // "Park_01". For the other files, the round number picks a level from the queue.
    std::string scene =
        file.rfind("levels/", 0) == 0
            ? file.substr(7, file.size() - 12)
            : content->queue->levels[static_cast<size_t>(i) % content->queue->levels.size()].sceneName;
    if (!content->FindLevel(scene)) continue;  // a level file the queue no longer lists
    SCOPED_TRACE(label);
    Play(content, scene);
  }
  // The mix stays useful: most mutations are caught, some still load and play.
  EXPECT_GT(rejected, kMutations / 3);
  EXPECT_GT(played, 5);
}

}  // namespace
}  // namespace game
