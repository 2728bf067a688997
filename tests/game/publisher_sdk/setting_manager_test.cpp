// The SDK's settings screen and the testers' debug window, driven through their controls: the version
// line's double tap, the lock, the A/B branch choice with its fresh start, the number inputs and the
// language list.
#include "game/publisher_sdk/setting_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/support/temp_dir.h"
#include "engine/ui/debug_gui_system.h"
#include "engine/ui/ui_driver.h"
#include "game/publisher_sdk/ab_testing_manager.h"
#include "game/publisher_sdk/i18n_manager.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/publisher_sdk/qv_data_manager.h"
#include "publisher_sdk/publisher_world.h"

namespace game {
namespace {

using Quorvel::Tessel::SettingManager;
using Quorvel::Tessel::SettingsDebugWindow;
using testing::PublisherWorld;

// Starts the world in the constructor, so each test finds the settings screen and its debug window
// already made. The helpers press and type through the debug GUI system, which needs frames to be
// stepped before a press or typed text has its effect.
class SettingsTest : public ::testing::Test {
 protected:
  explicit SettingsTest(engine::testing::TestWorldOptions options = {})
      : world_(testing::TestConfig(), options) {
    world_.Start();
  }

  SettingManager& settings() { return *world_.root().settingManager; }
  SettingsDebugWindow& debug() { return *settings().debugWindow; }
  // Reads the window object's own active flag, the one the tests switch directly to open or close
  // it.
  bool DebugShown() { return debug().gameObject().activeSelf(); }
  engine::DebugGuiSystem& gui() { return world_.world().System<engine::DebugGuiSystem>(); }

  // A press of the debug GUI's button with this label, taken in the next frame's GUI pass; the frame
  // after draws what it led to.
  void Press(std::string_view label) {
    gui().PressButton(label);
    world_.test().Step(2);
  }
  // Types into the window's one text field, replacing what it held.
  void Type(const std::string& text) {
    gui().FocusTextField(0);
    world_.test().Step();
    // Sixty is more than the longest text typed in these tests, so the field is empty before the
    // new text goes in. Raise it if a longer input is added.
    for (int i = 0; i < 60; ++i)
      gui().Backspace();
    gui().TypeText(text);
    world_.test().Step();
  }
  bool Drawn(std::string_view text) { return !gui().Find(text).empty(); }

  // Leaves the window open past its identifier prompt, with its buttons ready to be pressed.
  void Unlock() {
    debug().gameObject().SetActive(true);
    Type(testing::TestConfig().gameQvId);
    Press(SettingsDebugWindow::kOk);
  }

  PublisherWorld world_;
};

TEST_F(SettingsTest, TwoTapsOnTheVersionLineOpenTheDebugWindowOnlyWithinAFractionOfASecond) {
  struct Case {
    double gap;
    bool opens;
  };
  // The two gaps lie on either side of the limit: taps 0.25 s apart open the window, taps 0.35 s
  // apart do not.
  for (const Case& c : {Case{0.25, true}, Case{0.35, false}}) {
    debug().gameObject().SetActive(false);
    settings().Show();
    // A full second separates the rounds, so the last tap of one case cannot pair with the first
    // tap of the next.
    world_.test().StepSeconds(1);
    settings().bVersion->Click();
    world_.test().StepSeconds(c.gap);
    settings().bVersion->Click();
    EXPECT_EQ(DebugShown(), c.opens) << c.gap << " s apart";
  }
  // Each tap restarts the measurement: a third tap 0.2 s after the second opens it again, although
  // 0.4 s have passed since the first.
  debug().gameObject().SetActive(false);
  // Again long enough for the loop's last tap to be forgotten; otherwise the first tap below could
  // open the window by itself.
  world_.test().StepSeconds(1);
  settings().bVersion->Click();
  world_.test().StepSeconds(0.2);
  settings().bVersion->Click();
  ASSERT_TRUE(DebugShown());
  debug().gameObject().SetActive(false);
  world_.test().StepSeconds(0.2);
  settings().bVersion->Click();
  EXPECT_TRUE(DebugShown());
}

TEST_F(SettingsTest, TheVersionLineNamesTheGameTheSdkAndTheBranch) {
  settings().Show();
  // With version 1.0, SDK version 2.0 and the branch "control", for example, the line would read
  // "v1.0  sdk2.0 (control)", with two spaces before "sdk".
  const std::string expected = "v" + world_.world().System<engine::Application>().version() + "  sdk" +
                               testing::TestConfig().VERSION + " (" +
                               world_.root().abTestingManager->GetPlayerSample() + ")";
  EXPECT_EQ(settings().tVersion->text(), expected);
}

TEST_F(SettingsTest, TheDebugWindowOpensOnlyForTheGamesIdentifierAndStaysUnlocked) {
  debug().gameObject().SetActive(true);
  world_.test().Step();
  EXPECT_TRUE(Drawn("Debug: type the game's identifier"));
  Type("Test-Game");  // the identifier is compared exactly
  Press(SettingsDebugWindow::kOk);
  EXPECT_TRUE(debug().pwdPopup);
  EXPECT_EQ(debug().pwdInputColor, SettingsDebugWindow::kWrongColor);
  EXPECT_FALSE(Drawn(SettingsDebugWindow::kMaxDebuggerTitle));
  Type("test-gam");
  EXPECT_EQ(debug().pwdInputColor, SettingsDebugWindow::kTypedColor) << "typing paints it black again";
  // Adds to the text in the field, where Type would replace it: "test-gam" becomes "test-game",
  // the configured identifier.
  gui().TypeText("e");
  world_.test().Step();
  Press(SettingsDebugWindow::kOk);
  EXPECT_TRUE(Drawn(SettingsDebugWindow::kMaxDebuggerTitle));
  EXPECT_TRUE(world_.root().dataManager->GetDebugWindowOpened());

  Press(SettingsDebugWindow::kClose);
  EXPECT_FALSE(DebugShown());
  debug().gameObject().SetActive(true);
  world_.test().Step();
  EXPECT_TRUE(Drawn(SettingsDebugWindow::kMaxDebuggerTitle)) << "reopened unlocked";
  // The constant is both what the window draws and the button's label, so the same text proves the
  // window unlocked and opens the mediation's debugger.
  Press(SettingsDebugWindow::kMaxDebuggerTitle);
  EXPECT_EQ(world_.mediation().debuggerOpenings(), 1);
}

TEST_F(SettingsTest, ANumberInputTakesOnlyAFiniteNumberInItsLimitsAndStaysOpenOtherwise) {
  Unlock();
  Press(SettingsDebugWindow::kTimescaleTitle);
  ASSERT_TRUE(debug().customInputWindow);
  EXPECT_EQ(debug().customInput, "1") << "pre-filled with the time scale";
  // Refused are empty text, words, trailing letters, negatives, non-finite values, exponents, a
  // decimal comma, a number just over the limit and a run of nines too long for a float. The
  // window stays open after each, so the next text goes into the same field.
  for (const char* refused : {"", "fast", "2.5x", "-1", "nan", "inf", "-inf", "1e3", "1,5", "101",
                              "99999999999999999999999999999999999999999999"}) {
    Type(refused);
    Press(SettingsDebugWindow::kOk);
    EXPECT_TRUE(debug().customInputWindow) << "'" << refused << "' keeps the window open";
    EXPECT_EQ(debug().customInputColor, SettingsDebugWindow::kWrongColor) << refused;
    EXPECT_EQ(world_.world().time().timeScale(), 1) << "'" << refused << "' leaves the time scale";
  }
  // Spaces around the number are accepted. 2.5 has an exact binary form, so comparing for equality
  // is sound.
  Type(" 2.5 ");
  Press(SettingsDebugWindow::kOk);
  EXPECT_FALSE(debug().customInputWindow);
  EXPECT_EQ(world_.world().time().timeScale(), 2.5f);

  Press(SettingsDebugWindow::kInterstitialDelayTitle);
  EXPECT_EQ(debug().customInput, "10") << "the configured interval while nothing overrides it";
  Type("nan");
  Press(SettingsDebugWindow::kOk);
  // -1 stands for no override. The refused "nan" must leave it there, and the window is still open
  // for the 45 typed next.
  EXPECT_EQ(world_.ads().delayInterstitialOverride, -1);
  Type("45");
  Press(SettingsDebugWindow::kOk);
  EXPECT_EQ(world_.ads().delayInterstitialOverride, 45);
  // The interval in force moves from the configured 10 to the override, and the next opening of
  // the input shows 45 in place of 10.
  EXPECT_EQ(world_.ads().InterstitialInterval(), 45);
  Press(SettingsDebugWindow::kInterstitialDelayTitle);
  EXPECT_EQ(debug().customInput, "45");
  Press(SettingsDebugWindow::kCancel);
  EXPECT_FALSE(debug().customInputWindow);
}

// The second argument of ParseNumber is the upper limit and is itself allowed: 10 passes with a
// limit of 10. Negative zero compares equal to zero, so its sign bit has to be looked at.
// FormatNumber writes the short form, "0.1" and "30", without trailing digits.
TEST(SettingsNumbers, NumbersAreParsedAndWrittenTheSameWayBack) {
  EXPECT_EQ(SettingsDebugWindow::ParseNumber("0", 10), 0.0f);
  EXPECT_FALSE(std::signbit(*SettingsDebugWindow::ParseNumber("-0", 10))) << "no negative zero";
  EXPECT_EQ(SettingsDebugWindow::ParseNumber("10", 10), 10.0f);
  EXPECT_EQ(SettingsDebugWindow::FormatNumber(0.1f), "0.1");
  EXPECT_EQ(SettingsDebugWindow::FormatNumber(30), "30");
}

// Holds one directory for the whole test, so that two worlds made in turn act as two launches of
// one installation. It starts no world itself, as the test decides when each launch begins and
// ends.
class SettingsOnDiskTest : public ::testing::Test {
 protected:
  static engine::testing::TestWorldOptions OnDisk(const engine::testing::TempDir& dir) {
    engine::testing::TestWorldOptions options;
    options.dataDir = dir.path();
    return options;
  }
  engine::testing::TempDir dir_;
};

TEST_F(SettingsOnDiskTest, ChoosingABranchErasesEverythingAndTheNextLaunchStartsFreshInIt) {
  {
    PublisherWorld world(testing::TestConfig(), OnDisk(dir_));
    world.Start();
    // Two values from the game's own progress, not the SDK's, to show that the erasure takes the
    // whole store.
    world.test().prefs().SetInt("CurrentLevelIndex", 4);
    world.test().prefs().SetInt("CoinAmount", 900);
    world.test().Step();
    SettingsDebugWindow& debug = *world.root().settingManager->debugWindow;
    auto& gui = world.world().System<engine::DebugGuiSystem>();
    debug.gameObject().SetActive(true);
    world.test().Step();
    // The same unlocking as in SettingsTest, done by hand because this world is local. The field
    // is still empty, so there is nothing to delete first.
    gui.FocusTextField(0);
    world.test().Step();
    gui.TypeText(testing::TestConfig().gameQvId);
    world.test().Step();
    gui.PressButton(SettingsDebugWindow::kOk);
    world.test().Step();
    gui.PressButton(SettingsDebugWindow::kChooseAbTitle);
    world.test().Step();
    gui.PressButton("no_banner");
    world.test().Step();
    gui.PressButton("> no_banner");  // the chosen one is marked
    world.test().Step();
    // Pressing a branch, even twice, just selects it. The erasure and the request to quit wait for
    // the OK button.
    EXPECT_FALSE(world.world().System<engine::Application>().quitRequested());
    gui.PressButton(SettingsDebugWindow::kOk);
    world.test().Step();
    EXPECT_TRUE(world.world().System<engine::Application>().quitRequested());
    // The test makes no save of its own, so the second launch depends on the window having written
    // its changes before asking to quit.
    EXPECT_EQ(world.test().prefs().pendingChanges(), 0u) << "written before the game closes";
  }
  PublisherWorld next(testing::TestConfig(), OnDisk(dir_));
  // Read before Start, while the root has written nothing yet, so the default -1 shows what the
  // first launch really left on disk.
  EXPECT_EQ(next.test().prefs().GetInt("CurrentLevelIndex", -1), -1);
  EXPECT_EQ(next.test().prefs().GetInt("CoinAmount", -1), -1);
  next.Start();
  // The chosen branch is the one thing that outlives the erasure. It therefore has to be stored
  // after the store is cleared; the other order would lose it and a new branch would be drawn.
  EXPECT_EQ(next.root().abTestingManager->GetPlayerSample(), "no_banner");
  EXPECT_EQ(next.root().dataManager->GetPlayerLaunchCount(), 1) << "a fresh installation";
  EXPECT_FALSE(next.root().dataManager->GetDebugWindowOpened()) << "the debug window is locked again";
}

TEST_F(SettingsTest, TheLanguageListSetsTheLanguageAndEveryBoundLabelFollowsAtOnce) {
  ASSERT_TRUE(settings().bLang->gameObject().activeSelf()) << "two languages: the button shows";
  EXPECT_TRUE(settings().panelBts->activeSelf());
  ASSERT_EQ(settings().langSelectors.size(), 2u);
  auto& label = world_.world().CreateObject("Label").AddComponent<engine::Text>();
  Quorvel::Tessel::LocalizedText::Bind(label, "hud_tap_to_start");
  engine::Text& counter = world_.world().CreateObject("Counter").AddComponent<engine::Text>();
  // The table has this key, so the fallback "unused" must not appear. The test's texts contain no
  // {0}, which is why the argument 7 is not seen in the result either.
  Quorvel::Tessel::LocalizedText::Show(counter, "hud_enemies_left", {"7"}, "unused");
  // No frame is stepped between binding and reading: the label takes its text at once, and the
  // change to French below is checked the same way.
  EXPECT_EQ(label.text(), "EN:hud_tap_to_start");

  settings().Show();
  settings().bLang->Click();
  EXPECT_TRUE(settings().langsContent->gameObject().activeSelf());
  // The selectors follow the order of the table, EN then FR, so index 1 is French.
  Quorvel::Tessel::LangSelector& french = *settings().langSelectors[1];
  EXPECT_EQ(french.lang(), "FR");
  french.bLang->Click();
  EXPECT_EQ(world_.root().i18nManager->CurrentLanguage().code, "FR");
  // Choosing a language also closes the list.
  EXPECT_FALSE(settings().langsContent->gameObject().activeSelf());
  EXPECT_EQ(label.text(), "FR:hud_tap_to_start");
  EXPECT_EQ(counter.text(), "FR:hud_enemies_left");
  ASSERT_FALSE(settings().bLangFlag->ShownStripes().empty());
  // The first stripe is white in both test flags, so the second is compared, the one that differs
  // between EN and FR.
  EXPECT_EQ(settings().bLangFlag->ShownStripes()[1]->color(),
            world_.root().i18nManager->GetFlag("FR").colors[1]);
}

TEST(SettingsOneLanguage, WithOneLanguageTheLanguageButtonAndItsRowStayHidden) {
  PublisherWorld world;
  auto table = std::make_shared<Quorvel::Tessel::LanguageTable>(testing::TestLanguages());
  // Keeps the first language, EN. The table in the assets is const, so a shortened copy takes its
  // place, and this must happen before Start makes the root from it.
  table->languages.resize(1);
  world.assets().languages = table;
  world.Start();
  SettingManager& settings = *world.root().settingManager;
  EXPECT_FALSE(settings.bLang->gameObject().activeSelf());
  EXPECT_FALSE(settings.panelBts->activeSelf());
}

TEST(SettingsCanvas, ALandscapeScreenMatchesTheScreensHeightMoreThanAPortraitOne) {
  struct Case {
    int width, height;
    float match;
  };
  // A square screen counts with the portrait ones: 800 by 800 gives 0, and a width greater than
  // the height gives 0.69.
  for (const Case& c : {Case{1920, 1080, 0.69f}, Case{1080, 1920, 0}, Case{800, 800, 0}}) {
    PublisherWorld world;
    // The size is set before Start, so the settings canvas is made for that screen. Each case
    // needs a new world for the same reason.
    world.world().input().SetScreenSize(c.width, c.height);
    world.Start();
    EXPECT_EQ(world.root().settingManager->canvasScaler->matchWidthOrHeight(), c.match)
        << c.width << " x " << c.height;
  }
}

TEST_F(SettingsTest, TheCloseButtonsAndTheBackdropCloseTheScreen) {
  for (engine::Button* close : {settings().bClose.get(), settings().bCloseBlackBG.get()}) {
    // Shown anew for each control, since the previous round closed the screen; the assertion below
    // keeps a screen that failed to open from passing as closed.
    settings().Show();
    ASSERT_TRUE(settings().IsShown());
    close->Click();
    EXPECT_FALSE(settings().IsShown());
  }
}

}  // namespace
}  // namespace game
