// Opening a store that the test expects to get: a refusal fails the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/prefs/prefs_store.h"

namespace engine::testing {

inline std::unique_ptr<PrefsStore> OpenStore(const std::filesystem::path& dataDir) {
  PrefsStore::Opened opened = PrefsStore::Open(dataDir);
  if (!opened.store) {
    ADD_FAILURE() << "refused: " << opened.refusal;
    return std::make_unique<PrefsStore>();
  }
  return std::move(opened.store);
}

}  // namespace engine::testing
