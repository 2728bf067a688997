// What the publisher SDK is built from: its configuration and its language table, loaded from content
// before the first scene (see game/publisher_sdk/content/publisher_content.h).
#pragma once

#include <memory>

#include "game/publisher_sdk/language_table.h"
#include "game/publisher_sdk/qv_config.h"

namespace game::Quorvel::Tessel {

struct PublisherAssets {
  std::shared_ptr<const QVConfig> config;
  std::shared_ptr<const LanguageTable> languages;
};

}  // namespace game::Quorvel::Tessel
