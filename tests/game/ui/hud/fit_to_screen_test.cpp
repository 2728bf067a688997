// A screen laid out for the tall reference screen, on tall and wide canvases: full size where it was made
// for, shrunk and centred where it is smaller, two parts side by side above the banner's strip where wide.
#include "game/ui/hud/fit_to_screen.h"

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace game {
namespace {

using engine::Vec2;
using Column = FitToScreen::Column;

TEST(FitToScreen, TallScreensKeepTheLayoutAndWideOnesPutThePartsSideBySideAboveTheStrip) {
  engine::testing::TestWorld test;
  auto& fit = test.world().CreateObject("Part").AddComponent<FitToScreen>();
  fit.usedBottom = 150;
  fit.usedTop = 930;
  fit.bottomMargin = 150;
  struct Case {
    const char* what;
    Column column;
    Vec2 canvas;
    float scale;
    Vec2 centre;
  };
  const Case cases[] = {
      {"the reference screen", Column::Right, {1080, 1920}, 1, {0, 0}},
      {"a taller one", Column::Left, {1080, 2340}, 1, {0, 0}},
      {"a shorter one shrinks to its height", Column::Right, {1080, 1440}, 0.75f, {0, 0}},
      {"a narrower one to its width", Column::Whole, {900, 1920}, 900.0f / 1080, {0, 0}},
      {"a whole element on a wide screen", Column::Whole, {1920, 1080}, 1080.0f / 1920, {0, 0}},
      // Half of 1920 across, 930 of room above the strip for 780 used: the width decides. The used part's
      // middle (540 above the bottom, 420 below the centre) lands on the room's middle (75 above the centre).
      {"the right half of a wide screen",
       Column::Right,
       {1920, 1080},
       960.0f / 1080,
       {480, 75 + 420 * 960.0f / 1080}},
      {"the left half", Column::Left, {1920, 1080}, 960.0f / 1080, {-480, 75 + 420 * 960.0f / 1080}},
      // A wide screen short enough that the height decides.
      {"a low wide screen", Column::Left, {2400, 800}, 650.0f / 780, {-600, 75 + 420 * 650.0f / 780}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fit.column = c.column;
    const FitToScreen::Fit got = fit.FitFor(c.canvas);
    EXPECT_NEAR(got.scale, c.scale, 1e-4f);
    EXPECT_NEAR(got.centre.x, c.centre.x, 0.05f);
    EXPECT_NEAR(got.centre.y, c.centre.y, 0.05f);
  }
}

}  // namespace
}  // namespace game
