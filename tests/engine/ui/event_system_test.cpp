/*
 * Plays taps and drags into a simulated scene and checks which button gets the click, what the
 * event system reports about a press, and how click listeners are added, dropped and shielded from
 * each other's failures. Input is followed by a step of the world before its outcome is checked.
 * The two table tests build a new scene for each row, while the other tests inherit one scene and
 * use its members directly. Outcomes are mostly read from counters or a list of strings that the
 * listeners write to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_test_scene.h"

namespace engine::testing {
namespace {

// Two corners, not a corner and a size: this spans 200 by 100 units, so elements that share it
// overlap completely.
const UiRect kArea{{100, 100}, {300, 200}};

class Clicks : public UiTestScene {};

TEST(ClickTargets, ATapClicksOnlyTheTopmostElementOnce) {
  struct Case {
    const char* name;
    // Makes the lower and the upper of two overlapping buttons.
    std::function<std::pair<Button*, Button*>(UiScene&, int&, int&)> make;
  };
  const Case cases[] = {
      {"later sibling on top",
       [](UiScene& t, int& lower, int& upper) {
         Button& a = t.MakeButton("A", kArea, lower);
         return std::pair{&a, &t.MakeButton("B", kArea, upper)};
       }},
      {"child over its parent",
       [](UiScene& t, int& lower, int& upper) {
         Button& parent = t.MakeButton("Parent", kArea, lower);
         return std::pair{&parent, &t.MakeButton("Child", kArea, upper, &parent.transform())};
       }},
      {"higher sort order over a later canvas",
       [](UiScene& t, int& lower, int& upper) {
         // The front canvas is created first, so creation order would favour the back one; the
         // sort order of 5 against 1 has to decide.
         Canvas& front = t.MakeCanvas("Front", 5);
         Canvas& back = t.MakeCanvas("Back", 1);
         Button& low = t.MakeButton("Low", kArea, lower, &back.transform());
         return std::pair{&low, &t.MakeButton("High", kArea, upper, &front.transform())};
       }},
  };
  for (const Case& c : cases) {
    UiScene scene;
    int lower = 0, upper = 0;
    auto [low, high] = c.make(scene, lower, upper);
    // Aimed at the lower button, but both share one rectangle, so the same point also lies on the
    // upper one and the hit test has to choose.
    scene.ui.Tap(*low);
    scene.test.Step();
    EXPECT_EQ(upper, 1) << c.name;
    EXPECT_EQ(lower, 0) << c.name;
    scene.test.Step(3);
    EXPECT_EQ(upper, 1) << c.name << ": one click per tap";
    (void)high;
  }
}

TEST(ClickTargets, PressesPassThroughWhatCannotTakeThemAndPlainPanelsBlock) {
  struct Case {
    const char* name;
    std::function<void(UiScene&, Button& top)> configure;
    bool lowerClicked;
  };
  const Case cases[] = {
      {"inactive object", [](UiScene&, Button& top) { top.gameObject().SetActive(false); }, true},
      {"not interactable", [](UiScene&, Button& top) { top.SetInteractable(false); }, true},
      {"button component disabled", [](UiScene&, Button& top) { top.SetEnabled(false); }, true},
      {"image not a raycast target",
       [](UiScene&, Button& top) { top.GetComponent<Image>()->SetRaycastTarget(false); }, true},
      {"group not blocking raycasts",
       [](UiScene&, Button& top) { top.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
       true},
      {"group not interactable",
       [](UiScene&, Button& top) { top.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); },
       true},
      {"plain panel (no control) over both", [](UiScene& s, Button&) { s.Panel("Panel", kArea); }, false},
  };
  for (const Case& c : cases) {
    UiScene scene;
    int lower = 0, upper = 0;
    Button& bottom = scene.MakeButton("Bottom", kArea, lower);
    Button& top = scene.MakeButton("Top", kArea, upper);
    // Runs once both buttons exist, so the panel of the last row is created last and covers them;
    // there neither counter may move.
    c.configure(scene, top);
    scene.ui.Tap(bottom);
    scene.test.Step();
    EXPECT_EQ(lower, c.lowerClicked ? 1 : 0) << c.name;
    EXPECT_EQ(upper, 0) << c.name;
  }
}

TEST_F(Clicks, OnlyAReleaseOverThePressedElementClicks) {
  int a = 0, b = 0;
  MakeButton("A", {{0, 0}, {100, 100}}, a);
  MakeButton("B", {{200, 0}, {300, 100}}, b);

  // Drag leaves the pointer down, so the release is a call of its own; (400, 400) lies outside
  // both buttons.
  test.Drag({50, 50}, {400, 400}, 3);
  test.PointerUp({400, 400});
  test.Step();
  EXPECT_EQ(a, 0) << "released off the element";

  test.Drag({50, 50}, {400, 400}, 2);
  test.PointerMove({60, 60});
  test.Step();
  test.PointerUp({60, 60});
  test.Step();
  EXPECT_EQ(a, 1) << "dragged off and back: released over the pressed element";

  test.Drag({50, 50}, {250, 50}, 2);
  test.PointerUp({250, 50});
  test.Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "a release over another element clicks neither";
}

TEST_F(Clicks, PressesOnUiAreMarkedForOtherReaders) {
  int clicks = 0;
  Button& button = MakeButton("Button", kArea, clicks);
  Image& panel = Panel("Panel", {{0, 500}, {540, 600}});
  EventSystem& events = world().System<EventSystem>();

  test.PointerDown({50, 550});
  test.Step();
  EXPECT_TRUE(events.IsPointerOverUi());
  EXPECT_EQ(events.PressedGraphic(), &panel);
  // The panel has no control on it, so the press has a graphic but no target.
  EXPECT_EQ(events.PressedTarget(), nullptr);
  test.PointerUp({50, 550});
  test.Step();
  EXPECT_FALSE(events.IsPointerOverUi()) << "no press, nothing over UI";

  test.PointerDown({50, 50});
  test.Step();
  EXPECT_FALSE(events.IsPointerOverUi());
  test.PointerUp({50, 50});

  test.PointerDown(UiDriver::ScreenCentre(button), 3);
  test.Step();
  EXPECT_TRUE(events.IsPointerOverUi(3));
  EXPECT_EQ(events.PressedTarget(3), &button);
}

TEST_F(Clicks, AClickThatHidesItsPanelLetsTheNextTapReachWhatIsBelow) {
  int below = 0, close = 0;
  Button& under = MakeButton("Under", kArea, below);
  Button& closeButton = MakeButton("Close", kArea, close);
  closeButton.onClick.AddListener([&closeButton] { closeButton.gameObject().SetActive(false); });
  // Close was created last and covers Under, so this first tap lands on Close although it is aimed
  // at Under. The listener hides Close, and the same tap then reaches Under.
  ui.Tap(under);
  test.Step();
  ui.Tap(under);
  test.Step();
  EXPECT_EQ(close, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(Clicks, ADirectClickHonoursInteractableAndInvokeDoesNot) {
  int clicks = 0;
  Button& button = MakeButton("Button", kArea, clicks);
  EXPECT_TRUE(button.Click());
  button.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  // Invoke runs the listeners without asking whether the button is interactable, so the total is
  // one from the first Click plus one from here.
  button.onClick.Invoke();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ui.Find<Button>("Button"), &button);
  button.gameObject().SetActive(false);
  EXPECT_EQ(ui.Find<Button>("Button"), nullptr);
  EXPECT_EQ(ui.Find<Button>("Button", true), &button);
}

class ClickListeners : public UiTestScene {
 protected:
  void Click() {
    ui.Tap(button);
    test.Step();
  }
  // Takes the count of the listener that MakeButton attaches, so that it leaves no trace in
  // `calls`.
  int unused = 0;
  // The scene is a base class and so is built before the members, which lets this initialiser
  // already create objects in it.
  Button& button = MakeButton("Button", kArea, unused);
  std::vector<std::string> calls;
};

TEST_F(ClickListeners, AddRemoveAndRemoveAll) {
  button.onClick.RemoveAllListeners();
  EventHandle first = button.onClick.AddListener([this] { calls.push_back("first"); });
  button.onClick.AddListener([this] { calls.push_back("second"); });
  Click();
  EXPECT_TRUE(button.onClick.RemoveListener(first));
  EXPECT_FALSE(button.onClick.RemoveListener(first));
  Click();
  button.onClick.RemoveAllListeners();
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
  EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

TEST_F(ClickListeners, ListenersAddedDuringAClickWaitForTheNextOneAndTheyAccumulate) {
  // As the tap mini-game does: every activation adds one more listener.
  auto activate = [this] { button.onClick.AddListener([this] { calls.push_back("tap"); }); };
  // Adds a listener while the click is still running. The first click therefore logs "grow" alone;
  // the second logs "grow" and the one "tap" added by the first, and adds another for a third.
  button.onClick.AddListener([&] {
    calls.push_back("grow");
    activate();
  });
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"grow"}));
  calls.clear();
  Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"grow", "tap"}));
}

TEST_F(ClickListeners, AFailingListenerIsLoggedAndTheOthersStillRun) {
  // Registered first, so "after" can only appear if the throw does not end the run through the
  // listeners.
  button.onClick.AddListener([] { throw std::runtime_error("Player has no Coin currency."); });
  button.onClick.AddListener([this] { calls.push_back("after"); });
  Click();
  EXPECT_EQ(calls, std::vector<std::string>{"after"});
  EXPECT_EQ(test.log().CountContaining(LogLevel::Exception, "Player has no Coin currency."), 1);
}

TEST_F(ClickListeners, AListenerOwnedByADestroyedComponentIsDropped) {
  auto& owner = world().CreateObject("Owner").AddComponent<RectTransform>();
  // Passing the owner ties the listener to that component's life: once it is destroyed, a click no
  // longer runs the listener.
  button.onClick.AddListener(owner, [this] { calls.push_back("owned"); });
  world().Destroy(owner.gameObject());
  test.Step();
  Click();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::testing
