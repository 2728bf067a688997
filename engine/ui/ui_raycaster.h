// The UI's draw order and pointer hit-test over the graphics of a set of canvases.
//
// Draw order: canvases by sort order (ties in creation order), then depth first through each canvas's
// tree: a parent before its children, siblings in child order. Later items draw on top, so the topmost
// element under a point is the last one in that order. Inactive objects and disabled graphics are left
// out; each item carries the combined canvas-group state above it.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;
class Transform;
class UiRegistry;

struct UiDrawItem {
  Graphic* graphic;
  Canvas* canvas;
  CanvasGroupState group;
  /// Whether the graphic has a rectangle (a RectTransform, or it sits on the canvas object itself);
  /// without one it is neither drawn nor hit.
  bool hasRect;
  /// The rectangle in the graphic's local space (its transform maps it to the screen).
  UiRect localRect;
};

class UiRaycaster {
 public:
  struct Hit {
    /// The topmost graphic that takes presses under the point (null: the point is not over UI).
    Graphic* topmost = nullptr;
    /// The control a press there operates, or null.
    Selectable* target = nullptr;
  };

  /// Rebuilds the draw list from the root canvases among `canvases`, finding each object's UI parts in
  /// `registry`.
  void Collect(std::vector<Canvas*> canvases, const UiRegistry& registry);
  const std::vector<UiDrawItem>& items() const { return items_; }

  /// Walks down from the top: graphics that are not raycast targets or sit under a group that does not
  /// block raycasts are passed by; a graphic of a control that is not interactable is passed by too (the
  /// press goes to what lies below); the first graphic of an interactable control gives the target; a
  /// plain graphic (no control above it) stops the walk with no target, so a panel blocks what is behind.
  Hit Raycast(Vec2 screenPoint) const;

 private:
  void CollectTree(const Transform& node, Canvas& canvas, CanvasGroupState group, UiRect parentRect);

  const UiRegistry* registry_ = nullptr;
  std::vector<UiDrawItem> items_;
};

}  // namespace engine
