// A small UI scene for the UI tests: a 540 x 960 screen, a canvas whose reference resolution equals it
// (one canvas unit per pixel), and helpers that place elements by their screen rectangle.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"

namespace engine::testing {

class UiScene {
 public:
  UiScene() : canvas(MakeCanvas("Canvas")) {}
  virtual ~UiScene() = default;

  World& world() { return test.world(); }

  Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
    Canvas& made = world().CreateObject(name).AddComponent<Canvas>();
    made.SetReferenceResolution({540, 960});
    made.SetSortOrder(sortOrder);
    return made;
  }

  /// An element under `parent` (the canvas by default) covering `screenRect`, anchored at the lower left.
  RectTransform& Element(const std::string& name, UiRect screenRect, Transform* parent = nullptr) {
    GameObject& object = world().CreateObject(name, parent ? parent : &canvas.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(Vec2(0), Vec2(0));
    rect.SetPivot(Vec2(0));
    rect.SetSizeDelta(screenRect.size());
    rect.transform().SetPosition(Vec3(screenRect.min, 0));
    return rect;
  }

  Image& Panel(const std::string& name, UiRect screenRect, Transform* parent = nullptr) {
    return Element(name, screenRect, parent).gameObject().AddComponent<Image>();
  }

  /// A button with an image that counts its clicks in `clicks`.
  Button& MakeButton(const std::string& name, UiRect screenRect, int& clicks, Transform* parent = nullptr) {
    GameObject& object = Panel(name, screenRect, parent).gameObject();
    auto& button = object.AddComponent<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  TestWorld test;
  Canvas& canvas;
  UiDriver ui{test.world()};
};

/// A test fixture holding one UiScene.
class UiTestScene : public ::testing::Test, public UiScene {};

}  // namespace engine::testing
