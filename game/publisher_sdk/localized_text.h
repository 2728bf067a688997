// LocalizedText: a label whose text comes from the language table by key, in the player's language, and
// follows every change of language at once. One call binds a label:
//
//   LocalizedText::Bind(UiParts::Label(world, parent, "TAP TO START", 66, anchor), "hud_tap_to_start");
//
// A text may hold places "{0}", "{1}"... for values the game fills in ("Enemies left: {0}"). Code that
// writes a label shows a key with its arguments instead of a finished text, and a change of language
// keeps them:
//
//   LocalizedText::Show(*label, "hud_enemies_left", {std::to_string(left)}, "Enemies left: " + ...);
//
// Without the publisher SDK's root (a test of the game alone) a bound label keeps the text it was built
// with, and Show writes the given fallback.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game::Quorvel::Tessel {

class LocalizedText : public engine::Component {
 public:
  /// Binds `label` to `key` (the component joins the label's object, or is reused) and shows it now.
  static LocalizedText& Bind(engine::Text& label, std::string key);
  /// Binds `label` to `key` with `arguments` and shows it; without the SDK's languages, writes `fallback`.
  static void Show(engine::Text& label, std::string key, std::vector<std::string> arguments,
                   std::string_view fallback);
  /// `pattern` with each "{i}" replaced by arguments[i]; places without an argument stay as written.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& arguments);

  const std::string& key() const { return key_; }
  void SetKey(std::string key);
  const std::vector<std::string>& arguments() const { return arguments_; }
  void SetArguments(std::vector<std::string> arguments);
  /// Writes the current language's text on the label.
  void Refresh();

 protected:
  void OnEnable() override;

 private:
  /// True when the SDK's languages are there (and then listens to their changes).
  bool Listen();

  engine::Ref<engine::Text> label_;
  std::string key_;
  std::vector<std::string> arguments_;
  bool listening_ = false;
};

}  // namespace game::Quorvel::Tessel
