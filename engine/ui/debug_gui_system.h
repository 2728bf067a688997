// DebugGuiSystem: records the immediate-mode debug GUI of each frame. BeforeGui starts a fresh widget
// list; the OnGUI pass fills it through DebugGui; AfterGui publishes it as the frame's widgets, which the
// window draws and tests inspect.
//
// Pressing: PressButton(label) or PressAt(point) queue a press; it is honoured on the next GUI pass, where
// the first button drawn with that label (and that occurrence) returns true once. A queued press no button
// takes is dropped with a warning. PressAt resolves the point against the last published frame, topmost
// (drawn last) first, and returns false when no button is there, so the window can pass the press on to
// the game instead; a press on a box (a window's backdrop) is taken and does nothing.
//
// Typing: text fields are told apart by their order in the pass (the first drawn is 0). A press on one
// (PressAt, or FocusTextField) gives it the focus; a press anywhere else, or a pass that does not draw
// the focused field, takes the focus away. TypeText and Backspace queue edits for the focused field; the
// next pass applies them, in order, to the text that field is drawn with. Edits with no focused field
// are dropped. While a field has the focus (textFocused), keys belong to it, not to the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/ui/gui_rect.h"
#include "engine/ui/gui_style.h"

namespace engine {

class World;

enum class GuiWidgetKind { Button, Label, TextField, Box };

/// One widget drawn in a GUI pass.
struct GuiWidget {
  GuiWidgetKind kind;
  GuiRect rect;
  std::string text;
  GuiStyle style;
  /// A button that returned true in this pass.
  bool pressed = false;
  /// A text field that has the focus.
  bool focused = false;
};

class DebugGuiSystem final : public WorldSystem {
 public:
  explicit DebugGuiSystem(World& world) : world_(world) {}

  void BeforeGui() override;
  void AfterGui() override;

  /// Records a button; true when a queued press takes it in this pass.
  bool Button(const GuiRect& rect, std::string_view label, const GuiStyle& style);
  void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style);
  /// Records a backdrop: drawn under what follows, it takes the presses that miss them.
  void Box(const GuiRect& rect, const GuiStyle& style);
  /// Records a text field; returns `text` with the queued edits applied when it has the focus.
  std::string TextField(const GuiRect& rect, std::string_view text, const GuiStyle& style);

  /// The widgets of the last finished GUI pass, in drawing order.
  const std::vector<GuiWidget>& widgets() const { return published_; }
  /// The published widgets with this text.
  std::vector<const GuiWidget*> Find(std::string_view text) const;

  /// Queues a press of the `occurrence`-th button (0: the first) with this label for the next pass.
  void PressButton(std::string_view label, int occurrence = 0);
  /// Queues a press of the topmost published button under a GUI point (origin top-left); false if none.
  bool PressAt(Vec2 guiPoint);
  /// Gives the focus to the `occurrence`-th text field (0: the first drawn).
  void FocusTextField(int occurrence) { focusedField_ = occurrence; }
  bool textFocused() const { return focusedField_.has_value(); }
  /// Typed text (UTF-8) for the focused field; dropped when none has the focus.
  void TypeText(std::string_view typed);
  /// Removes the focused field's last character.
  void Backspace();
  /// A screen point (origin bottom-left) as a GUI point (origin top-left).
  Vec2 ScreenToGui(Vec2 screenPoint) const;

 private:
  struct QueuedPress {
    std::string label;
    int occurrence;
  };

  World& world_;
  std::vector<GuiWidget> building_;
  std::vector<GuiWidget> published_;
  std::vector<QueuedPress> queued_;
  std::vector<QueuedPress> honouring_;
  // Typed edits in order; an empty entry is a backspace.
  std::vector<std::string> edits_;
  std::optional<int> focusedField_;
  int fieldsDrawn_ = 0;
  bool focusedDrawn_ = false;
};

}  // namespace engine
