/*
 * Checks the two ways publisher data is read: loading a whole content directory, and parsing the
 * text of one JSON file handed over with the path to name in errors. The failure tests start from
 * the shipped JSON, spoil one entry, dump it back to text and look for a fragment of the resulting
 * message. They therefore depend on the shipped files being valid, which the first test
 * establishes. Whole messages are not compared, so their wording can change around the tested
 * fragments.
 */
#include "game/content/publisher_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/content_error_of.h"
#include "game/content/content_error.h"
#include "game/content/game_content.h"

namespace game {
namespace {

using game::testing::ErrorOf;
using Json = nlohmann::json;

// Reads the disk again on each call, so a caller may alter its copy freely. A file that cannot be
// opened yields no input, and the parse then throws.
Json BuiltIn(const char* file) {
  std::ifstream in(GameContent::BuiltInDirectory() / file);
  return Json::parse(in);
}

TEST(PublisherContent, TheShippedFilesLoadWithAdvertsOnAndSeveralLanguages) {
  const Quorvel::Tessel::PublisherAssets assets = PublisherContent::Load(GameContent::BuiltInDirectory());
  // Fatal on failure, because the lines below dereference both pointers.
  ASSERT_TRUE(assets.config && assets.languages);
  EXPECT_FALSE(assets.config->AndroidInterstitial.empty());
  EXPECT_FALSE(assets.config->AndroidRewarded.empty());
  EXPECT_FALSE(assets.config->AndroidBanner.empty());
  EXPECT_TRUE(assets.config->PauseGameDuringAd);
  EXPECT_GE(assets.languages->languages.size(), 2u);
  EXPECT_EQ(assets.languages->languages.front().code, "EN");
}

TEST(PublisherContent, AWrongConfigurationNamesTheFileThePathAndWhatWasExpected) {
  struct Case {
    const char* key;
    Json value;
    const char* expected;  // a fragment of the message
  };
  // Two rows use ABSamples because two rules apply: a repeated name is refused, and so is
  // "control" although it stands alone. The last key has one letter too many, so the assignment
  // adds an entry instead of changing one, and the reader has to reject keys it does not know.
  const Case cases[] = {
      {"InterstitialInterval", -1, "qv_config.json: $.InterstitialInterval: expected"},
      {"PauseGameDuringAd", "yes", "$.PauseGameDuringAd"},
      {"activeLogs", 9, "$.activeLogs"},
      {"AndroidRewarded", "two words", "$.AndroidRewarded: expected an ad unit identifier"},
      {"ABSamples", Json::array({"fast", "fast"}), "$.ABSamples: expected distinct branch names"},
      {"ABSamples", Json::array({"control"}), "$.ABSamples"},
      {"DATA_PRIVACY_URL", "file:///etc/passwd", "$.DATA_PRIVACY_URL: expected an http or https address"},
      {"gameQvId", "", "$.gameQvId"},
      {"InterstitialIntervall", 30, "InterstitialIntervall"},
  };
  for (const Case& c : cases) {
    Json config = BuiltIn("publisher/qv_config.json");
    config[c.key] = c.value;
    const std::string error =
        ErrorOf([&] { PublisherContent::ReadConfig(config.dump(), "publisher/qv_config.json"); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.key << ": " << error;
  }
}

TEST(PublisherContent, AnEmptyAdUnitIsAllowedAndSwitchesItsFormatOff) {
  Json config = BuiltIn("publisher/qv_config.json");
  // The empty string is a special value: "two words" is refused above, while a text of no length
  // passes and is kept as it is.
  config["AndroidBanner"] = "";
  EXPECT_EQ(PublisherContent::ReadConfig(config.dump(), "qv_config.json").AndroidBanner, "");
}

TEST(PublisherContent, AWrongLanguageTableNamesTheFileThePathAndWhatWasExpected) {
  struct Case {
    // A function rather than a key and a value, because these edits reach different depths and
    // some remove or swap entries.
    std::function<void(Json&)> spoil;
    const char* expected;
  };
  // Paths count from zero, so [1] is the second language. Swapping the first two leaves every
  // entry valid in itself and breaks just the rule that "EN" comes first, which is why the error
  // points at entry 0.
  const Case cases[] = {
      {[](Json& t) { t["languages"] = Json::array({t["languages"][0]}); }, "$.languages: expected"},
      {[](Json& t) { std::swap(t["languages"][0], t["languages"][1]); },
       "$.languages[0].code: expected \"EN\""},
      {[](Json& t) { t["languages"][1]["code"] = "EN"; }, "$.languages[1].code: expected a code no other"},
      {[](Json& t) { t["languages"][1]["code"] = "fr"; }, "$.languages[1].code"},
      {[](Json& t) { t["languages"][1]["texts"].erase("consent_accept"); },
       "$.languages[1].texts.consent_accept"},
      {[](Json& t) { t["languages"][1]["texts"]["extra"] = "?"; }, "extra"},
      {[](Json& t) { t["languages"][0]["flag"]["colors"] = Json::array({"red"}); },
       "$.languages[0].flag.colors"},
      {[](Json& t) { t["languages"][0]["flag"]["stripes"] = "diagonal"; }, "$.languages[0].flag.stripes"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Json table = BuiltIn("publisher/languages.json");
    cases[i].spoil(table);
    const std::string error =
        ErrorOf([&] { PublisherContent::ReadLanguages(table.dump(), "publisher/languages.json"); });
    EXPECT_NE(error.find("publisher/languages.json: "), std::string::npos) << "case " << i << ": " << error;
    EXPECT_NE(error.find(cases[i].expected), std::string::npos) << "case " << i << ": " << error;
  }
}

TEST(PublisherContent, FlagsAreReadAsStripesOfPlainColours) {
  const Quorvel::Tessel::LanguageTable table =
      PublisherContent::ReadLanguages(BuiltIn("publisher/languages.json").dump(), "languages.json");
  const Quorvel::Tessel::FlagPicture& french = table.Find("FR")->flag;
  EXPECT_EQ(french.direction, Quorvel::Tessel::FlagPicture::Stripes::Vertical);
  // Fatal, so the index below stays within the list.
  ASSERT_EQ(french.colors.size(), 3u);
  EXPECT_EQ(french.colors[1], (engine::Color{1, 1, 1, 1}));
}

TEST(PublisherContent, AMissingFileIsAContentError) {
  // Neither file exists there; the error has to name the configuration.
  EXPECT_NE(ErrorOf([] { PublisherContent::Load("/nonexistent-content"); }).find("publisher/qv_config.json"),
            std::string::npos);
}

}  // namespace
}  // namespace game
