// The pause button and menu: thumb-sized at every window size, and what each press does to the game's
// time and the player's switches.
#include "render/pause_menu.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/testing/test_world.h"

namespace render {
namespace {

using engine::Vec2;
using Box = PauseMenu::Box;

Vec2 Centre(const Box& box) {
  return (box.min + box.max) * 0.5f;
}

// Touching edges count as inside, so a row may fill its panel right up to the border.
bool Inside(const Box& inner, const Box& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

TEST(PauseMenuLayout, EveryTargetIsThumbSizedOnScreenAndApartAtPhoneAndDesktopSizes) {
  // Portrait and landscape, large and small. The 320 x 480 window is the tightest for fitting
  // every row at the least touch size.
  const Vec2 sizes[] = {{720, 1280}, {1440, 2560}, {540, 960}, {320, 480}, {1280, 720}, {2560, 1440}};
  for (Vec2 size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
    const PauseMenu::Layout layout = PauseMenu::LayoutFor(size);
    const Box screen{{0, 0}, size};
    EXPECT_GE(layout.pauseButton.height(), PauseMenu::kMinTouchSize);
    EXPECT_GE(layout.pauseButton.width(), PauseMenu::kMinTouchSize);
    EXPECT_TRUE(Inside(layout.pauseButton, screen));
    EXPECT_TRUE(Inside(layout.panel, screen));
    for (size_t i = 0; i < PauseMenu::kItemCount; ++i) {
      const Box& item = layout.items[i];
      EXPECT_GE(item.height(), PauseMenu::kMinTouchSize) << "row " << i;
      EXPECT_TRUE(Inside(item, layout.panel)) << "row " << i;
      if (i > 0) {
        // The comparison is strict, so neighbouring rows need a real gap; y grows with the row
        // index.
        EXPECT_GT(item.min.y, layout.items[i - 1].max.y) << "rows " << i - 1 << " and " << i << " apart";
      }
    }
    EXPECT_GE(layout.textSize, 20);
  }
  // The phone the menu is drawn for gets roomy rows, twice the least.
  EXPECT_GE(PauseMenu::LayoutFor({720, 1280}).items[0].height(), 2 * PauseMenu::kMinTouchSize);
}

class PauseMenuTest : public ::testing::Test {
 protected:
  // The box must come from a layout for the same window size that is passed on, or its centre
  // could miss the target.
  PauseMenu::Press Tap(const Box& box) { return menu_.PressAt(test_.world(), Centre(box), kWindow); }

  static constexpr Vec2 kWindow{720, 1280};
  engine::testing::TestWorld test_;
  PauseMenu menu_;
  PauseMenu::Layout layout_ = PauseMenu::LayoutFor(kWindow);
};

TEST_F(PauseMenuTest, TheButtonPausesTheMenuSwitchesAndResumesAndTheGameKeepsOtherPresses) {
  engine::World& world = test_.world();
  // A scale other than 1, so that putting back the saved value can be told from simply resetting
  // it to 1.
  world.time().SetTimeScale(0.5f);
  EXPECT_EQ(menu_.PressAt(world, {360, 900}, kWindow), PauseMenu::Press::Ignored) << "the game's press";
  EXPECT_EQ(Tap(layout_.items[0]), PauseMenu::Press::Ignored) << "the closed menu's rows are not there";

  EXPECT_EQ(Tap(layout_.pauseButton), PauseMenu::Press::Taken);
  EXPECT_TRUE(menu_.open());
  EXPECT_EQ(world.time().timeScale(), 0);
  // This point is in a corner of the window, two pixels from its edges, away from the rows; an
  // open menu must still keep it from the game.
  EXPECT_EQ(menu_.PressAt(world, {2, 1278}, kWindow), PauseMenu::Press::Taken) << "the open menu takes all";

  EXPECT_EQ(Tap(layout_.items[static_cast<size_t>(PauseMenu::Item::Sound)]), PauseMenu::Press::Taken);
  // The default asked for is the opposite of the expected value, so a key that was not written
  // would fail the check. The haptics check does the same with 0 and 1.
  EXPECT_EQ(world.prefs().GetInt(PauseMenu::kSoundKey, 1), 0);
  // Two taps switch the setting and switch it back, so the stored value ends up at 1.
  Tap(layout_.items[static_cast<size_t>(PauseMenu::Item::Haptics)]);
  Tap(layout_.items[static_cast<size_t>(PauseMenu::Item::Haptics)]);
  EXPECT_EQ(world.prefs().GetInt(PauseMenu::kHapticKey, 0), 1);
  EXPECT_TRUE(menu_.open());

  // Quit is reported to the caller through the return value, which sets it apart from rows that
  // answer Taken.
  EXPECT_EQ(Tap(layout_.items[static_cast<size_t>(PauseMenu::Item::Quit)]), PauseMenu::Press::Quit);
  Tap(layout_.items[static_cast<size_t>(PauseMenu::Item::Resume)]);
  EXPECT_FALSE(menu_.open());
  EXPECT_EQ(world.time().timeScale(), 0.5f) << "the scale from before the pause";
}

}  // namespace
}  // namespace render
