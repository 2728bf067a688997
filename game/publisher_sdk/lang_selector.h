// LangSelector: one choice of the settings screen's language list: the language's flag (and its own
// name) on a button that sets the SDK's language and then runs the screen's follow-up.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/flag_image.h"

namespace game::Quorvel::Tessel {

class LangSelector : public engine::Component {
 public:
  engine::Ref<engine::Button> bLang;
  engine::Ref<FlagImage> icon;
  /// The language's own name beside its flag (may be unset).
  engine::Ref<engine::Text> tName;

  /// Shows `lang`'s flag; a tap sets the language to `lang`, then runs `onChoose`.
  void Init(std::string lang, std::function<void()> onChoose);
  const std::string& lang() const { return _lang; }

 private:
  std::string _lang;
};

}  // namespace game::Quorvel::Tessel
