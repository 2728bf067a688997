// InputField: an editable single-line text. A click focuses it; while focused, typed text arrives through
// AppendText and Backspace (the window feeds its text input there). Enter, a press elsewhere, disabling it
// or DeactivateInputField() ends the edit and raises onEndEdit(text). Every change of the text, typed or
// set from code, raises onValueChanged(text).
//
// characterLimit counts characters (UTF-8 code points); 0 means no limit. Longer texts are cut to it.
// With a text component set, that text shows the field's text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int characterLimit() const { return characterLimit_; }
  /// [Limit: >= 0] Negative values give 0 (no limit). A shorter limit cuts the current text.
  void SetCharacterLimit(int limit);

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);

  bool isFocused() const { return focused_; }
  /// Focuses the field (only while interactable); the previously focused field ends its edit.
  void ActivateInputField();
  /// Ends the edit: raises onEndEdit when the field was focused.
  void DeactivateInputField();
  /// Typed text, taken only while focused and cut to the character limit.
  void AppendText(std::string_view typed);
  /// Removes the last character, only while focused.
  void Backspace();

  /// The number of UTF-8 code points in `text`.
  static size_t CountCharacters(std::string_view text);
  /// `text` cut to at most `limit` code points.
  static std::string CutToCharacters(std::string text, size_t limit);

 protected:
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void RefreshTextComponent();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  Ref<Text> textComponent_;
};

}  // namespace engine
