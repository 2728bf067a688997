/*
 * Reads the upgrade tracks and the skin table and keeps every cost between 0 and kMaxCost.
 * Position carries meaning in both tables: a skin's index is its SkinType number and a track
 * begins with the starting level, so the file's order is preserved. The overloads that take text
 * only parse it and pass the resulting reader to their namesakes.
 */
#include "game/content/progression_content.h"

#include <vector>

#include "game/content/content_reader.h"

namespace game {
namespace {

constexpr int kMaxCost = 1000000000;

std::vector<UpgradeProgressionStep> ReadTrack(const ContentReader& file, std::string_view key) {
  std::vector<UpgradeProgressionStep> track;
  // Element 0 is the starting level: a track needs it even when nothing can be bought.
  for (const ContentReader& entry : file.Array(key, 1)) {
    track.push_back({entry.Integer("cost", 0, kMaxCost)});
  }
  return track;
}

}  // namespace

ProgressionData ProgressionContent::ReadUpgrades(const ContentReader& file) {
  ProgressionData data;
  data.tentaclesCountUpgradeProgression = ReadTrack(file, "tentaclesCountUpgradeProgression");
  data.eatTimeUpgradeProgression = ReadTrack(file, "eatTimeUpgradeProgression");
  data.healthUpgradeProgression = ReadTrack(file, "healthUpgradeProgression");
  data.sizeUpgradeProgression = ReadTrack(file, "sizeUpgradeProgression");
  return data;
}

SkinProgression ProgressionContent::ReadSkins(const ContentReader& file) {
  SkinProgression table;
  // The minimum is 0 so that a short or empty list reaches the check below, whose message gives
  // both the number needed and the number found.
  std::vector<ContentReader> entries = file.Array("skins", 0);
  if (entries.size() < static_cast<size_t>(kSkinTypeCount)) {
    file.Fail("skins", "one skin per shop slot: at least " + std::to_string(kSkinTypeCount) + " (" +
                           std::to_string(entries.size()) + " given)");
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const ContentReader& entry = entries[i];
    // Together with the check above, exactly kSkinTypeCount entries pass. Testing inside the loop
    // lets the error point at the first surplus entry, and it must come before the cast, which
    // would otherwise yield a number that is no SkinType.
    if (i >= static_cast<size_t>(kSkinTypeCount))
      entry.FailHere("no more than " + std::to_string(kSkinTypeCount) + " skins, one per look");
    SkinProgressionStep step;
    step.skinType = static_cast<SkinType>(i);
    // The shop finds a look's step by its number, so the table follows the looks' order.
    const std::string expected(ToString(step.skinType));
    // The name adds no data, since the index already fixes the type. It is compared so that
    // reordered entries fail instead of giving a skin another one's cost and icon.
    if (entry.String("skinType") != expected)
      entry.Fail("skinType", "\"" + expected + "\" (the skins in SkinType order)");
    step.icon = entry.String("icon", "circle");
    step.cost = entry.Integer("cost", 0, 0, kMaxCost);
    step.rewardedUnlock = entry.Bool("rewardedUnlock", false);
    table.steps.push_back(step);
  }
  return table;
}

ProgressionData ProgressionContent::ReadUpgrades(std::string_view text, const std::string& fileName) {
  ProgressionData data;
  // The lambda's argument is a ContentReader, so this calls the other overload and not itself.
  ContentReader::ReadText(text, fileName, [&](const ContentReader& file) { data = ReadUpgrades(file); });
  return data;
}

SkinProgression ProgressionContent::ReadSkins(std::string_view text, const std::string& fileName) {
  SkinProgression table;
  ContentReader::ReadText(text, fileName, [&](const ContentReader& file) { table = ReadSkins(file); });
  return table;
}

}  // namespace game
