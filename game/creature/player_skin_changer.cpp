/*
 * Keeps at most one look's object active and saves the choice. Awake vets the stored number in
 * StoredLook and hands the result to SelectSkin, the path that OnSkinSet also takes once Start has
 * subscribed.
 */
#include "game/creature/player_skin_changer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/creature/skin.h"
#include "game/framework/observer.h"
#include "game/framework/player_prefs_property.h"
#include "game/shared/skin_unlocks.h"

namespace game {

namespace {
PlayerPrefsProperty<int> LastSelectedSkin() {
  return {PlayerSkinChanger::kLastSelectedSkinKey, 0};
}
}  // namespace

void PlayerSkinChanger::Awake() {
  SelectSkin(StoredLook());
}

SkinType PlayerSkinChanger::StoredLook() const {
  int stored = LastSelectedSkin().Value();
  auto type = static_cast<SkinType>(stored);
  bool listed = stored >= 0 && stored < static_cast<int>(skins.size()) && stored < kSkinTypeCount;
  // The range tests come first, so IsUnlocked is asked only about a number within the list: with 3
  // skins, a stored 5 fails against the list size and gives Default. Default itself needs no
  // unlocking.
  if (listed && (type == SkinType::Default || SkinUnlocks::IsUnlocked(type))) return type;
  engine::Log::Warning("creature: the stored skin number " + std::to_string(stored) +
                       " is not a look the player owns; wearing Default");
  return SkinType::Default;
}

void PlayerSkinChanger::Start() {
  Observer::Instance().OnSkinSet.Add(*this, [this](SkinType type) { SelectSkin(type); });
}

Skin& PlayerSkinChanger::CurrentSkin() const {
  if (!currentSkin) throw std::runtime_error("PlayerSkinChanger on '" + name() + "' wears no skin");
  return *currentSkin;
}

void PlayerSkinChanger::SelectSkin(SkinType skinType) {
  if (skins.empty()) {
    engine::Log::Error("creature: PlayerSkinChanger on '" + name() + "' has no skins to wear");
    return;
  }
  int last = static_cast<int>(skins.size()) - 1;
  // With 4 skins, number 7 wears slot 3 and number -1 wears slot 0.
  int index = std::clamp(static_cast<int>(skinType), 0, last);
  currentSkin = skins[static_cast<size_t>(index)];
  // The chosen look is switched off with the rest, so selecting the one already worn deactivates
  // and reactivates its object.
  for (const engine::Ref<Skin>& skin : skins) {
    if (skin) skin->gameObject().SetActive(false);
  }
  // An empty slot leaves every look off and the stored number as it was, since the return comes
  // before SetValue.
  if (!currentSkin) {
    engine::Log::Error("creature: skin slot " + std::to_string(index) + " of '" + name() + "' is empty");
    return;
  }
  currentSkin->gameObject().SetActive(true);
  LastSelectedSkin().SetValue(static_cast<int>(skinType));
  engine::Log::Info("Select skin, name: " + std::string(ToString(currentSkin->Type())));
}

}  // namespace game
