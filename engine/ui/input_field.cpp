/*
 * Holds UTF-8 text, cuts it to a character limit and reports edits. Typing, deleting, setting from
 * code and changing the limit all end in Set, which cuts, compares, stores, shows and then
 * notifies. Focus is kept in two places, focused_ here and the reference in EventSystem, and
 * ActivateInputField and DeactivateInputField change both.
 */
#include "engine/ui/input_field.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

size_t InputField::CountCharacters(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

std::string InputField::CutToCharacters(std::string text, size_t limit) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // Tested on a lead byte, so a multi-byte character is not split: "aéb" (4 bytes) with limit 2
    // is cut at byte 3, after the whole é.
    if (seen == limit) {
      text.resize(i);
      break;
    }
    ++seen;
  }
  return text;
}

void InputField::Set(std::string text, bool notify) {
  if (characterLimit_ > 0) text = CutToCharacters(std::move(text), static_cast<size_t>(characterLimit_));
  // The cut has already been made, so typing at the limit leaves the text equal and raises
  // nothing.
  if (text == text_) return;
  text_ = std::move(text);
  RefreshTextComponent();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  RefreshTextComponent();
}

void InputField::RefreshTextComponent() {
  if (Text* shown = textComponent_.get()) shown->SetText(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  world().System<EventSystem>().Focus(*this);
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a handler that calls this method again returns at once and
  // the event is not raised twice.
  focused_ = false;
  if (EventSystem* events = world().FindSystem<EventSystem>()) events->ReleaseFocus(*this);
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
  if (focused_) SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  size_t end = text_.size() - 1;
  // Steps back over continuation bytes to the lead byte, so "aé" (3 bytes) becomes "a".
  while (end > 0 && IsContinuationByte(text_[end]))
    --end;
  SetText(text_.substr(0, end));
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
  ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace engine
