/*
 * Builds a full-canvas root with four coloured bands along its borders, and gives the flash
 * component both the health it follows and the images it drives.
 */
#include "game/scenes/hit_flash_rig.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/creature/health.h"
#include "game/ui/hud/hit_flash.h"

namespace game {

using engine::Vec2;

HitFlash& HitFlashRig::Build(engine::World& world, engine::Transform& canvas, Health& health) {
  engine::GameObject& root = world.CreateObject("HitFlash", &canvas);
  root.AddComponent<engine::RectTransform>().StretchToParent();
  auto& flash = root.AddComponent<HitFlash>();
  flash.health = health;
  struct Edge {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, size;
  };
  // Anchors stretch each band along its border, where a size of 0 adds nothing to the parent's
  // length, and the other axis is kEdgeDepth thick. The pivot lies on the border itself, so the
  // thickness grows inwards: Top has pivot y 1 and extends down from the upper edge.
  const Edge edges[] = {
      {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kEdgeDepth}},
      {"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kEdgeDepth}},
      {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kEdgeDepth, 0}},
      {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kEdgeDepth, 0}},
  };
  for (const Edge& edge : edges) {
    engine::GameObject& band = world.CreateObject(std::string("HitEdge") + edge.name, &root.transform());
    auto& rect = band.AddComponent<engine::RectTransform>();
    rect.SetAnchors(edge.anchorMin, edge.anchorMax);
    rect.SetPivot(edge.pivot);
    rect.SetSizeDelta(edge.size);
    auto& image = band.AddComponent<engine::Image>();
    // Zero alpha keeps the bands invisible until the flash raises it.
    image.SetColor({0.9f, 0.05f, 0.05f, 0});
    // The flash never takes a press meant for the joystick.
    image.SetRaycastTarget(false);
    flash.edges.emplace_back(image);
  }
  return flash;
}

}  // namespace game
