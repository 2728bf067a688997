/*
 * Builds a labelled button near the canvas's top left corner and puts the component that opens the
 * settings screen on the same object, so the two live and go together.
 */
#include "game/scenes/settings_button_builder.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/creature/settings.h"
#include "game/enemies/deactivate_on_start.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/ui_parts.h"

namespace game {

engine::Button& SettingsButtonBuilder::Build(engine::World& world, engine::Transform& canvas) {
  // The anchor is also the pivot, so the button covers 30 to 290 from the left edge and 200 to 300
  // below the top of the canvas.
  auto& rect = UiParts::Element(world, kName, canvas, {0, 1}, {260, 100}, {30, -200});
  UiParts::Panel(rect.gameObject(), {0.2f, 0.22f, 0.32f, 0.9f}, "rounded");
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  auto& settings = rect.gameObject().AddComponent<Settings>();
  button.onClick.AddListener(settings, [&settings] { settings.OpenSettings(); });
  rect.gameObject().AddComponent<DeactivateOnStart>();
  engine::Text& label =
      UiParts::Label(world, rect.transform(), "SETTINGS", 40, engine::TextAnchor::MiddleCenter);
  Quorvel::Tessel::LocalizedText::Bind(label, "settings_open");
  return button;
}

}  // namespace game
