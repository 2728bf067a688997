/*
 * Builds the finish screen as one full-size panel holding two parts, the outcome and the reward
 * offer, and wires the objects it makes into the components that run them later. Build creates the
 * panel and its FinishPanel, then calls helpers that add the banners, stars, counts and multiplier
 * card and fill in FinishPanel's references. The gauge hangs on a single slider: the sweep and the
 * needle's arc component both hold it, and the ring's colours and marks come from the sweep's own
 * thresholds. What the caller needs comes back as a LevelEndScreen.
 */
#include "game/scenes/level_end_builder.h"

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/publisher_sdk/localized_text.h"
#include "game/scenes/ui_parts.h"
#include "game/ui/hud/fit_to_screen.h"
#include "game/ui/hud/level_progression_bar.h"
#include "game/ui/level_end/count_up_text.h"
#include "game/ui/level_end/directional_indicator_arc.h"
#include "game/ui/level_end/finish_panel.h"
#include "game/ui/level_end/finish_star.h"
#include "game/ui/level_end/finish_stars_on_show.h"
#include "game/ui/level_end/multiplier_indicator_slider.h"
#include "game/ui/level_end/pop_in_on_enable.h"
#include "game/ui/level_end/reward_multiplier_panel.h"
#include "game/ui/level_end/rewarded_multiplier_indicator.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vec2;
using Templates::UI::FinishPanel;
using Templates::UI::FinishStar;
using Templates::UI::RewardMultiplier::RewardedMultiplierIndicator;
using Templates::UI::RewardMultiplier::RewardMultiplierPanel;

const Color kGold{1, 0.82f, 0.2f, 1};
const Color kCard{0.1f, 0.1f, 0.16f, 0.96f};
// The tall screen the finish screen is laid out for, and the strip along the bottom that the advert
// banner takes (canvas units).
constexpr Vec2 kReferenceSize{1080, 1920};

// Win and lose banners are made here with the same anchor and size, so they lie on top of each
// other, and the returned object is what FinishPanel keeps to switch one or the other. `text` is
// what the label is created with; `key` binds it to a localized string.
GameObject& Banner(engine::World& world, Transform& panel, const std::string& name, const std::string& text,
                   const char* key, Color color) {
  auto& rect = UiParts::Centred(world, name, panel, {0.5f, 0.85f}, {920, 200});
  UiParts::Decoration(rect.gameObject(), color, "rounded");
  Quorvel::Tessel::LocalizedText::Bind(
      UiParts::Label(world, rect.transform(), text, 80, TextAnchor::MiddleCenter), key);
  return rect.gameObject();
}

// Layers two pictures: a dim star that stays in the slot, and a bright child stretched over it,
// which FinishStar holds as starToActivate.
FinishStar& Star(engine::World& world, Transform& row, float x, float y, float size) {
  auto& slot = UiParts::Element(world, "Star", row, {0.5f, 0.5f}, {size, size}, {x, y});
  UiParts::Decoration(slot.gameObject(), {0.3f, 0.3f, 0.38f, 0.9f}, "star");
  auto& star = slot.gameObject().AddComponent<FinishStar>();
  auto& animator = slot.gameObject().AddComponent<engine::Animator>();
  animator.AddParameter("FinishStarPopup", engine::AnimatorParameterType::Bool);
  star.animator = animator;
  GameObject& lit = world.CreateObject("Lit", &slot.transform());
  lit.AddComponent<RectTransform>().StretchToParent();
  UiParts::Decoration(lit, kGold, "star");
  lit.AddComponent<PopInOnEnable>();
  // Starts off so that only the dim star shows. PopInOnEnable sits on this child, so it is tied to
  // the bright star being switched on and not to the slot.
  lit.SetActive(false);
  star.starToActivate = lit;
  return star;
}

// Stars are pushed left to right, so index 0 is the left one; the middle star is larger (220
// against 170) and stands 40 units higher.
void BuildStars(engine::World& world, Transform& panel, FinishPanel& finish) {
  auto& row = UiParts::Centred(world, "Stars", panel, {0.5f, 0.725f}, {700, 240});
  finish.stars.push_back(Star(world, row.transform(), -220, -20, 170));
  finish.stars.push_back(Star(world, row.transform(), 0, 20, 220));
  finish.stars.push_back(Star(world, row.transform(), 220, -20, 170));
}

void BuildCounts(engine::World& world, Transform& panel, FinishPanel& finish) {
  auto& eaten = UiParts::Centred(world, "Eaten", panel, {0.5f, 0.615f}, {960, 100});
  finish.eatenText =
      UiParts::Label(world, eaten.transform(), "People eaten: 0", 68, TextAnchor::MiddleCenter);
  auto& countUp = eaten.gameObject().AddComponent<CountUpText>();
  countUp.label = finish.eatenText;
  countUp.duration = 0.9f;

  auto& earned = UiParts::Centred(world, "Earned", panel, {0.5f, 0.555f}, {360, 90});
  auto& icon = UiParts::Element(world, "EarnedCoin", earned.transform(), {0, 0.5f}, {80, 80});
  UiParts::Decoration(icon.gameObject(), kGold, "coin");
  auto& amount = UiParts::Element(world, "EarnedAmount", earned.transform(), {1, 0.5f}, {260, 90});
  finish.earnedText = UiParts::Label(world, amount.transform(), "0", 64, TextAnchor::MiddleLeft, kGold);

  auto& bar = UiParts::Centred(world, "TryBar", panel, {0.5f, 0.5f}, {640, 44});
  UiParts::Decoration(bar.gameObject(), {0.05f, 0.05f, 0.08f, 0.85f}, "rounded");
  auto& progression = bar.gameObject().AddComponent<LevelProgressionBar>();
  GameObject& fill = world.CreateObject("TryFill", &bar.transform());
  fill.AddComponent<RectTransform>().StretchToParent();
  auto& image = UiParts::Decoration(fill, {0.35f, 0.85f, 0.4f, 1});
  // Progress is shown by how much of the stretched picture is drawn, not by resizing it, which
  // takes the Filled type together with a fill method.
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  progression.fillImage = image;
  progression.percentText = UiParts::Label(world, bar.transform(), "0%", 34, TextAnchor::MiddleCenter);
  finish.levelProgressBar = progression;
}

// Segments are 64 long and centred on the ring radius, so the ring covers 208 to 272 from the
// gauge's centre; the marks sit inside it at 168.
constexpr float kRingRadius = 240;
constexpr float kLabelRadius = 168;

Vec2 OnArc(float degrees, float radius) {
  // Needle angles: counter-clockwise from straight up.
  const float radians = degrees * 3.14159265f / 180;
  // The minus on x sends positive angles to the left, as a counter-clockwise turn does: at radius
  // 240, 0 degrees gives (0, 240) and 90 degrees gives about (-240, 0).
  return {-std::sin(radians) * radius, std::cos(radians) * radius};
}

// The multiplier a needle angle stands on, by the sweep's thresholds.
int MultiplierAtNeedle(float degrees) {
  // Scales needle degrees to the slider's range and asks the sweep itself, so marks and colours
  // follow its thresholds: 37.5 / 90 * 180 = 75, which lies between 50 and 100.
  return MultiplierIndicator_Slider::MultiplierFor(degrees / LevelEndBuilder::kNeedleDegrees *
                                                   static_cast<float>(LevelEndBuilder::kSweepRange));
}

Color ZoneColour(int multiplier) {
  switch (multiplier) {
    case 5:
      return {0.35f, 0.85f, 0.4f, 1};
    case 4:
      return {0.98f, 0.85f, 0.25f, 1};
    case 3:
      return {0.98f, 0.58f, 0.2f, 1};
    default:
      return {0.92f, 0.3f, 0.28f, 1};
  }
}

// The arc the needle travels, drawn as short turned segments, coloured by the multiplier under each.
void BuildArc(engine::World& world, Transform& gauge) {
  constexpr float kSegmentDegrees = 4;
  // Starts half a segment in from the end, so the centres run -88, -84 ... 88: 45 segments that
  // fill the arc exactly. The width of 19 matches a 4 degree step at the outer edge (272 * 0.0698
  // is about 19), so no gaps open there and neighbours overlap further in.
  for (float angle = -LevelEndBuilder::kNeedleDegrees + kSegmentDegrees * 0.5f;
       angle < LevelEndBuilder::kNeedleDegrees; angle += kSegmentDegrees) {
    auto& segment =
        UiParts::Centred(world, "ArcSegment", gauge, {0.5f, 0.5f}, {19, 64}, OnArc(angle, kRingRadius));
    // Turned by the angle it is placed at, so its long side points away from the centre.
    segment.transform().SetLocalEulerAngles({0, 0, angle});
    UiParts::Decoration(segment.gameObject(), ZoneColour(MultiplierAtNeedle(angle)));
  }
}

// The mark takes its text and colour from its own angle, so both follow a changed threshold; the
// angles listed in BuildGauge do not, and have to be moved to the new zone middles by hand.
void ZoneLabel(engine::World& world, Transform& gauge, float angle) {
  auto& rect = UiParts::Centred(world, "Mark", gauge, {0.5f, 0.5f}, {110, 64}, OnArc(angle, kLabelRadius));
  const int multiplier = MultiplierAtNeedle(angle);
  UiParts::Label(world, rect.transform(), "x" + std::to_string(multiplier), 44, TextAnchor::MiddleCenter,
                 ZoneColour(multiplier));
}

// The gauge: the arc of the needle's travel, coloured and marked x2 ... x5 by multiplier; the needle turns
// with the sweep's slider.
MultiplierIndicator_Slider& BuildGauge(engine::World& world, Transform& card,
                                       RewardedMultiplierIndicator& holder) {
  auto& gauge = UiParts::Centred(world, "Gauge", card, {0.5f, 0.47f}, {0, 0});
  BuildArc(world, gauge.transform());
  // Zone middles, in needle degrees: the thresholds |value| 50, 100, 140 of the ±180 range.
  for (float angle : {0.0f, 37.5f, -37.5f, 60.0f, -60.0f, 80.0f, -80.0f})
    ZoneLabel(world, gauge.transform(), angle);

  // The pin is the turning point: it has no size and shares the gauge's centre. The bar's pivot is
  // the middle of its foot, so turning the pin swings the bar round that foot. At 250 long, its
  // tip ends within the ring.
  auto& pin = UiParts::Element(world, "Needle", gauge.transform(), {0.5f, 0.5f}, {0, 0});
  auto& needle = world.CreateObject("NeedleBar", &pin.transform()).AddComponent<RectTransform>();
  needle.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  needle.SetPivot({0.5f, 0});
  needle.SetSizeDelta({14, 250});
  needle.SetAnchoredPosition({0, 0});
  // A plain bar: shape sprites are drawn upright, and the needle turns.
  UiParts::Decoration(needle.gameObject(), Color::White());
  auto& hub = UiParts::Centred(world, "NeedleHub", gauge.transform(), {0.5f, 0.5f}, {56, 56});
  UiParts::Decoration(hub.gameObject(), Color::White(), "circle");

  // The value that sweeps: a slider nothing draws or presses.
  auto& slider = world.CreateObject("Sweep", &holder.transform()).AddComponent<engine::Slider>();
  slider.SetMinValue(-static_cast<float>(LevelEndBuilder::kSweepRange));
  slider.SetMaxValue(static_cast<float>(LevelEndBuilder::kSweepRange));
  slider.SetValue(0);
  auto& sweep = holder.gameObject().AddComponent<MultiplierIndicator_Slider>();
  sweep._angleSlider = slider;
  // Has to equal the slider's maximum, or the needle would not turn back at the ends of the drawn
  // arc.
  sweep._maxAngle = LevelEndBuilder::kSweepRange;
  sweep._angleStep = 1;
  holder.indicatorSlider = sweep;
  auto& arc = holder.gameObject().AddComponent<DirectionalIndicator_Arc>();
  arc.rollBar = slider;
  arc.pinContainer = pin.transform();
  // A slider value of 180 stands for 90 degrees of needle, the ratio MultiplierAtNeedle reverses;
  // changing one without the other would put the needle over the wrong colour.
  arc.step = LevelEndBuilder::kNeedleDegrees;
  return sweep;
}

engine::Button& TextButton(engine::World& world, Transform& parent, const std::string& name, Vec2 anchor,
                           Vec2 size, const std::string& text, const char* key, int fontSize, Color color,
                           const std::string& sprite) {
  auto& rect = UiParts::Centred(world, name, parent, anchor, size);
  UiParts::Panel(rect.gameObject(), color, sprite);
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  Quorvel::Tessel::LocalizedText::Bind(
      UiParts::Label(world, rect.transform(), text, fontSize, TextAnchor::MiddleCenter), key);
  return button;
}

// One part of the finish screen: the reference screen's size, holding things from `usedBottom` to
// `usedTop` (canvas units from its bottom).
Transform& Part(engine::World& world, Transform& panel, const std::string& name, FitToScreen::Column column,
                float usedBottom, float usedTop) {
  GameObject& part = world.CreateObject(name, &panel);
  part.AddComponent<RectTransform>().SetSizeDelta(kReferenceSize);
  auto& fit = part.AddComponent<FitToScreen>();
  fit.size = kReferenceSize;
  fit.column = column;
  fit.usedBottom = usedBottom;
  fit.usedTop = usedTop;
  fit.bottomMargin = FitToScreen::kBannerStrip;
  return part.transform();
}

// Fills the offer panel's references and also the sweep and button entries of `screen`; Build adds
// the other two entries.
RewardMultiplierPanel& BuildMultiplier(engine::World& world, Transform& panel, LevelEndScreen& screen) {
  auto& card = UiParts::Centred(world, "RewardMultiplier", panel, {0.5f, 0.307f}, {960, 660});
  UiParts::Decoration(card.gameObject(), kCard, "rounded");
  auto& offer = card.gameObject().AddComponent<RewardMultiplierPanel>();
  offer.showNoThanksDelay = LevelEndBuilder::kShowNoThanksDelay;

  GameObject& indicator = world.CreateObject("Indicator", &card.transform());
  indicator.AddComponent<RectTransform>().StretchToParent();
  auto& holder = indicator.AddComponent<RewardedMultiplierIndicator>();
  // The indicator stretches over the card, so the gauge's anchor of 0.47 is a share of the card's
  // height.
  screen.sweep = BuildGauge(world, indicator.transform(), holder);
  offer.multiplierIndicator = holder;

  auto& coins = UiParts::Centred(world, "ExtraCoins", card.transform(), {0.5f, 0.3f}, {500, 100});
  offer.coinsText = UiParts::Label(world, coins.transform(), "+0", 84, TextAnchor::MiddleCenter, kGold);
  offer.coinsMoveFrom = coins.transform();

  engine::Button& reward =
      TextButton(world, card.transform(), "GetRewardButton", {0.5f, 0.12f}, {620, 130}, "GET REWARD",
                 "finish_get_reward", 62, {0.3f, 0.75f, 0.35f, 1}, "rounded");
  offer.getRewardButton = reward;
  offer.getRewardButtonCanvas = reward.gameObject().AddComponent<engine::CanvasGroup>();
  screen.rewardButton = reward;

  // Parented to the offer part and not to the card, because it sits below the card: its top is at
  // 0.107 * 1920 + 45 = 250, the card's bottom at 0.307 * 1920 - 330 = 259.
  engine::Button& decline = TextButton(world, panel, "NoThanksButton", {0.5f, 0.107f}, {420, 90},
                                       "No, thanks", "finish_no_thanks", 46, {1, 1, 1, 0.12f}, "rounded");
  offer.noThanksButton = decline;
  screen.noThanksButton = decline;
  return offer;
}

}  // namespace

LevelEndScreen LevelEndBuilder::Build(engine::World& world, engine::Transform& canvas) {
  LevelEndScreen screen;
  GameObject& panel = world.CreateObject("FinishPanel", &canvas);
  panel.AddComponent<RectTransform>().StretchToParent();
  // Dims the level and takes every press that misses the panel's buttons.
  UiParts::Panel(panel, {0, 0, 0, 0.62f});
  auto& finish = panel.AddComponent<FinishPanel>();
  panel.AddComponent<FinishStarsOnShow>().panel = finish;
  // Two parts laid out for the tall reference screen: the outcome above, the reward offer below. A wide
  // screen shows them side by side (FitToScreen).
  Transform& summary = Part(world, panel.transform(), "FinishSummary", FitToScreen::Column::Left, 930, 1750);
  // Each range has to enclose what the helpers place. In the summary, the bar's foot is 960 - 22 =
  // 938 and the banners' top 1632 + 100 = 1732, within 930 to 1750. In the offer, the decline
  // button's foot is 205 - 45 = 160 and the card's top 589 + 330 = 919, within 150 to 930. Moving
  // a part past these limits means changing them too.
  Transform& offer = Part(world, panel.transform(), "FinishOffer", FitToScreen::Column::Right, 150, 930);
  finish.winBanner =
      Banner(world, summary, "WinBanner", "LEVEL COMPLETE", "finish_win", {0.98f, 0.62f, 0.12f, 1});
  finish.loseBanner =
      Banner(world, summary, "LoseBanner", "LEVEL FAILED", "finish_lose", {0.86f, 0.24f, 0.22f, 1});
  BuildStars(world, summary, finish);
  BuildCounts(world, summary, finish);
  finish.rewardMultiplierPanel = BuildMultiplier(world, offer, screen);
  screen.finishPanel = finish;
  screen.multiplierPanel = finish.rewardMultiplierPanel;
  return screen;
}

}  // namespace game
