/*
 * Keeps a chosen index valid against a changing list of options and mirrors the chosen text in an
 * optional caption. Writes to the index go through Constrain, so selectedText can index the list
 * directly once it has ruled out an empty one. Clicks toggle the open state.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/text.h"

namespace engine {

int Dropdown::Constrain(int value) const {
  if (options_.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Set(int value, bool notify) {
  int constrained = Constrain(value);
  // Compared after clamping: with 3 options and value 2, Set(7) clamps to 2 and raises nothing.
  if (constrained == value_) return;
  value_ = constrained;
  RefreshCaption();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = Constrain(value_);
  RefreshCaption();
}

// The list can only grow here, so the index stays valid; on an empty list it is already 0, which
// makes the first added option the chosen one.
void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshCaption();
}

void Dropdown::ClearOptions() {
  SetOptions({});
}

std::string Dropdown::selectedText() const {
  return options_.empty() ? std::string() : options_[static_cast<size_t>(value_)];
}

void Dropdown::SetCaptionText(Text* caption) {
  captionText_ = caption;
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  if (Text* caption = captionText_.get()) caption->SetText(selectedText());
}

void Dropdown::Show() {
  if (IsInteractable()) expanded_ = true;
}

void Dropdown::OnPointerClick(const PointerEvent& /*event*/) {
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

}  // namespace engine
