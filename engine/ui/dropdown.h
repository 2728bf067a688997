// Dropdown: a list of text options with one chosen (value, an index). A click opens or closes the list
// (expanded(), which the window draws); choosing an option is SetValue. Every change of the value raises
// onValueChanged(value).
//
// The value is clamped to [0, options - 1], and is 0 while there are no options. Changing the options
// re-clamps the value without notifying. With a caption text set, it shows the chosen option.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

class Dropdown : public Selectable {
 public:
  UiEvent<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  int value() const { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  /// The chosen option's text; empty while there are no options.
  std::string selectedText() const;

  Text* captionText() const { return captionText_.get(); }
  void SetCaptionText(Text* caption);

  bool expanded() const { return expanded_; }
  void Show();
  void Hide() { expanded_ = false; }

 protected:
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  int Constrain(int value) const;
  void RefreshCaption();

  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
  Ref<Text> captionText_;
};

}  // namespace engine
