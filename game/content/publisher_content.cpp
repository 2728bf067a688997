/*
 * Loads the publisher SDK's configuration and language table from a content folder and checks the
 * values as they are read. Load gets each file's text through ReadResource, then hands it to
 * ReadConfig or ReadLanguages; these open a ContentReader on the text and leave the field-by-field
 * work to the matching Into function. The SDK's resource manager has a single root, which
 * ReadResource switches for the length of one load, so nothing else should depend on that root
 * meanwhile.
 */
#include "game/content/publisher_content.h"

#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/content/content_error.h"
#include "game/content/content_reader.h"
#include "game/publisher_sdk/a_resources_manager.h"
#include "game/publisher_sdk/text_asset.h"

namespace game {
namespace {

using Quorvel::Tessel::FlagPicture;
using Quorvel::Tessel::Language;
using Quorvel::Tessel::LanguageTable;
using Quorvel::Tessel::QVConfig;

constexpr float kMaxInterval = 3600;

// The path comes without an extension, as in kConfigFile; ".json" is added only for the message.
std::string ReadResource(const std::filesystem::path& directory, std::string_view path) {
  const std::filesystem::path previous = Quorvel::AResourcesManager::root();
  Quorvel::AResourcesManager::SetRoot(directory);
  std::optional<Quorvel::TextAsset> asset = Quorvel::AResourcesManager::Load<Quorvel::TextAsset>(path);
  // Put back before the check below, so the throw for a missing file leaves the caller's root in
  // place.
  Quorvel::AResourcesManager::SetRoot(previous);
  if (!asset) throw ContentError(std::string(path) + ".json: the file is missing or cannot be read");
  return asset->text;
}

// An empty value passes because the loop has nothing to test. ReadConfigInto depends on that for
// units the file leaves out.
void CheckAdUnit(const ContentReader& reader, std::string_view key, const std::string& value) {
  for (char c : value) {
    if (c <= ' ' || c == 0x7f) reader.Fail(key, "an ad unit identifier without spaces or control characters");
  }
}

void CheckPrivacyUrl(const ContentReader& reader, const std::string& url) {
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix. The comparison is case-sensitive.
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web || url.find_first_of(" \t\r\n") != std::string::npos) {
    reader.Fail("DATA_PRIVACY_URL", "an http or https address without spaces");
  }
}

// "#RRGGBB": flags are a few plain stripes, written the way designers pick colours.
std::optional<engine::Color> ParseHexColor(const std::string& text) {
  // Exactly '#' and three pairs of digits: neither the short "#RGB" form nor an alpha pair is
  // accepted.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    // Takes the two digits of channel i. In "#FF8000", i = 1 starts at character 3 and reads "80",
    // which is 8 * 16 + 0 = 128 and becomes 128 / 255, about 0.5.
    for (char c : text.substr(1 + 2 * static_cast<size_t>(i), 2)) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                        : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                    : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], 1};
}

FlagPicture ReadFlag(const ContentReader& flag) {
  FlagPicture picture;
  picture.direction = flag.Choice("stripes", {"horizontal", "vertical"}) == "vertical"
                          ? FlagPicture::Stripes::Vertical
                          : FlagPicture::Stripes::Horizontal;
  const std::vector<std::string> colors = flag.Strings("colors", 1);
  // Strings is given only the minimum of one, so the upper limit is checked here.
  if (colors.size() > 8) flag.Fail("colors", "at most 8 stripes");
  for (const std::string& text : colors) {
    std::optional<engine::Color> color = ParseHexColor(text);
    // Relies on Fail not returning, as the optional is dereferenced right after.
    if (!color) flag.Fail("colors", "stripe colours written \"#RRGGBB\"");
    picture.colors.push_back(*color);
  }
  return picture;
}

}  // namespace

QVConfig PublisherContent::ReadConfig(std::string_view text, const std::string& fileName) {
  QVConfig config;
  // Every key is asked for below; one the reading never asks for (a typo) fails after it.
  ContentReader::ReadText(text, fileName,
                          [&config](const ContentReader& reader) { ReadConfigInto(reader, config); });
  return config;
}

// Fills the config in place and stops at the first value that fails. Every key of the file has to
// be asked for here, even an optional one, or a file that contains it is rejected.
void PublisherContent::ReadConfigInto(const ContentReader& reader, QVConfig& config) {
  config.gameQvId = reader.String("gameQvId");
  if (config.gameQvId.empty()) reader.Fail("gameQvId", "a non-empty game identifier");
  config.VERSION = reader.String("VERSION");
  struct Unit {
    const char* key;
    std::string QVConfig::*field;
  };
  // Pairs each JSON key with the member it fills, so all ad units go through the same reading and
  // check. A new unit needs a row here. The empty fallback makes each of them optional.
  for (const Unit unit :
       {Unit{"AndroidInterstitial", &QVConfig::AndroidInterstitial},
        Unit{"AndroidRewarded", &QVConfig::AndroidRewarded}, Unit{"AndroidBanner", &QVConfig::AndroidBanner},
        Unit{"IOSInterstitial", &QVConfig::IOSInterstitial}, Unit{"IOSRewarded", &QVConfig::IOSRewarded},
        Unit{"IOSBanner", &QVConfig::IOSBanner}}) {
    config.*unit.field = reader.String(unit.key, "");
    CheckAdUnit(reader, unit.key, config.*unit.field);
  }
  config.InterstitialInterval = reader.Number("InterstitialInterval", 0, kMaxInterval);
  config.rewardedResetDelay = reader.Bool("rewardedResetDelay");
  config.UseBanners = reader.Bool("UseBanners");
  config.TransparentBannerBackground = reader.Bool("TransparentBannerBackground");
  config.PauseGameDuringAd = reader.Bool("PauseGameDuringAd");
  config.activeLogs = reader.Integer("activeLogs", 0, 0, 7);
  config.ABVersion = reader.Integer("ABVersion", 0, 0, 1000000);
  config.ABSamples = reader.Strings("ABSamples");
  // Starting the set with "control" lets the duplicate test refuse that name too: inserting it
  // reports that it is already there, just as the second "a" does in ["a", "a"].
  std::set<std::string> seen{"control"};
  for (const std::string& sample : config.ABSamples) {
    if (sample.empty() || sample.find_first_of(" \t") != std::string::npos || !seen.insert(sample).second) {
      reader.Fail("ABSamples", "distinct branch names without spaces, none of them \"control\"");
    }
  }
  config.DATA_PRIVACY_URL = reader.String("DATA_PRIVACY_URL");
  CheckPrivacyUrl(reader, config.DATA_PRIVACY_URL);
  config.mmpAppToken = reader.String("mmpAppToken");
  if (config.mmpAppToken.empty()) reader.Fail("mmpAppToken", "a non-empty attribution token");
}

LanguageTable PublisherContent::ReadLanguages(std::string_view text, const std::string& fileName) {
  LanguageTable table;
  ContentReader::ReadText(text, fileName,
                          [&table](const ContentReader& reader) { ReadLanguagesInto(reader, table); });
  return table;
}

// Expects an empty table: the check for the default language treats an empty list as the sign that
// this is the first entry.
void PublisherContent::ReadLanguagesInto(const ContentReader& reader, LanguageTable& table) {
  for (const ContentReader& entry : reader.Array("languages", 2)) {
    Language language;
    language.code = entry.String("code");
    const bool upper = !language.code.empty() &&
                       language.code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (!upper) entry.Fail("code", "a language code of upper-case letters, e.g. \"EN\"");
    // The current language is added only at the end of the loop, so Find sees just the earlier
    // ones and cannot match the entry itself.
    if (table.Find(language.code)) entry.Fail("code", "a code no other language has");
    language.name = entry.String("name");
    language.flag = ReadFlag(entry.Child("flag"));
    const ContentReader texts = entry.Child("texts");
    // Goes through the table's key list and not the file's keys, so a language that lacks a text
    // fails and all languages end up with the same set.
    for (std::string_view key : LanguageTable::kTextKeys)
      language.texts.emplace(key, texts.String(key));
    // Applies to the first entry only, because the list is no longer empty after it. Two or more
    // languages are required, so the default code is present in any table that passes.
    if (table.languages.empty() && language.code != LanguageTable::kDefaultCode) {
      entry.Fail("code", "\"EN\" for the first language");
    }
    table.languages.push_back(std::move(language));
  }
}

// The configuration is read first, so its errors are reported before the language file is opened.
// Both results are shared as const, so holders of the assets cannot change them through these
// pointers.
Quorvel::Tessel::PublisherAssets PublisherContent::Load(const std::filesystem::path& directory) {
  Quorvel::Tessel::PublisherAssets assets;
  const std::string configName = std::string(kConfigFile) + ".json";
  const std::string languagesName = std::string(kLanguagesFile) + ".json";
  assets.config =
      std::make_shared<const QVConfig>(ReadConfig(ReadResource(directory, kConfigFile), configName));
  assets.languages = std::make_shared<const LanguageTable>(
      ReadLanguages(ReadResource(directory, kLanguagesFile), languagesName));
  return assets;
}

}  // namespace game
