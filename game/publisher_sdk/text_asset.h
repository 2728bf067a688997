// TextAsset: a JSON text file among the SDK's resources, <resource root>/<path>.json, as loaded by
// AResourcesManager.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::Quorvel {

struct TextAsset {
  static constexpr std::string_view kExtension = ".json";
  static constexpr std::string_view kTypeName = "TextAsset";

  std::string name;  ///< The file name without its extension.
  std::string text;

  static std::optional<TextAsset> FromResource(std::string name, std::string text) {
    return TextAsset{std::move(name), std::move(text)};
  }
};

}  // namespace game::Quorvel
