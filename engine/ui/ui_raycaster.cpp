/*
 * Finds what lies under a screen point in two steps. Collect flattens the canvas trees into a
 * list, parents before children and lower canvases first; Raycast walks it backwards so that the
 * last entry is tried first. Rectangles and group states are those of the last Collect, while each
 * graphic's transform is read at the time of the query.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_registry.h"

namespace engine {

void UiRaycaster::Collect(std::vector<Canvas*> canvases, const UiRegistry& registry) {
  items_.clear();
  registry_ = &registry;
  // Nested canvases are dropped as starting points because the walk from their root canvas reaches
  // them.
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->sequence() < b->sequence();
  });
  for (Canvas* canvas : canvases)
    CollectTree(canvas->transform(), *canvas, CanvasGroupState{}, UiRect{});
  registry_ = nullptr;
}

void UiRaycaster::CollectTree(const Transform& node, Canvas& canvas, CanvasGroupState group,
                              UiRect parentRect) {
  const GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return;
  const UiRegistry::Parts* parts = registry_->Find(object);
  const RectTransform* rect = parts ? parts->rect : nullptr;
  // The same rule as RectTransform::parentRect(), worked out once on the way down.
  bool isCanvas = &node == &canvas.transform();
  // Stays empty for a node that is neither the canvas nor has a RectTransform, so children below
  // it get their size from sizeDelta alone.
  UiRect own;
  if (isCanvas)
    own = canvas.rect();
  else if (rect)
    own = rect->RectIn(parentRect);
  if (parts) {
    for (const CanvasGroup* canvasGroup : parts->groups)
      group = canvasGroup->Apply(group);
    for (Graphic* graphic : parts->graphics)
      items_.push_back({graphic, &canvas, group, isCanvas || rect, own});
  }
  for (const Transform* child : node.children())
    CollectTree(*child, canvas, group, own);
}

UiRaycaster::Hit UiRaycaster::Raycast(Vec2 screenPoint) const {
  Hit hit;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Graphic& graphic = *it->graphic;
    if (!it->group.blocksRaycasts || !graphic.raycastTarget() || !it->hasRect) continue;
    if (!it->localRect.Contains(RectTransform::ScreenToLocal(graphic.transform(), screenPoint))) continue;
    // Keeps the first graphic hit even when the target is found further down.
    if (!hit.topmost) hit.topmost = &graphic;
    Selectable* control = graphic.gameObject().GetComponentInParent<Selectable>();
    // A graphic that belongs to no control ends the search and covers what is beneath it. A
    // control that is not interactable does not: the loop goes on to the graphics below.
    if (!control) return hit;
    if (control->IsInteractable()) {
      hit.target = control;
      return hit;
    }
  }
  return hit;
}

}  // namespace engine
