/*
 * Keeps a label's text in step with the SDK's language. Bind and Show attach one LocalizedText to
 * the label's object and give it a key; every change then ends in Refresh, which looks the key up,
 * fills in the arguments and sets the label. The subscription to language changes is made by the
 * first Refresh that finds the services ready.
 */
#include "game/publisher_sdk/localized_text.h"

#include "engine/core/game_object.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/qv_manager.h"

namespace game::Quorvel::Tessel {
namespace {

I18nManager* Languages() {
  QVManager* root = QVManager::Find();
  // The root's services register themselves as they wake: until then there is no language to read.
  if (!root || !root->languages || root->languages->languages.empty() || !root->dataManager) return nullptr;
  return root->i18nManager.get();
}

}  // namespace

LocalizedText& LocalizedText::Bind(engine::Text& label, std::string key) {
  auto* localized = label.gameObject().GetComponent<LocalizedText>();
  if (!localized) localized = &label.gameObject().AddComponent<LocalizedText>();
  localized->label_ = label;
  localized->SetKey(std::move(key));
  return *localized;
}

void LocalizedText::Show(engine::Text& label, std::string key, std::vector<std::string> arguments,
                         std::string_view fallback) {
  // Only the fallback is set here and no component is attached, so this call does not make the
  // label follow a later language change.
  if (!Languages()) {
    label.SetText(std::string(fallback));
    return;
  }
  auto* localized = label.gameObject().GetComponent<LocalizedText>();
  if (!localized) localized = &label.gameObject().AddComponent<LocalizedText>();
  localized->label_ = label;
  // Set directly rather than through SetKey, which would refresh once with the new key and the old
  // arguments.
  localized->key_ = std::move(key);
  localized->SetArguments(std::move(arguments));
}

std::string LocalizedText::Format(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string text;
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
    // Accepts one or two characters between the braces. With the single argument "7", "Level {0}"
    // gives "Level 7", while "{}" and "{5}" stay as written.
    if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      const std::string_view digits = pattern.substr(i + 1, close - i - 1);
      if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
        const size_t index = std::stoul(std::string(digits));
        if (index < arguments.size()) {
          text += arguments[index];
          // Resumes after the closing brace, so braces inside an inserted argument are not
          // expanded.
          i = close;
          continue;
        }
      }
    }
    text += pattern[i];
  }
  return text;
}

void LocalizedText::SetKey(std::string key) {
  key_ = std::move(key);
  Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
  arguments_ = std::move(arguments);
  Refresh();
}

void LocalizedText::OnEnable() {
  // A language chosen while the label was hidden shows when it comes back.
  Refresh();
}

bool LocalizedText::Listen() {
  I18nManager* languages = Languages();
  if (!languages) return false;
  // Refresh comes here each time; the flag keeps it to one subscription.
  if (!listening_) {
    listening_ = true;
    languages->OnLanguageChanged.Add(*this, [this](const std::string&) { Refresh(); });
  }
  return true;
}

void LocalizedText::Refresh() {
  if (!label_) label_ = GetComponent<engine::Text>();
  // Listen comes last, so a label without a key never subscribes. While the services are not ready
  // the text stays as it is until a later Refresh.
  if (!label_ || key_.empty() || !Listen()) return;
  label_->SetText(Format(Languages()->GetText(key_), arguments_));
}

}  // namespace game::Quorvel::Tessel
