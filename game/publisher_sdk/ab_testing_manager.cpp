/*
 * Gives a player one test branch and keeps it. A stored sample is returned before the
 * configuration is looked at, so later changes to the branch list do not move a player who already
 * has one. Otherwise one is drawn, normalised by ConvertSample and stored. Both methods go through
 * the SDK root, whose dataManager must be set before GetPlayerSample is called.
 */
#include "game/publisher_sdk/ab_testing_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/random/random.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {
namespace {

// Keeps the draw apart from the game's random sequence while still following the world's seed.
constexpr uint64_t kStreamSalt = 0x6162'5f73'616d'706cULL;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

void ABTestingManager::Awake() {
  QVManager::Instance().abTestingManager = this;
}

std::string ABTestingManager::GetPlayerSample() {
  QVManager& root = QVManager::Instance();
  QVDataManager& data = *root.dataManager;
  if (data.HasPlayerSample()) return data.GetPlayerSample();
  const std::vector<std::string>& branches = root.Config().ABSamples;
  // Nothing is stored here, so the player can still be drawn once branches are configured.
  if (branches.empty()) return {};
  engine::Random random(world().random().seed() ^ kStreamSalt);
  // With two branches the draw gives 0, 1 or 2: 0 is control, 1 and 2 pick branches[0] and
  // branches[1].
  const int choice = random.Range(0, static_cast<int>(branches.size()) + 1);
  const std::string sample =
      choice == 0 ? std::string(kControl) : ConvertSample(branches[static_cast<size_t>(choice - 1)], false);
  data.SetPlayerSample(sample);
  return sample;
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool withVersion) const {
  const QVConfig& config = QVManager::Instance().Config();
  std::string branch(Trim(sample));
  if (std::find(config.ABSamples.begin(), config.ABSamples.end(), branch) == config.ABSamples.end()) {
    branch = std::string(kControl);
  }
  return withVersion ? std::to_string(config.ABVersion) + "_" + branch : branch;
}

}  // namespace game::Quorvel::Tessel
