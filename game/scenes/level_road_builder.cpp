/*
 * Builds two displays at the top centre of the canvas, the level number and the road of levels,
 * and returns references to their components. Only the objects and their wiring are made here: the
 * number and the block captions start empty, and LevelProgressBar and GlobalLevelProgressBar
 * receive the labels and pictures to work with. Block and Build measure by the same bar width, so
 * the blocks line up with the bar.
 */
#include "game/scenes/level_road_builder.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hud/global_level_progress_bar.h"
#include "game/ui/hud/level_progress_bar.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;

constexpr float kBarWidth = 780;
constexpr float kBlockSize = 100;

// A picture that covers its block: a coloured shape with a short word on it.
engine::Image& Picture(engine::World& world, Transform& block, const std::string& name, Color color,
                       const std::string& sprite, const std::string& word) {
  GameObject& object = world.CreateObject(name, &block);
  object.AddComponent<RectTransform>().StretchToParent();
  engine::Image& image = UiParts::Decoration(object, color, sprite);
  if (!word.empty()) UiParts::Label(world, object.transform(), word, 30, TextAnchor::MiddleCenter);
  return image;
}

// Centres the block on a share of the bar's width, measured from the left end. The first block
// reads entry 1 of progressToInitValue, takes off 0.07 and gets 0.14, which puts it at -390 + 780
// * 0.14 = -280.8 from the middle. The table therefore needs one entry more than there are blocks.
GlobalLevelProgressBar::GlobalLevelProgressBarBlock Block(engine::World& world, Transform& road, int index) {
  // Blocks sit where the bar stands when their level opens: 0.14, 0.355, ... of the bar.
  const float share = GlobalLevelProgressBar::progressToInitValue[static_cast<size_t>(index) + 1] - 0.07f;
  auto& rect = UiParts::Centred(world, "Block" + std::to_string(index + 1), road, {0.5f, 0.3f},
                                {kBlockSize, kBlockSize}, {-kBarWidth * 0.5f + kBarWidth * share, 0});
  UiParts::Decoration(rect.gameObject(), {0.16f, 0.22f, 0.42f, 1}, "rounded");
  GlobalLevelProgressBar::GlobalLevelProgressBarBlock block;
  // Caption, boss picture and bonus picture all lie over the same block, so the bar that is given
  // them has to choose which are visible.
  block.levelText = UiParts::Label(world, rect.transform(), "", 48, TextAnchor::MiddleCenter);
  block.bossImage = Picture(world, rect.transform(), "Boss", {0.86f, 0.22f, 0.22f, 1}, "rounded", "BOSS");
  block.bonusImage = Picture(world, rect.transform(), "Bonus", {1, 0.82f, 0.2f, 1}, "star", "");
  return block;
}

}  // namespace

LevelRoad LevelRoadBuilder::Build(engine::World& world, engine::Transform& canvas) {
  LevelRoad made;
  auto& title = UiParts::Element(world, "LevelNumber", canvas, {0.5f, 1}, {420, 80}, {0, -250});
  // The word is aligned right in the left box and the digits left in the right box, so the two
  // stay together however many digits there are.
  auto& word = UiParts::Element(world, "LevelWord", title.transform(), {0, 0.5f}, {240, 80});
  Quorvel::Tessel::LocalizedText::Bind(
      UiParts::Label(world, word.transform(), "LEVEL", 58, TextAnchor::MiddleRight), "hud_level");
  auto& number = UiParts::Element(world, "LevelDigits", title.transform(), {1, 0.5f}, {160, 80});
  auto& level = title.gameObject().AddComponent<LevelProgressBar>();
  level.levelNumber =
      UiParts::Label(world, number.transform(), "", 58, TextAnchor::MiddleLeft, {1, 0.85f, 0.3f, 1});
  made.levelNumber = level;

  auto& road = UiParts::Element(world, "LevelRoad", canvas, {0.5f, 1}, {kBarWidth + 80, 150}, {0, -340});
  // Set at the same 0.3 of the road's height as the blocks, so the bar runs through their middles.
  auto& back = UiParts::Centred(world, "RoadBar", road.transform(), {0.5f, 0.3f}, {kBarWidth, 26});
  UiParts::Decoration(back.gameObject(), {0.05f, 0.05f, 0.1f, 0.75f}, "rounded");
  GameObject& fill = world.CreateObject("RoadFill", &back.transform());
  fill.AddComponent<RectTransform>().StretchToParent();
  auto& bar = road.gameObject().AddComponent<GlobalLevelProgressBar>();
  bar.progressBarImage = UiParts::Decoration(fill, {1, 0.78f, 0.2f, 1});
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.smoothType = SmoothType::ActuallyAndVisually;
  bar.smoothDuration = kRoadSmoothDuration;
  // Pushed from the left, so an index in progressBlocks is a place on the road.
  for (int i = 0; i < GlobalLevelProgressBar::kGroupSize; ++i)
    bar.progressBlocks.push_back(Block(world, road.transform(), i));
  made.road = bar;
  return made;
}

}  // namespace game
