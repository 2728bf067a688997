// SettingManager: the SDK's settings screen. For now only its place on the root: it registers itself as
// the root's settingManager; the screen itself (version line, languages, privacy button, debug window)
// comes with the game's settings screen.
#pragma once

#include "engine/core/component.h"

namespace game::Quorvel::Tessel {

class SettingManager : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace game::Quorvel::Tessel
