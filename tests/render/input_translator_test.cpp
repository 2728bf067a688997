// SDL events into engine input: flipped pointer positions, touch ids, keys, and debug GUI presses that
// never reach the game.
#include "render/input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/testing/test_world.h"
#include "engine/ui/debug_gui.h"
#include "engine/ui/debug_gui_system.h"

namespace render {
namespace {

using engine::Key;
using engine::Vec2;
using engine::testing::TestWorld;

// SDL_Event is a union, so the position has to go into the member that belongs to the type: motion
// for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

// SDL gives finger positions as fractions of the window from its top-left corner, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// The repeat flag marks the key-downs that the system sends by itself while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

class InputTranslatorTest : public ::testing::Test {
 protected:
  InputTranslator::Action Send(const SDL_Event& event) { return translator_.Handle(event, target_); }

  TestWorld test_;
  InputTranslator translator_;
  // Built from the input of test_, so test_ has to be declared first. It starts as a 540 x 960
  // window with no debug GUI and no window controls.
  InputTranslator::Target target_{test_.world().input(), nullptr, 540, 960, {}};
};

TEST_F(InputTranslatorTest, PointersFlipToABottomLeftOriginAndFingersGetTheirOwnIds) {
  // Only y is flipped: 960 - 200 = 760. The finger below goes to 0.5 * 540 = 270 and (1 - 0.25) *
  // 960 = 720.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  test_.Step();
  engine::Input& input = test_.world().input();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 760));
  ASSERT_EQ(input.touchCount(), 2);
  // The mouse press is already the first touch, so SDL's finger id 77 becomes the small engine id
  // 1.
  EXPECT_EQ(input.GetTouch(1).id, 1);
  EXPECT_EQ(input.GetTouch(1).position, Vec2(270, 720));

  Send(Mouse(SDL_MOUSEMOTION, 150, 260));
  test_.Step();
  EXPECT_EQ(input.pointerPosition(), Vec2(150, 700));
  Send(Mouse(SDL_MOUSEBUTTONUP, 150, 260));
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  test_.Step();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(translator_.heldPointers(), 0);

  // A motion with no button held is no drag.
  Send(Mouse(SDL_MOUSEMOTION, 10, 10));
  // Releases are sent before this point, so a motion that counted as a press would show up as a
  // held pointer.
  test_.Step();
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputTranslatorTest, FingersLandOnTheRightPixelsAtPhoneSizesAndAfterTurningTheScreen) {
  struct Screen {
    int width, height;
  };
  // A small phone, a dense one in window pixels, a tall one, and the first one turned on its side.
  for (Screen screen : {Screen{720, 1280}, Screen{1440, 3040}, Screen{1080, 2400}, Screen{1280, 720}}) {
    SCOPED_TRACE(::testing::Message() << screen.width << " x " << screen.height);
    // The sizes run through one translator in turn, so each pass starts with the resize that later
    // finger fractions are scaled by.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = screen.width;
    resized.window.data2 = screen.height;
    EXPECT_EQ(Send(resized), InputTranslator::Action::Resized);
    const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The list is new on every pass, so the callback has to be set again before the pass sends its
    // first press.
    std::vector<Vec2> offered;
    target_.controls = [&offered](Vec2 point) {
      offered.push_back(point);
      // Returning false leaves the press to the game, which is why the same fingers show up as
      // touches too.
      return false;
    };
    Send(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.9f));  // near the bottom-left corner
    Send(Finger(SDL_FINGERDOWN, 6, 0.75f, 0.25f));
    test_.Step();
    engine::Input& input = test_.world().input();
    EXPECT_EQ(input.screenWidth(), screen.width);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_NEAR(input.GetTouch(0).position.x, 0.1f * w, 0.5f);
    EXPECT_NEAR(input.GetTouch(0).position.y, 0.1f * h, 0.5f);
    EXPECT_NEAR(input.GetTouch(1).position.x, 0.75f * w, 0.5f);
    EXPECT_NEAR(input.GetTouch(1).position.y, 0.75f * h, 0.5f);
    // The window's own controls see the same presses in window pixels.
    ASSERT_EQ(offered.size(), 2u);
    // The controls get the point before the flip. At 720 x 1280 the second finger is (540, 320)
    // here but (540, 960) in engine input.
    EXPECT_NEAR(offered[1].x, 0.75f * w, 0.5f);
    EXPECT_NEAR(offered[1].y, 0.25f * h, 0.5f);
    // Both fingers are lifted before the next size, which expects exactly two touches again.
    Send(Finger(SDL_FINGERUP, 5, 0.1f, 0.9f));
    Send(Finger(SDL_FINGERUP, 6, 0.75f, 0.25f));
    test_.Step();
  }
}

TEST_F(InputTranslatorTest, KeysMapToEngineKeysAndEscapeAsksForThePause) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  const Case cases[] = {{SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},
                        {SDLK_DOWN, Key::Down}, {SDLK_w, Key::W},         {SDLK_a, Key::A},
                        {SDLK_s, Key::S},       {SDLK_d, Key::D}};
  for (const Case& c : cases) {
    EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, c.sdl)), InputTranslator::Action::None);
    // The key state is read after a step, for the press and again for the release.
    test_.Step();
    EXPECT_TRUE(test_.world().input().GetKey(c.key));
    Send(KeyEvent(SDL_KEYUP, c.sdl));
    test_.Step();
    EXPECT_FALSE(test_.world().input().GetKey(c.key));
  }
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), InputTranslator::Action::TogglePause);
  // A repeat must not ask again, or holding Escape would switch the pause back and forth.
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true)), InputTranslator::Action::None);
  test_.Step();
  EXPECT_FALSE(test_.world().input().GetKey(Key::Escape));

  // Losing focus lets go of what is held.
  Send(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  test_.Step();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  // No key-up was sent for Left, so the focus event alone has to release it.
  test_.Step();
  EXPECT_FALSE(test_.world().input().GetKey(Key::Left));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Send(quit), InputTranslator::Action::Quit);
}

// One debug text field that keeps what it returns.
class GuiField : public engine::Component {
 public:
  std::string text;

 protected:
  // The field keeps no text of its own between frames: the current string goes in and the edited
  // one is stored for the next call. It spans x 10 to 210 and y 10 to 50.
  void OnGUI() override { text = engine::DebugGui::TextField({10, 10, 200, 40}, text); }
};

TEST_F(InputTranslatorTest, TypedTextGoesToTheFocusedDebugFieldAndItsKeysStayAwayFromTheGame) {
  auto& field = test_.world().CreateObject("field").AddComponent<GuiField>();
  test_.Step();
  target_.debugGui = &test_.world().System<engine::DebugGuiSystem>();
  // A click at (50, 30) is inside the field and gives it the focus, which the typing below depends
  // on.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 30));
  Send(Mouse(SDL_MOUSEBUTTONUP, 50, 30));
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "wasd");
  Send(typed);
  // Letters arrive through the text event, so this key-down adds no second "w"; Backspace then
  // takes one character off "wasd", leaving "was".
  Send(KeyEvent(SDL_KEYDOWN, SDLK_w));
  Send(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  test_.Step();
  EXPECT_EQ(field.text, "was");
  EXPECT_FALSE(test_.world().input().GetKey(Key::W)) << "typing does not steer";
  EXPECT_FALSE(test_.world().input().pointerHeld());
  // Escape is the exception: it still asks for the pause while the field has the focus.
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), InputTranslator::Action::TogglePause);

  Send(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300));  // elsewhere: the field lets go of the keys
  Send(KeyEvent(SDL_KEYDOWN, SDLK_w));
  test_.Step();
  EXPECT_TRUE(test_.world().input().GetKey(Key::W));
}

// Draws one debug button and counts its presses.
class GuiButton : public engine::Component {
 public:
  int presses = 0;

 protected:
  void OnGUI() override {
    // The button spans x 10 to 110 and y 10 to 50, so (50, 30) is on it and (300, 300) is off.
    if (engine::DebugGui::Button({10, 10, 100, 40}, "Debug")) ++presses;
  }
};

TEST_F(InputTranslatorTest, DebugGuiPressesGoToTheGuiAndNotTheGame) {
  auto& button = test_.world().CreateObject("gui").AddComponent<GuiButton>();
  test_.Step();
  target_.debugGui = &test_.world().System<engine::DebugGuiSystem>();

  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 30));  // on the button (GUI space is top-left like the window)
  // The GUI took the press, so the rest of that gesture belongs to it too: neither the drag off
  // the button nor the release out there may reach the game.
  Send(Mouse(SDL_MOUSEMOTION, 300, 300));
  test_.Step();
  EXPECT_EQ(button.presses, 1);
  EXPECT_FALSE(test_.world().input().pointerHeld());
  Send(Mouse(SDL_MOUSEBUTTONUP, 300, 300));
  test_.Step();
  EXPECT_FALSE(test_.world().input().pointerUp());

  Send(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300));  // off the button: the game's
  test_.Step();
  EXPECT_EQ(button.presses, 1);
  EXPECT_TRUE(test_.world().input().pointerDown());

  // The window's own controls come before the debug GUI and the game; what they leave goes on.
  Send(Mouse(SDL_MOUSEBUTTONUP, 300, 300));
  std::vector<Vec2> offered;
  target_.controls = [&offered](Vec2 point) {
    offered.push_back(point);
    // True takes the press. Of the two presses below, x = 50 is taken and x = 200 is passed on.
    return point.x < 100;
  };
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 30));
  Send(Mouse(SDL_MOUSEBUTTONUP, 50, 30));
  test_.Step();
  // The point (50, 30) also lies on the debug button, so an unchanged count shows that the
  // controls were asked first.
  EXPECT_EQ(button.presses, 1);
  EXPECT_FALSE(test_.world().input().pointerDown());
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 200, 200));
  test_.Step();
  EXPECT_TRUE(test_.world().input().pointerDown());
  // Only the two presses are listed, both in window coordinates: the release at (50, 30) was not
  // offered.
  EXPECT_EQ(offered, (std::vector<Vec2>{{50, 30}, {200, 200}}));
}

}  // namespace
}  // namespace render
