#include "game/scenes/level_road_builder.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hud/global_level_progress_bar.h"
#include "game/ui/hud/hud_layout.h"
#include "game/ui/hud/level_progress_bar.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;

// Canvas units: small enough to share the HUD's top rows with the health and the coins.
constexpr float kBarWidth = 440;
constexpr float kBlockSize = 62;
constexpr Vec2 kRoadSize{kBarWidth + 60, 84};
constexpr Vec2 kNumberSize{230, 64};
constexpr float kWordWidth = 148;
// Tall screens: the number in the top row between the health and the coins, the road centred in the
// second row (clear of the pause button in the corner). Wide screens: both in the top row, the road in the
// middle.
constexpr HudLayout::Placement kNumberTall{{0.5f, 1}, {110, -36}};
constexpr HudLayout::Placement kNumberWide{{0, 1}, {450, -30}};
constexpr HudLayout::Placement kRoadTall{{0.5f, 1}, {0, -126}};
constexpr HudLayout::Placement kRoadWide{{0.5f, 1}, {0, -20}};

// A picture that covers its block: a coloured shape with a short word on it.
engine::Image& Picture(engine::World& world, Transform& block, const std::string& name, Color color,
                       const std::string& sprite, const std::string& word) {
  GameObject& object = world.CreateObject(name, &block);
  object.AddComponent<RectTransform>().StretchToParent();
  engine::Image& image = UiParts::Decoration(object, color, sprite);
  if (!word.empty()) UiParts::Label(world, object.transform(), word, 22, TextAnchor::MiddleCenter);
  return image;
}

GlobalLevelProgressBar::GlobalLevelProgressBarBlock Block(engine::World& world, Transform& road, int index) {
  // Blocks sit where the bar stands when their level opens: 0.14, 0.355, ... of the bar.
  const float share = GlobalLevelProgressBar::progressToInitValue[static_cast<size_t>(index) + 1] - 0.07f;
  auto& rect = UiParts::Centred(world, "Block" + std::to_string(index + 1), road, {0.5f, 0.5f},
                                {kBlockSize, kBlockSize}, {-kBarWidth * 0.5f + kBarWidth * share, 0});
  UiParts::Decoration(rect.gameObject(), {0.16f, 0.22f, 0.42f, 1}, "rounded");
  GlobalLevelProgressBar::GlobalLevelProgressBarBlock block;
  block.levelText = UiParts::Label(world, rect.transform(), "", 34, TextAnchor::MiddleCenter);
  block.bossImage = Picture(world, rect.transform(), "Boss", {0.86f, 0.22f, 0.22f, 1}, "rounded", "BOSS");
  block.bonusImage = Picture(world, rect.transform(), "Bonus", {1, 0.82f, 0.2f, 1}, "star", "");
  return block;
}

}  // namespace

LevelRoad LevelRoadBuilder::Build(engine::World& world, engine::Transform& canvas, HudLayout* layout) {
  LevelRoad made;
  auto& title =
      UiParts::Element(world, "LevelNumber", canvas, kNumberTall.anchor, kNumberSize, kNumberTall.position);
  auto& word =
      UiParts::Element(world, "LevelWord", title.transform(), {0, 0.5f}, {kWordWidth, kNumberSize.y});
  Quorvel::Tessel::LocalizedText::Bind(
      UiParts::Label(world, word.transform(), "LEVEL", 44, TextAnchor::MiddleRight), "hud_level");
  auto& number = UiParts::Element(world, "LevelDigits", title.transform(), {1, 0.5f},
                                  {kNumberSize.x - kWordWidth - 12, kNumberSize.y});
  auto& level = title.gameObject().AddComponent<LevelProgressBar>();
  level.levelNumber =
      UiParts::Label(world, number.transform(), "", 44, TextAnchor::MiddleLeft, {1, 0.85f, 0.3f, 1});
  made.levelNumber = level;

  auto& road = UiParts::Element(world, "LevelRoad", canvas, kRoadTall.anchor, kRoadSize, kRoadTall.position);
  if (layout) {
    layout->Add(title, kNumberTall, kNumberWide);
    layout->Add(road, kRoadTall, kRoadWide);
  }
  auto& back = UiParts::Centred(world, "RoadBar", road.transform(), {0.5f, 0.5f}, {kBarWidth, 18});
  UiParts::Decoration(back.gameObject(), {0.05f, 0.05f, 0.1f, 0.75f}, "rounded");
  GameObject& fill = world.CreateObject("RoadFill", &back.transform());
  fill.AddComponent<RectTransform>().StretchToParent();
  auto& bar = road.gameObject().AddComponent<GlobalLevelProgressBar>();
  bar.progressBarImage = UiParts::Decoration(fill, {1, 0.78f, 0.2f, 1});
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.smoothType = SmoothType::ActuallyAndVisually;
  bar.smoothDuration = kRoadSmoothDuration;
  for (int i = 0; i < GlobalLevelProgressBar::kGroupSize; ++i)
    bar.progressBlocks.push_back(Block(world, road.transform(), i));
  made.road = bar;
  return made;
}

}  // namespace game
