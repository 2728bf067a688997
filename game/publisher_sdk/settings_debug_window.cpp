/*
 * Holds the state of the testers' window and redraws it from that state in each GUI pass. OnEnable
 * picks the lock prompt or the unlocked list, OnGUI draws one window chosen by the four flags, and
 * the drawn buttons call the Press methods, which change those flags. Custom entries are titled
 * closures in cheatsContent; an input entry's closure loads the shared input window with its
 * title, its text and the action that judges the typed text. Init must run after the setting
 * manager has registered on the SDK root, because the entries are added through that root.
 */
#include "game/publisher_sdk/settings_debug_window.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/ui/debug_gui.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/ads_manager.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "game/publisher_sdk/qv_manager.h"
#include "game/publisher_sdk/setting_manager.h"

namespace game::Quorvel::Tessel {
namespace {

using engine::DebugGui;
using engine::GuiRect;
using engine::GuiStyle;

constexpr float kRowHeight = 72;
constexpr float kRowGap = 12;

// The window's column: centred, at most 640 pixels wide, rows from the top.
struct Column {
  float x;
  float width;
  float y;

  // Hands out the next row and moves y past it and the gap, so calls must come in drawing order.
  // From y = 80 the default rows start at 80, 164 and 248.
  GuiRect Row(float height = kRowHeight) {
    const GuiRect rect{x, y, width, height};
    y += height + kRowGap;
    return rect;
  }
  // Two buttons side by side on one row.
  std::pair<GuiRect, GuiRect> Pair() {
    const GuiRect row = Row();
    // A row 640 wide gives two buttons of 314 with the 12 gap between them; the second starts 326
    // from the left edge.
    const float half = (row.width - kRowGap) / 2;
    return {{row.x, row.y, half, row.height}, {row.x + half + kRowGap, row.y, half, row.height}};
  }
};

constexpr float kMargin = 16;

// The column for a window of `rows` rows, on a dark backdrop that keeps the window's taps from the game.
Column ColumnFor(engine::World& world, size_t rows) {
  const float screen = static_cast<float>(world.input().screenWidth());
  // On a 1080 wide screen the column is 640 wide at x = 220; on a 400 wide one it is 360 wide at x
  // = 20.
  const float width = std::min(640.0f, screen - 40);
  const Column column{(screen - width) / 2, width, 80};
  // The last row has no gap after it: 3 rows take 3 * 84 - 12 = 240, and the margins make the
  // backdrop 272 high. The caller's row count must match the rows it draws, a Pair counting as
  // one, or the backdrop ends at the wrong place.
  const float height = static_cast<float>(rows) * (kRowHeight + kRowGap) - kRowGap;
  DebugGui::Box({column.x - kMargin, column.y - kMargin, width + 2 * kMargin, height + 2 * kMargin});
  return column;
}

GuiStyle Title() {
  GuiStyle style = GuiStyle::Label();
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.bold = true;
  style.fontSize = 30;
  return style;
}

GuiStyle Field(engine::Color color) {
  GuiStyle style = GuiStyle::TextField();
  style.textColor = color;
  return style;
}

bool Button(const GuiRect& rect, std::string_view label) {
  return DebugGui::Button(rect, label);
}

}  // namespace

// Each activation starts afresh: an input window left open by the last visit is closed, and a root
// or data manager that does not exist counts as locked.
void SettingsDebugWindow::OnEnable() {
  auto* root = QVManager::Find();
  const bool unlocked = root && root->dataManager && root->dataManager->GetDebugWindowOpened();
  pwdPopup = !unlocked;
  cheatsWindow = unlocked;
  abInputWindow = false;
  customInputWindow = false;
}

void SettingsDebugWindow::Init() {
  // A second run would add both built-in entries again, as cheatsContent accepts repeated titles.
  if (initialised_) return;
  initialised_ = true;
  QVManager& root = QVManager::Instance();
  const QVConfig& config = root.Config();
  chooseAbInteractable = !config.ABSamples.empty();
  if (chooseAbInteractable) {
    // Control comes first, so the initial abValue of 0 selects it. Without configured samples the
    // list stays empty and PressAbOk has nothing to apply.
    abOptions = {std::string(ABTestingManager::kControl)};
    abOptions.insert(abOptions.end(), config.ABSamples.begin(), config.ABSamples.end());
  }
  AddInputCustomDebug(
      std::string(kInterstitialDelayTitle),
      [](const std::string& typed) {
        const std::optional<float> delay = ParseNumber(typed, kMaxInterstitialDelay);
        if (!delay) return false;
        QVManager::Instance().adsManager->delayInterstitialOverride = *delay;
        return true;
      },
      [] {
        QVManager& manager = QVManager::Instance();
        // A negative override means none is set, so the configured interval is shown instead. Zero
        // counts as an override: typing 0 shows 0 the next time.
        const float override = manager.adsManager->delayInterstitialOverride;
        return FormatNumber(override >= 0 ? override : manager.Config().InterstitialInterval);
      });
  AddInputCustomDebug(
      std::string(kTimescaleTitle),
      [this](const std::string& typed) {
        const std::optional<float> scale = ParseNumber(typed, kMaxTimeScale);
        if (!scale) return false;
        world().time().SetTimeScale(*scale);
        return true;
      },
      [this] { return FormatNumber(world().time().timeScale()); });
}

SettingsDebugWindow::DebugButton& SettingsDebugWindow::AddInputCustomDebug(std::string buttonTitle,
                                                                           InputAction onValidate,
                                                                           CurrentValueSetter currentValue) {
  // Reaches the window through the root, so the root's settingManager must be registered and its
  // debugWindow set before an entry is added.
  SettingsDebugWindow& window = *QVManager::Instance().settingManager->debugWindow;
  DebugButton& button = window.CreateButton(std::move(buttonTitle));
  window.SetupCustomWindow(button, std::move(onValidate), std::move(currentValue));
  return button;
}

SettingsDebugWindow::DebugButton& SettingsDebugWindow::AddDirectCustomDebug(std::string buttonTitle,
                                                                            std::function<void()> onClick) {
  DebugButton& button =
      QVManager::Instance().settingManager->debugWindow->CreateButton(std::move(buttonTitle));
  button.onClick = std::move(onClick);
  return button;
}

void SettingsDebugWindow::SetupCustomWindow(DebugButton& button, InputAction onValidate,
                                            CurrentValueSetter currentValue) {
  // The closure keeps its own copy of the title and both functions, so it does not depend on the
  // button's place in the list. The current value is asked for at each press, not when the entry
  // is added, so the field opens with the value of that moment.
  button.onClick = [this, title = button.title, onValidate = std::move(onValidate),
                    currentValue = std::move(currentValue)] {
    customInputWindow = true;
    customTitle = title;
    customInput = currentValue ? currentValue() : std::string();
    customInputColor = kTypedColor;
    _currentInputAction = onValidate;
  };
}

SettingsDebugWindow::DebugButton& SettingsDebugWindow::CreateButton(std::string buttonTitle) {
  // Adding at the end of a deque leaves references to its elements valid, so the DebugButton& a
  // caller received still holds after later additions. A vector could move them.
  return cheatsContent.emplace_back(DebugButton{std::move(buttonTitle), {}});
}

void SettingsDebugWindow::Hide() {
  gameObject().SetActive(false);
}

void SettingsDebugWindow::SetPassword(std::string typed) {
  // The prompt passes the field's text here in each GUI pass, edited or not. Without this return
  // the red of a refused password would turn black again on the next pass.
  if (typed == pwdInput) return;
  pwdInput = std::move(typed);
  pwdInputColor = kTypedColor;
}

void SettingsDebugWindow::PressPwdOk() {
  QVManager& root = QVManager::Instance();
  if (pwdInput != root.Config().gameQvId) {
    pwdInputColor = kWrongColor;
    return;
  }
  // Stored through the data manager, which OnEnable asks, so the next opening goes straight to the
  // unlocked list.
  root.dataManager->SetDebugWindowOpened(true);
  pwdPopup = false;
  cheatsWindow = true;
}

void SettingsDebugWindow::PressMaxDebugger() {
  world().System<engine::AdMediation>().ShowMediationDebugger();
}

void SettingsDebugWindow::PressChooseAB() {
  if (chooseAbInteractable) abInputWindow = true;
}

void SettingsDebugWindow::ChooseAbOption(int index) {
  if (index >= 0 && index < static_cast<int>(abOptions.size())) abValue = index;
}

void SettingsDebugWindow::PressAbOk() {
  if (abOptions.empty()) return;
  QVManager& root = QVManager::Instance();
  const std::string sample =
      root.abTestingManager->ConvertSample(abOptions[static_cast<size_t>(abValue)], false);
  engine::PrefsStore& prefs = world().prefs();
  // The erase must come before the sample is set, or the new branch would be wiped with everything
  // else.
  prefs.DeleteAll();
  root.dataManager->SetPlayerSample(sample);
  // One transaction: the file is either the old one or the fresh one with the branch, never half erased.
  prefs.Save();
  // Changes still pending after Save mean the write did not go through. Returning here leaves the
  // choice window open and the game running. A store that is not persistent has no file to wait
  // for and goes on to quit.
  if (prefs.persistent() && prefs.pendingChanges() > 0) {
    engine::Log::Error("[Tessel - Debug] the A/B branch '" + sample +
                       "' could not be saved; the game stays open and saving is retried");
    return;
  }
  engine::Log::Info("[Tessel - Debug] A/B branch '" + sample + "' chosen: all progress erased, closing");
  abInputWindow = false;
  world().System<engine::Application>().Quit();
}

void SettingsDebugWindow::SetCustomInput(std::string typed) {
  if (typed == customInput) return;
  customInput = std::move(typed);
  customInputColor = kTypedColor;
}

void SettingsDebugWindow::PressInputOk() {
  // A refusal keeps the window open with red text. With no action set, any text is accepted and
  // the window just closes.
  if (_currentInputAction && !_currentInputAction(customInput)) {
    customInputColor = kWrongColor;
    return;
  }
  customInputWindow = false;
}

bool SettingsDebugWindow::PressDebugButton(std::string_view title) {
  for (const DebugButton& button : cheatsContent) {
    if (button.title != title) continue;
    // A copy: the action may add buttons.
    if (std::function<void()> action = button.onClick) action();
    return true;
  }
  return false;
}

std::optional<float> SettingsDebugWindow::ParseNumber(std::string_view text, float max) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  const std::string_view number = text.substr(first, last - first + 1);
  float value = 0;
  // Fixed format has no exponent, so "1e3" stops at the "e" and is refused by the end check, as is
  // "12s"; " 12.5 " is trimmed and gives 12.5. A leading plus sign is not accepted either.
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // from_chars can read "inf" and "nan" as values. The finite check is what stops NaN, since both
  // range comparisons are false for it.
  if (!std::isfinite(value) || value < 0 || value > max) return std::nullopt;
  // "-0" reads as a negative zero; it is a zero.
  return value == 0 ? 0.0f : value;
}

std::string SettingsDebugWindow::FormatNumber(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void SettingsDebugWindow::OnGUI() {
  // One window at a time: the input windows cover the unlocked one.
  if (abInputWindow) {
    DrawAbChoice();
  } else if (customInputWindow) {
    DrawCustomInput();
  } else if (cheatsWindow) {
    DrawCheats();
  } else if (pwdPopup) {
    DrawLockPrompt();
  }
}

void SettingsDebugWindow::DrawLockPrompt() {
  Column column = ColumnFor(world(), 3);
  DebugGui::Label(column.Row(), "Debug: type the game's identifier", Title());
  // The field is read before the buttons, so OK judges the text of this same pass.
  SetPassword(DebugGui::TextField(column.Row(), pwdInput, Field(pwdInputColor)));
  const auto [cancel, ok] = column.Pair();
  if (Button(cancel, kCancel)) Hide();
  if (Button(ok, kOk)) PressPwdOk();
}

void SettingsDebugWindow::DrawCheats() {
  // The four fixed rows are the title, Close, the mediation debugger and the branch choice. The
  // last is drawn even without a test, but PressChooseAB then ignores it.
  Column column = ColumnFor(world(), 4 + cheatsContent.size());
  DebugGui::Label(column.Row(), "Debug", Title());
  if (Button(column.Row(), kClose)) Hide();
  if (Button(column.Row(), kMaxDebuggerTitle)) PressMaxDebugger();
  const std::string chooseAb =
      chooseAbInteractable ? std::string(kChooseAbTitle) : std::string(kChooseAbTitle) + " (no test)";
  if (Button(column.Row(), chooseAb)) PressChooseAB();
  // Titles may repeat; a copy of the list, as a button may add others.
  const std::deque<DebugButton> buttons = cheatsContent;
  for (const DebugButton& button : buttons) {
    if (Button(column.Row(), button.title) && button.onClick) button.onClick();
  }
}

void SettingsDebugWindow::DrawAbChoice() {
  Column column = ColumnFor(world(), 2 + abOptions.size());
  DebugGui::Label(column.Row(), "A/B branch (erases all progress and closes the game)", Title());
  for (size_t i = 0; i < abOptions.size(); ++i) {
    const bool chosen = static_cast<int>(i) == abValue;
    // A tap only moves the "> " mark. Nothing is erased until OK is pressed.
    if (Button(column.Row(), (chosen ? "> " : "") + abOptions[i])) ChooseAbOption(static_cast<int>(i));
  }
  const auto [cancel, ok] = column.Pair();
  if (Button(cancel, kCancel)) PressAbCancel();
  if (Button(ok, kOk)) PressAbOk();
}

void SettingsDebugWindow::DrawCustomInput() {
  Column column = ColumnFor(world(), 3);
  DebugGui::Label(column.Row(), customTitle, Title());
  // As in the lock prompt, the typed text is taken over first, so OK hands the action what the
  // field shows now.
  SetCustomInput(DebugGui::TextField(column.Row(), customInput, Field(customInputColor)));
  const auto [cancel, ok] = column.Pair();
  if (Button(cancel, kCancel)) PressInputCancel();
  if (Button(ok, kOk)) PressInputOk();
}

}  // namespace game::Quorvel::Tessel
