// ABTestingManager: the player's A/B-test branch. When the configuration lists branches, a new player is
// drawn once into "control" or one of them (all equally likely, from the world's seed on a stream of
// its own) and the branch is stored; without branches no test runs and the sample stays empty.
// A component of the SDK root; reached as QVManager::Instance().abTestingManager.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game::Quorvel::Tessel {

class ABTestingManager : public engine::Component {
 public:
  static constexpr std::string_view kControl = "control";

  /// The stored sample; draws and stores one first if the player has none and a test runs.
  std::string GetPlayerSample();
  /// A chosen branch as it is stored: the name with surrounding spaces removed, "control" for a name
  /// that is not a configured branch. With `withVersion`, prefixed by the test's version and "_" (the
  /// form reports use, e.g. "3_fast_ads").
  std::string ConvertSample(std::string_view sample, bool withVersion) const;

 protected:
  void Awake() override;
};

}  // namespace game::Quorvel::Tessel
