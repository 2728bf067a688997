/*
 * Exercises the line and stage progress bars: how a value becomes a progress and a fill, when a
 * finish is reported, and how smoothing delays either. Scene bars are driven through static events
 * that belong to their bar type, so a raise reaches the enabled bars of that type, while the GO
 * bar is called directly and has a callback of its own. A bar has to be initialized with its range
 * before updates mean anything, and each Initialize allows one new finish report. The fixtures
 * build their bars inside the test world's setup and count the reports they hear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/animation/animator.h"
#include "engine/testing/test_world.h"
#include "engine/ui/image.h"
#include "game/ui/progress_bars/go_line_progress_bar.h"
#include "game/ui/progress_bars/scene_line_progress_bar.h"
#include "game/ui/progress_bars/scene_stage_progress_bar.h"

namespace game {

// Concrete bar types, each with events of its own.
class TestLineBar : public SceneLineProgressBar<TestLineBar> {};
// No bar of this type is placed in a scene; its event is raised to show that TestLineBar does not
// hear it.
class OtherLineBar : public SceneLineProgressBar<OtherLineBar> {};
class TestStageBar : public SceneStageProgressBar<TestStageBar> {};

namespace {

using engine::LogLevel;
using engine::World;
using engine::testing::TestWorld;

// Puts the bar and its image on one object and connects them before an Initialize can draw. The
// world owns the bar, so the reference ends with the scene.
template <class Bar>
Bar& MakeBar(World& world, const std::string& name, SmoothType smooth = SmoothType::None) {
  engine::GameObject& object = world.CreateObject(name);
  auto& bar = object.AddComponent<Bar>();
  bar.progressBarImage = object.AddComponent<engine::Image>();
  bar.smoothType = smooth;
  return bar;
}

class LineBarTest : public ::testing::Test {
 protected:
  // The pointers and the counter are declared above test because its constructor runs the setup
  // that fills them.
  TestLineBar* bar = nullptr;
  TestLineBar* second = nullptr;
  int finishes = 0;

  TestWorld test{[this](World& world) {
    bar = &MakeBar<TestLineBar>(world, "Bar");
    // Both bars have the same type and follow the same events, so one finishing update raises
    // finishes by 2. Tests that want single reports switch this bar off first.
    second = &MakeBar<TestLineBar>(world, "Second");
    TestLineBar::OnProgressFinished().Add([this](OnFinishProgress<TestLineBar>) { ++finishes; });
  }};

  static void Init(float min, float max, float current) {
    TestLineBar::InitializeProgress().Raise({min, max, current});
  }
  static void Update(float value) { TestLineBar::UpdateProgress().Raise({value}); }
  float Fill() const { return bar->progressBarImage->fillAmount(); }
};

// Progress is the distance from the minimum divided by the range: 5 in 0..10 gives 0.5. The fill
// is held within 0..1, so 15 gives a progress of 1.5 but a fill of 1. An empty range would divide
// by zero, so it counts as full at or above the maximum and as empty below it.
TEST_F(LineBarTest, ProgressAndFillFollowTheRangeAndStayFiniteForAnEmptyRange) {
  struct Case {
    float min, max, current;
    VisualBehaviour visual;
    float progress, fill;
  };
  const Case cases[] = {
      {0, 10, 5, VisualBehaviour::SameAsActual, 0.5f, 0.5f},
      {0, 10, 15, VisualBehaviour::SameAsActual, 1.5f, 1.0f},  // not clamped; the fill is
      {0, 10, 2, VisualBehaviour::InvertedRelativeToActual, 0.2f, 0.8f},
      {10, 20, 10, VisualBehaviour::InvertedRelativeToActual, 0,
       0},                                             // not 1: the minimum is subtracted twice
      {5, 5, 5, VisualBehaviour::SameAsActual, 1, 1},  // empty range, at the maximum: full
      {5, 5, 7, VisualBehaviour::SameAsActual, 1, 1},
      {5, 5, 4, VisualBehaviour::SameAsActual, 0, 0},  // below it: empty
      {5, 5, 4, VisualBehaviour::InvertedRelativeToActual, 0, 1},
  };
  for (const Case& c : cases) {
    // Set before Init because no update follows: Initialize alone has to draw the fill with this
    // behaviour.
    bar->visualBehaviour = c.visual;
    Init(c.min, c.max, c.current);
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.current);
    EXPECT_FLOAT_EQ(bar->CurrentProgress(), c.progress);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
  }
  EXPECT_EQ(test.log().Count(LogLevel::Warning), 0) << "the image never saw a value that is not a number";
}

TEST_F(LineBarTest, TheFinishIsReportedOncePerInitializeAndTwoBarsOfATypeEachReportTheirOwn) {
  Init(0, 10, 0);
  // Starting below the maximum makes this a rising bar, which finishes at the top.
  EXPECT_FALSE(bar->Decrease());
  Update(9.9f);
  EXPECT_EQ(finishes, 0);
  Update(14);  // jumping past the end is enough
  EXPECT_EQ(finishes, 2) << "both enabled bars followed the event and finished";
  EXPECT_TRUE(bar->Finished());
  Update(20);
  Update(0);
  Update(10);
  EXPECT_EQ(finishes, 2) << "no second report until the next Initialize";
  // Each of the two bars logs once. The wording is fixed: at 14 of 10 the progress is really 1.4.
  EXPECT_EQ(test.log().Count("Finish was triggered in TestLineBar with CurrentProgress() == 1"), 2);

  // With the second bar off, the same run adds one report, from 2 to 3.
  second->gameObject().SetActive(false);
  Init(0, 10, 0);
  Update(10);
  EXPECT_EQ(finishes, 3) << "a disabled bar hears nothing";
  EXPECT_FLOAT_EQ(second->CurrentValue(), 10) << "kept from before it was disabled";
  OtherLineBar::UpdateProgress().Raise({0});
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 10) << "another bar type's events are its own";
}

TEST_F(LineBarTest, ABarThatStartsFullCountsDownAndStaysDecreasing) {
  // Starting at the maximum is what makes a bar a decreasing one; it then finishes at or below the
  // minimum, here by jumping from 3 to -1.
  Init(0, 10, 10);
  EXPECT_TRUE(bar->Decrease());
  EXPECT_EQ(finishes, 0) << "Initialize does not check";
  Update(3);
  EXPECT_EQ(finishes, 0);
  Update(-1);
  EXPECT_EQ(finishes, 2);
  EXPECT_EQ(test.log().Count("Finish was triggered in TestLineBar with CurrentProgress() == 0"), 2);
  // Starting at 2 of 10 would make a fresh bar a rising one, but this bar keeps the direction it
  // took from the first Init.
  Init(0, 10, 2);
  EXPECT_TRUE(bar->Decrease()) << "never cleared again";
  Update(10);
  EXPECT_EQ(finishes, 2) << "a decreasing bar does not finish at the top";
}

TEST_F(LineBarTest, InitializeLogsItsValuesAndValuesThatAreNotNumbersAreRefused) {
  bar->visualBehaviour = VisualBehaviour::InvertedRelativeToActual;
  bar->fillDirection = FillDirection::Reverted;
  // Switched off so that the log lines and warnings counted below come from one bar.
  second->gameObject().SetActive(false);
  Init(0, 1, 0.14f);
  EXPECT_EQ(test.log().Count("Initialized TestLineBar with Values (click for full details)\n"
                             " MinValue = 0, MaxValue = 1, CurrentValue = 0.14.\n"
                             " Is this progress decreasing?=False.\n"
                             " Visual behaviour == InvertedRelativeToActual\n"
                             " Fill direction == Reverted"),
            1);
  EXPECT_EQ(bar->progressBarImage->fillOrigin(), 1);
  EXPECT_EQ(bar->progressBarImage->type(), engine::Image::Type::Filled);

  // Infinity would pass for a value beyond the end and finish the bar, so it must be refused
  // before the finish check. The last call has just one bad number, yet nothing of it is taken:
  // the current value stays 0.14 and not 1. Three refused calls give three warnings.
  Update(NAN);
  Update(INFINITY);
  Init(0, NAN, 1);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 0.14f);
  EXPECT_FLOAT_EQ(bar->MaxValue(), 1);
  EXPECT_EQ(finishes, 0) << "an infinite value did not finish the bar";
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "is not a finite number"), 3);
}

// The report is limited twice: once per Initialize, however many updates follow, and once within a
// second. The first loop makes 50 updates for one line, the Init after 1.1 s earns a second line,
// and the Init straight after that comes too soon for a third.
TEST_F(LineBarTest, AnUpsideDownRangeIsReportedOncePerInitializeNotAtEveryCheck) {
  second->gameObject().SetActive(false);
  Init(10, 0, 5);
  for (int i = 0; i < 50; ++i) {
    Update(static_cast<float>(i % 5));
    test.Step();
  }
  EXPECT_EQ(test.log().Count("MinValue needs to be greater than MaxValue"), 1);
  test.StepSeconds(1.1);
  Init(10, 0, 5);
  Update(4);
  EXPECT_EQ(test.log().Count("MinValue needs to be greater than MaxValue"), 2);
  Init(10, 0, 5);
  Update(3);
  EXPECT_EQ(test.log().Count("MinValue needs to be greater than MaxValue"), 2) << "not twice within a second";
}

// With this smoothing the value itself jumps to its target, so the finish check passes at once and
// the image alone moves over time.
TEST_F(LineBarTest, VisualSmoothingReportsTheFinishAtOnceWhileTheFillCatchesUp) {
  bar->smoothType = SmoothType::VisuallyOnly;
  bar->smoothDuration = 10;
  second->gameObject().SetActive(false);
  Init(0, 1, 0);
  Update(1);
  EXPECT_EQ(finishes, 1);
  EXPECT_FLOAT_EQ(Fill(), 0) << "the first step moves by nothing";
  test.StepSeconds(0.2);
  EXPECT_GT(Fill(), 0);
  EXPECT_LT(Fill(), 1);
  test.StepSeconds(3);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_EQ(bar->runningCoroutines(), 0) << "the move ended on its target";

  // The target lies at five times the range but the image stops at 1, so a move that waited for
  // the fill to equal 5 would run for ever.
  Update(5);  // beyond the end: the fill can only reach 1, and the move still ends
  test.StepSeconds(2);
  EXPECT_EQ(bar->runningCoroutines(), 0);
}

// Here the value itself moves, and the fill with it, so the finish has to wait until the value
// arrives.
TEST_F(LineBarTest, ValueSmoothingAcceleratesLandsExactlyAndANewValueTakesOver) {
  bar->smoothType = SmoothType::ActuallyAndVisually;
  bar->smoothDuration = 10;
  second->gameObject().SetActive(false);
  Init(0, 1, 0);
  Update(1);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 0);
  // Steps grow with the time since the move began: the second tenth of a second covers more.
  test.StepSeconds(0.1);
  const float first = bar->CurrentValue();
  test.StepSeconds(0.1);
  const float later = bar->CurrentValue() - first;
  EXPECT_GT(first, 0);
  // If the steps grow in proportion to the elapsed time, the distance grows with its square: four
  // times as far after 0.2 s as after 0.1 s, so the second tenth covers about three times the
  // first. A factor of 2 leaves room for uneven frames.
  EXPECT_GT(later, first * 2);
  // Still short of 0.25, so the next target lies ahead of the bar.
  EXPECT_LT(bar->CurrentValue(), 0.25f);
  EXPECT_FLOAT_EQ(Fill(), bar->CurrentValue());
  EXPECT_EQ(finishes, 0);

  // If the first move went on as well, it would carry the value up to 1 and report a finish, which
  // is why finishes must still be 0 below.
  Update(0.25f);  // a new target while the first move runs: the bar settles on it
  test.StepSeconds(3);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 0.25f);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_EQ(bar->runningCoroutines(), 0) << "the older move ended too, so nothing pulls the bar back";
  EXPECT_EQ(finishes, 0);

  Update(1);
  test.StepSeconds(3);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 1);
  EXPECT_EQ(finishes, 1);
}

// The events are static and so outlive the bars and lambdas added to them. They have to be emptied
// with the scene and with the world, or a raise would call into destroyed objects.
TEST(SceneBarEvents, ListenersNeverReachIntoTheNextSceneOrTheNextWorld) {
  int heard = 0;
  {
    TestWorld test([&](World& world) {
      MakeBar<TestLineBar>(world, "Bar");
      TestLineBar::OnProgressFinished().Add([&heard](OnFinishProgress<TestLineBar>) { ++heard; });
    });
    test.AddScene("Next", [](World& world) { MakeBar<TestLineBar>(world, "Bar"); });
    TestLineBar::InitializeProgress().Raise({0, 1, 0});
    TestLineBar::UpdateProgress().Raise({1});
    EXPECT_EQ(heard, 1);
    test.LoadScene("Next");
    EXPECT_TRUE(TestLineBar::OnProgressFinished().empty()) << "the last scene's listener is gone";
    // A count of 2 would mean that the destroyed bar of the first scene was still subscribed.
    EXPECT_EQ(TestLineBar::UpdateProgress().size(), 1u) << "only the new scene's bar follows";
    TestLineBar::InitializeProgress().Raise({0, 1, 0});
    TestLineBar::UpdateProgress().Raise({1});
    EXPECT_EQ(heard, 1);
    // Added so that a listener is still registered when the world ends at the closing brace; the
    // next world must not find it.
    TestLineBar::OnProgressFinished().Add([&heard](OnFinishProgress<TestLineBar>) { ++heard; });
  }
  TestWorld next;
  EXPECT_TRUE(TestLineBar::OnProgressFinished().empty()) << "nor does a listener of an ended world";
  EXPECT_TRUE(TestLineBar::UpdateProgress().empty());
}

// This bar needs no event type: its methods are called directly, the finish goes to its own
// function, and its log lines use the object's name where scene bars use their type's.
TEST(GOLineProgressBar, ItsOwnCallbackRunsOnceAndItsLinesNameItsObject) {
  GOLineProgressBar* bar = nullptr;
  TestWorld test([&](World& world) { bar = &MakeBar<GOLineProgressBar>(world, "NextGiftBar"); });
  int finished = 0;
  bar->OnProgressFinished = [&finished] { ++finished; };
  bar->Initialize(0, 4, 1);
  EXPECT_TRUE(
      test.log().Contains("NextGiftBar with Values (click for full details)\n MinValue = 0, MaxValue = 4"));
  bar->UpdateCurrentProgress(4);
  bar->UpdateCurrentProgress(5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(test.log().Count("Finish was triggered in NextGiftBar with CurrentProgress() == 1"), 1);
  EXPECT_FLOAT_EQ(bar->progressBarImage->fillAmount(), 1);

  bar->smoothType = SmoothType::ActuallyAndVisually;
  // Initialized while still active, so the update that follows is the one step made on an inactive
  // object.
  bar->Initialize(0, 4, 0);
  bar->gameObject().SetActive(false);
  bar->UpdateCurrentProgress(2);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 2) << "an inactive bar cannot move over time: it takes the value";
  EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

class StageBarTest : public ::testing::Test {
 protected:
  TestStageBar* bar = nullptr;
  int finishes = 0;

  TestWorld test{[this](World& world) {
    engine::GameObject& object = world.CreateObject("Stages");
    bar = &object.AddComponent<TestStageBar>();
    bar->nextStageSprite = "next";
    bar->currentStageSprite = "current";
    bar->completeStageSprite = "complete";
    bar->stagePointsParentPanel = world.CreateObject("Points", &object.transform());
    // Each point needs both components: the bar sets the stage sprite on the image and plays
    // AnimationHash on the animator.
    bar->stagePointImageTemplate = engine::Template("Point", [](engine::GameObject& root) {
      root.AddComponent<engine::Image>();
      root.AddComponent<engine::Animator>();
    });
    TestStageBar::OnProgressFinished().Add([this](OnFinishProgress<TestStageBar>) { ++finishes; });
  }};

  // Lists the sprites in the order of stagePoints, which is stage order and not the order on
  // screen when the direction is reverted.
  std::string Sprites() const {
    std::string sprites;
    for (const auto& point : bar->stagePoints)
      sprites += (sprites.empty() ? "" : " ") + point->sprite();
    return sprites;
  }
};

// An update to stage n marks point n - 1 complete and point n current and leaves the rest alone.
// Jumping from 0 to 2 therefore changes points 1 and 2, while point 0 keeps its current sprite.
TEST_F(StageBarTest, AJumpChangesOnlyThePointsAroundTheNewStage) {
  TestStageBar::InitializeProgress().Raise({0, 5, 0});
  ASSERT_EQ(bar->stagePoints.size(), 5u);
  EXPECT_EQ(Sprites(), "current next next next next");
  EXPECT_TRUE(bar->stagePoints[0]->preserveAspect());
  TestStageBar::UpdateProgress().Raise({2});
  EXPECT_EQ(Sprites(), "current complete current next next");
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "set AnimationHash"), 0) << "Animate is off";

  bar->Animate = true;
  // Animate is on but no hash is set yet, so this update must warn and still change the sprites.
  TestStageBar::UpdateProgress().Raise({3});
  EXPECT_EQ(test.log().CountContaining(LogLevel::Warning, "set AnimationHash"), 1);
  bar->AnimationHash = engine::Animator::StringToHash("Complete");
  // Stage 5 of 5 has no point of its own: point 4 becomes complete and nothing becomes current.
  TestStageBar::UpdateProgress().Raise({5});
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(test.log().Count("Finish was triggered in TestStageBar with CurrentProgress() >= 1"), 1);
  EXPECT_EQ(bar->stagePoints[4]->GetComponent<engine::Animator>()->currentStateHash(), bar->AnimationHash);
  EXPECT_EQ(Sprites(), "current complete complete current complete")
      << "point 3 is two stages back: untouched";

  // Set before the Initialize that rebuilds the points, since the order is checked on the new
  // ones.
  bar->fillDirection = FillDirection::Reverted;
  TestStageBar::InitializeProgress().Raise({0, 3, 0});
  // The step lets the destroyed points leave the panel before its children are counted.
  test.Step();
  EXPECT_EQ(bar->stagePoints.size(), 3u);
  EXPECT_EQ(bar->stagePointsParentPanel->transform().childCount(), 3) << "the old points are gone";
  EXPECT_EQ(bar->stagePoints[0]->gameObject().transform().GetSiblingIndex(), 2) << "reversed";
}

TEST_F(StageBarTest, ItHasNoSmoothingAndKeepsItsPointCountWithinBounds) {
  // The inner catch checks the message and throws again, so that the outer check still sees the
  // type.
  EXPECT_THROW(
      {
        try {
          bar->GetSmoothType();
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "Stage progress bars not implements smoothing.");
          throw;
        }
      },
      std::logic_error);
  EXPECT_THROW(bar->GetSmoothDuration(), std::logic_error);
  TestStageBar::InitializeProgress().Raise({0, 2.7f, 0});
  EXPECT_EQ(bar->stagePoints.size(), 2u) << "a fraction is cut off";
  // A range this large would create a billion objects, so the number of points is capped.
  TestStageBar::InitializeProgress().Raise({0, 1e9f, 0});
  EXPECT_EQ(bar->stagePoints.size(), static_cast<size_t>(StageProgressBarBase::kMaxStagePoints));
  // The value 3e9 is above the largest 32-bit int, 2147483647, so a stage index cannot simply be
  // converted from it. It is past the maximum, and the finish must still be reported once.
  TestStageBar::UpdateProgress().Raise({3e9f});
  EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace game
