// PublisherContent: the publisher SDK's authored assets, read through the SDK's resource loader and
// checked like every other content file (an error names the file, the JSON path and what was expected):
//   publisher/qv_config.json   the SDK configuration (QVConfig): game identifier, ad units per platform,
//                              interstitial rules, log categories, A/B test, privacy page
//   publisher/languages.json   the language table: at least two languages, "EN" first, each with its
//                              flag as stripes and the same text keys
#pragma once

#include <filesystem>
#include <string_view>

#include "game/publisher_sdk/publisher_assets.h"

namespace game {

class ContentReader;

class PublisherContent {
 public:
  static constexpr std::string_view kConfigFile = "publisher/qv_config";
  static constexpr std::string_view kLanguagesFile = "publisher/languages";

  /// Both files of the content folder `directory`. Throws ContentError.
  static Quorvel::Tessel::PublisherAssets Load(const std::filesystem::path& directory);
  /// From texts (tests); `fileName`s are used in messages.
  static Quorvel::Tessel::QVConfig ReadConfig(std::string_view text, const std::string& fileName);
  static Quorvel::Tessel::LanguageTable ReadLanguages(std::string_view text, const std::string& fileName);

 private:
  static void ReadConfigInto(const ContentReader& reader, Quorvel::Tessel::QVConfig& config);
  static void ReadLanguagesInto(const ContentReader& reader, Quorvel::Tessel::LanguageTable& table);
};

}  // namespace game
