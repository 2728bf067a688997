/*
 * Presents the mediation's active full-screen advert and its banner, and turns pointer events into
 * mediation calls. No advert state is kept here: drawing and input both look the advert up afresh
 * and derive its progress from the real-time clock. They also share the same rectangles and the
 * same test for an open close button, so a hit matches what is on screen as long as the size given
 * to Draw equals the input's screen size. The banner is painted before the full-screen advert,
 * which therefore dims it.
 */
#include "render/ad_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/services/ad_mediation.h"
#include "render/ui_fonts.h"

namespace render {
namespace {

using engine::Vec2;

// Null covers two cases, a world without the mediation system and a mediation with no advert up,
// and callers treat them alike.
const engine::ActiveFullScreenAd* ActiveAd(const engine::World& world) {
  const engine::AdMediation* mediation = world.FindSystem<engine::AdMediation>();
  return mediation ? mediation->activeFullScreenAd() : nullptr;
}

// Must be the clock that shownAtRealTime and endsAtRealTime() are measured on, since both are
// compared with it.
double Now(const engine::World& world) {
  return world.time().realtimeSinceStartup();
}

// 0 when shown, 1 once it has played for its playSeconds.
float Played(const engine::World& world, const engine::ActiveFullScreenAd& ad) {
  // A length of zero or less counts as played in full, which also keeps the division below away
  // from zero.
  if (ad.playSeconds <= 0) return 1;
  // An advert of 5 seconds shown at 10 gives (12 - 10) / 5 = 0.4 at time 12; the clamp holds it at
  // 1 from 15 onwards.
  return static_cast<float>(std::clamp((Now(world) - ad.shownAtRealTime) / ad.playSeconds, 0.0, 1.0));
}

// A rewarded video can be closed at any moment, while other formats wait until Played reaches 1.
// Release uses this to accept the tap and Draw to colour the button and pick its caption, so the
// two agree.
bool CloseOpen(const engine::World& world, const engine::ActiveFullScreenAd& ad) {
  return ad.ad.format == engine::AdFormat::Rewarded || Played(world, ad) >= 1;
}

ImVec2 Im(Vec2 v) {
  return ImVec2(v.x, v.y);
}

// Measures the text without wrapping (wrap width 0, practically unlimited line width) and steps
// back half the extent on both axes: text 100 pixels wide centred on x = 540 starts at 490.
void Centred(ImDrawList& list, const UiFonts& fonts, float size, bool bold, Vec2 centre, ImU32 colour,
             const std::string& text) {
  ImFont* font = fonts.Pick(size, bold);
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour,
               text.c_str());
}

}  // namespace

// The card takes 86% of the window's width and is 1.5 times as tall as wide, unless that passes
// 70% of the window's height. A 1080 x 1920 window gives 928.8 x 1344 (the height limit wins over
// 1393.2), and 1920 x 1080 gives 1651.2 x 756.
AdOverlay::Rect AdOverlay::Card(Vec2 windowSize) {
  const float width = windowSize.x * 0.86f;
  const float height = std::min(windowSize.y * 0.7f, width * 1.5f);
  const Vec2 centre = windowSize * 0.5f;
  return {centre - Vec2(width, height) * 0.5f, centre + Vec2(width, height) * 0.5f};
}

// Half the card's width and 6.5% of the window's height, with floors of 120 and 44 pixels to keep
// it easy to hit. Its lower edge sits 3% of the window's height above the card's: 57.6 pixels at a
// height of 1920.
AdOverlay::Rect AdOverlay::CloseButton(Vec2 windowSize) {
  const Rect card = Card(windowSize);
  const Vec2 size(std::max(120.0f, (card.max.x - card.min.x) * 0.5f), std::max(44.0f, windowSize.y * 0.065f));
  const Vec2 centre((card.min.x + card.max.x) * 0.5f, card.max.y - size.y * 0.5f - windowSize.y * 0.03f);
  return {centre - size * 0.5f, centre + size * 0.5f};
}

float AdOverlay::BannerHeight(Vec2 windowSize) const {
  const Vec2 reference = options_.referenceResolution;
  if (reference.x <= 0 || reference.y <= 0) return 0;
  // The geometric mean of the two axis scales: a window twice the reference width at the same
  // height scales by sqrt(2 * 1), about 1.41, so a height of 150 becomes about 212.
  const float scale = std::sqrt((windowSize.x / reference.x) * (windowSize.y / reference.y));
  return options_.bannerHeight * scale;
}

bool AdOverlay::Covers(const engine::World& world) const {
  return ActiveAd(world) != nullptr;
}

// Takes every release while an advert is up, wherever it lands, so the game below does not react
// to it; only one on the open close button reaches the mediation.
bool AdOverlay::Release(engine::World& world, Vec2 windowPoint) {
  const engine::ActiveFullScreenAd* ad = ActiveAd(world);
  if (!ad) return false;
  const Vec2 window(static_cast<float>(world.input().screenWidth()),
                    static_cast<float>(world.input().screenHeight()));
  if (!CloseButton(window).Contains(windowPoint) || !CloseOpen(world, *ad)) return true;
  // The system surely exists at this point, because ActiveAd found the advert through it.
  engine::AdMediation& mediation = world.System<engine::AdMediation>();
  // A rewarded video pays only when it has played to its end; before that the close forfeits it.
  const bool paid = ad->ad.format == engine::AdFormat::Rewarded && Played(world, *ad) >= 1;
  // An interstitial goes to CloseActiveAd even when it has run in full, since `paid` requires the
  // rewarded format.
  paid ? mediation.WatchActiveAd() : mediation.CloseActiveAd();
  return true;
}

bool AdOverlay::PressBanner(engine::World& world, Vec2 windowPoint) {
  if (options_.bannerAdUnit.empty()) return false;
  engine::AdMediation* mediation = world.FindSystem<engine::AdMediation>();
  const engine::BannerView* banner = mediation ? mediation->banner(options_.bannerAdUnit) : nullptr;
  // The same three conditions under which Draw paints the strip, so a banner that is not visible
  // takes no press.
  if (!banner || !banner->shown || banner->state != engine::AdUnitState::Ready) return false;
  const Vec2 window(static_cast<float>(world.input().screenWidth()),
                    static_cast<float>(world.input().screenHeight()));
  // Rows grow downwards and the strip spans the full width, so y alone decides: with the default
  // options a 1080 x 1920 window has the strip from row 1770 down.
  if (windowPoint.y < window.y - BannerHeight(window)) return false;
  mediation->ClickBanner(options_.bannerAdUnit);
  return true;
}

// The draw list paints in call order, so each backdrop has to be added before the text that lies
// on it.
void AdOverlay::Draw(engine::World& world, ImDrawList& list, const UiFonts& fonts, Vec2 windowSize) const {
  if (!options_.bannerAdUnit.empty()) {
    const engine::AdMediation* mediation = world.FindSystem<engine::AdMediation>();
    const engine::BannerView* banner = mediation ? mediation->banner(options_.bannerAdUnit) : nullptr;
    if (banner && banner->shown && banner->state == engine::AdUnitState::Ready) {
      const float height = BannerHeight(windowSize);
      list.AddRectFilled(ImVec2(0, windowSize.y - height), Im(windowSize), IM_COL32(38, 44, 60, 255));
      Centred(list, fonts, std::max(12.0f, height * 0.32f), false,
              Vec2(windowSize.x * 0.5f, windowSize.y - height * 0.5f), IM_COL32(220, 225, 235, 255),
              options_.advertLabel + " · " + banner->ad.networkName);
    }
  }
  const engine::ActiveFullScreenAd* ad = ActiveAd(world);
  if (!ad) return;
  const bool rewarded = ad->ad.format == engine::AdFormat::Rewarded;
  const float played = Played(world, *ad);
  list.AddRectFilled(ImVec2(0, 0), Im(windowSize), IM_COL32(0, 0, 0, 215));
  const Rect card = Card(windowSize);
  list.AddRectFilled(Im(card.min), Im(card.max), IM_COL32(30, 34, 48, 255), 18);
  const float width = card.max.x - card.min.x;
  // Sized by the card's shorter measure: on a landscape screen the card is wide but low, and text sized
  // by its width would run into the close button.
  const float text = std::max(14.0f, std::min(width, (card.max.y - card.min.y) / 1.5f) * 0.055f);
  // Middle of the card's top edge. The lines and panels below are offset from it in multiples of
  // `text`, so they spread and shrink with the card.
  const Vec2 top((card.min.x + card.max.x) * 0.5f, card.min.y);
  Centred(list, fonts, text * 0.8f, false, top + Vec2(0, text * 1.2f), IM_COL32(160, 170, 190, 255),
          options_.advertLabel + " · " + ad->ad.networkName);
  // The advert itself: a coloured panel standing in for the creative.
  const Rect art{card.min + Vec2(width * 0.08f, text * 2.4f),
                 Vec2(card.max.x - width * 0.08f, card.min.y + (card.max.y - card.min.y) * 0.62f)};
  list.AddRectFilled(Im(art.min), Im(art.max),
                     rewarded ? IM_COL32(70, 130, 200, 255) : IM_COL32(200, 110, 60, 255), 12);
  Centred(list, fonts, text * 1.4f, true, art.Centre(), IM_COL32(255, 255, 255, 255), ad->ad.creativeId);

  const Rect button = CloseButton(windowSize);
  if (rewarded) {
    const Rect bar{Vec2(art.min.x, art.max.y + text * 1.2f), Vec2(art.max.x, art.max.y + text * 1.8f)};
    list.AddRectFilled(Im(bar.min), Im(bar.max), IM_COL32(60, 64, 80, 255), 6);
    // The filled part grows from the left edge in proportion to `played`, over the full-length
    // track drawn just before.
    list.AddRectFilled(Im(bar.min), ImVec2(bar.min.x + (bar.max.x - bar.min.x) * played, bar.max.y),
                       IM_COL32(250, 190, 50, 255), 6);
    Centred(list, fonts, text * 0.75f, false, Vec2(top.x, bar.max.y + text * 1.1f),
            IM_COL32(220, 225, 235, 255), played >= 1 ? options_.rewardEarned : options_.watchToEarn);
  }
  const bool open = CloseOpen(world, *ad);
  std::string caption = options_.close;
  if (!open) {
    // Rounded up, so 2.1 seconds left reads as 3. The floor of 1 below keeps the countdown from
    // showing 0 while the button is still shut.
    const int left = static_cast<int>(std::ceil(ad->endsAtRealTime() - Now(world)));
    caption = options_.closeIn + " " + std::to_string(std::max(1, left));
  }
  list.AddRectFilled(Im(button.min), Im(button.max),
                     open ? IM_COL32(80, 190, 100, 255) : IM_COL32(70, 74, 90, 255), 10);
  Centred(list, fonts, text, true, button.Centre(), IM_COL32(255, 255, 255, 255), caption);
}

}  // namespace render
