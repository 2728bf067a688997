/*
 * Drives a rewarded-offer panel and a video-waiting button through simulated time and checks what
 * the player would see. The panel cases share a fixture: Build registers and loads a scene holding
 * one closed panel, Show opens it with callbacks that count answers, and stepping the world moves
 * the count-down on. Build has to run before anything else, because the panel pointer is set by
 * the scene's builder. The waiter case uses no fixture; it compares two waiters with different
 * visuals while a publisher SDK goes from absent to loaded to showing its video.
 */
#include "game/ui/rewarded/rewarded_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/ads/quorvel_ads.h"
#include "game/framework/delay_handler.h"
#include "game/ui/rewarded/rewarded_video_waiter.h"
#include "publisher_sdk/publisher_world.h"

namespace game {
namespace {

using engine::World;
using engine::testing::TestWorld;
using Templates::UI::RewardedPanel;
using Templates::UI::RewardedVideoWaiter;
using Templates::UI::WaitVisual;

// The defaults give a five-to-zero count-down that closes the panel itself, so a test names just
// the fields in which it differs.
struct PanelSettings {
  int maxTime = 5;
  int minTime = 0;
  bool hideOnTimerEnds = true;
  bool showNoThanksButton = false;
};

class RewardedPanelTest : public ::testing::Test {
 protected:
  RewardedPanel* panel = nullptr;
  int accepted = 0;
  int declined = 0;
  std::vector<std::string> labels;

  void Build(PanelSettings settings) {
    // The builder runs on LoadScene, so the settings are captured by value and panel stays null
    // until the load below.
    test.AddScene("Offer", [this, settings](World& world) {
      world.CreateObject("Delays").AddComponent<DelayHandler>();
      engine::GameObject& object = world.CreateObject("Offer");
      panel = &object.AddComponent<RewardedPanel>();
      panel->maxTime = settings.maxTime;
      panel->minTime = settings.minTime;
      panel->hideOnTimerEnds = settings.hideOnTimerEnds;
      panel->showNoThanksButton = settings.showNoThanksButton;
      panel->showDelay = 2;
      panel->timerText = world.CreateObject("Timer", &object.transform()).AddComponent<engine::Text>();
      panel->getRewardButton =
          world.CreateObject("Accept", &object.transform()).AddComponent<engine::Button>();
      engine::GameObject& decline = world.CreateObject("Decline", &object.transform());
      panel->noThanksButton = decline.AddComponent<engine::Button>();
      // The decline button starts switched off, so a test that finds it active knows the panel
      // turned it on.
      decline.SetActive(false);
    });
    test.LoadScene("Offer");
    panel->HidePanel();
  }
  void Show() {
    panel->ShowPanel([this] { ++accepted; }, [this] { ++declined; });
  }
  // The label once per frame, each change once.
  void Watch(double seconds) {
    // The predicate returns false on purpose: StepUntil then runs for the full time and serves as
    // a per-frame sampler.
    test.StepUntil(
        [this] {
          const std::string& now = panel->timerText->text();
          if (labels.empty() || labels.back() != now) labels.push_back(now);
          return false;
        },
        seconds);
  }
  bool Open() const { return panel->gameObject().activeSelf(); }

  // Declared last and so destroyed first: the scene builder and the panel's callbacks hold this
  // fixture, and the counters they write to outlive the world.
  TestWorld test;
};

TEST_F(RewardedPanelTest, TheCountDownReadsEachSecondAndItsEndDeclinesOnce) {
  Build({});
  Show();
  // Each value holds for a second, zero included, so 5 down to 0 takes about six seconds. At 5.5
  // the label reads 0 with no answer yet; the 0.6 below passes the end.
  Watch(5.5);
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(declined, 0);
  test.StepSeconds(0.6);
  EXPECT_EQ(declined, 1) << "after the last second";
  EXPECT_FALSE(Open());
  test.StepSeconds(3);
  EXPECT_EQ(declined, 1);
}

TEST_F(RewardedPanelTest, AcceptingStopsTheCountDownSoItNeverDeclinesLater) {
  // With both bounds at 3 there is a single value to show, so the whole count-down lasts about one
  // second.
  Build({.maxTime = 3, .minTime = 3});
  Show();
  EXPECT_EQ(panel->timerText->text(), "3");
  panel->getRewardButton->Click();
  // The second click must not count: one showing gives one answer.
  panel->getRewardButton->Click();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(Open());
  // Three seconds is well past the one-second count-down, so a timer left running would have
  // declined by now.
  test.StepSeconds(3);
  EXPECT_EQ(declined, 0);

  Show();  // opened again: a fresh answer
  test.StepSeconds(0.5);
  EXPECT_EQ(panel->timerText->text(), "3") << "min equal to max shows the one value";
  test.StepSeconds(0.6);
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(accepted, 1);
}

TEST_F(RewardedPanelTest, WithADeclineButtonTheCountDownEndWaitsForATap) {
  // hideOnTimerEnds keeps its default of true here, so the case also shows that a decline button
  // overrules it.
  Build({.maxTime = 2, .showNoThanksButton = true});
  Show();
  // The show delay is 2 seconds and the labels 2, 1, 0 take about three. At 1.9 neither has
  // passed; at 3.9 both have.
  test.StepSeconds(1.9);
  EXPECT_FALSE(panel->noThanksButton->gameObject().activeSelf()) << "shown after its delay";
  test.StepSeconds(2);
  ASSERT_TRUE(panel->noThanksButton->gameObject().activeSelf());
  EXPECT_TRUE(Open()) << "the end of the count-down changes nothing";
  EXPECT_EQ(declined, 0);
  panel->noThanksButton->Click();
  panel->noThanksButton->Click();
  EXPECT_EQ(declined, 1);
  EXPECT_FALSE(Open());

  Show();
  // Checked without a step in between, so the button is there at once and does not wait out its
  // delay again.
  EXPECT_TRUE(panel->noThanksButton->gameObject().activeSelf()) << "a decline button once shown stays";
}

// The facade over the publisher SDK: no video before the SDK is up, one once it has loaded.
TEST(RewardedVideoWaiter, TheButtonFollowsTheVideoFiveTimesASecondByFadeOrSpinner) {
  testing::PublisherWorld adverts;
  TestWorld& test = adverts.test();
  RewardedVideoWaiter* fading = nullptr;
  RewardedVideoWaiter* spinning = nullptr;
  test.AddScene("Shop", [&](World& world) {
    auto& ads = world.CreateObject("Ads").AddComponent<Templates::Ads::AdsManager>();
    ads.SetImpl(std::make_unique<Templates::Ads::QuorvelAds>(ads));
    engine::GameObject& button = world.CreateObject("Button");
    fading = &button.AddComponent<RewardedVideoWaiter>();
    fading->fadeWhileWait = button.AddComponent<engine::CanvasGroup>();

    engine::GameObject& holder = world.CreateObject("Holder");
    spinning = &holder.AddComponent<RewardedVideoWaiter>();
    spinning->waitVisual = WaitVisual::RotateLoadImage;
    // What this waiter switches off is a separate object. If it were the holder itself, the waiter
    // would go inactive along with it and could not bring it back.
    spinning->fadeWhileWait = world.CreateObject("Other").AddComponent<engine::CanvasGroup>();
    spinning->loadImage = world.CreateObject("Spinner", &holder.transform()).AddComponent<engine::Image>();
  });
  test.LoadScene("Shop");
  test.Step();
  EXPECT_FLOAT_EQ(fading->fadeWhileWait->alpha(), 0.5f);
  EXPECT_FALSE(fading->fadeWhileWait->interactable());
  EXPECT_TRUE(fading->isActiveAndEnabled()) << "a button carrying its waiter is faded, never switched off";
  EXPECT_TRUE(spinning->loadImage->gameObject().activeSelf());
  EXPECT_FALSE(spinning->fadeWhileWait->gameObject().activeSelf());

  adverts.Start(0.3);  // the SDK comes up and loads a video
  ASSERT_TRUE(adverts.ads().IsRewardBasedVideo());
  // Taken once the video is ready, so the difference below measures just the waiter's delay in
  // noticing it.
  const double readyAt = test.world().time().unscaledTime();
  test.StepUntil([&] { return fading->fadeWhileWait->alpha() == 1; }, 1);
  EXPECT_LE(test.world().time().unscaledTime() - readyAt, 0.21) << "looked at again within 0.2 s";
  EXPECT_FLOAT_EQ(fading->fadeWhileWait->alpha(), 1);
  EXPECT_TRUE(fading->fadeWhileWait->interactable());
  EXPECT_FALSE(spinning->loadImage->gameObject().activeSelf());
  EXPECT_TRUE(spinning->fadeWhileWait->gameObject().activeSelf());
  const float turned = spinning->loadImage->transform().localEulerAngles().z;
  // One look falls into 0.2 seconds, hence a single turn of -20 degrees.
  test.StepSeconds(0.2);
  EXPECT_NEAR(spinning->loadImage->transform().localEulerAngles().z, turned - 20, 0.5f)
      << "-20 degrees a look";

  // The disabled waiter keeps the state of its last look, so its alpha stays at 1 though the video
  // is gone. Half a second gives the other one at least two looks.
  fading->SetEnabled(false);
  adverts.ads().ShowRewarded([](bool) {});  // the video goes on screen: none is ready any more
  test.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(fading->fadeWhileWait->alpha(), 1) << "a disabled waiter looks no more";
  EXPECT_FLOAT_EQ(spinning->fadeWhileWait->gameObject().activeSelf() ? 1 : 0, 0) << "the enabled one does";
}

}  // namespace
}  // namespace game
