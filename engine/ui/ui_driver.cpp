/*
 * Finds UI objects by name and queues pointer input at their centres, leaving it to the input
 * stage to decide what is hit.
 */
#include "engine/ui/ui_driver.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

GameObject* FindIn(const Transform& node, std::string_view name, bool includeInactive) {
  GameObject& object = node.gameObject();
  // An inactive object ends the search of its whole branch, as nothing below it can be active in
  // the hierarchy.
  if (!includeInactive && !object.activeInHierarchy()) return nullptr;
  // A parent wins over its descendants. Find<T> looks no further than this first match, so it
  // gives null if that object lacks the component.
  if (object.name() == name) return &object;
  for (const Transform* child : node.children()) {
    if (GameObject* found = FindIn(*child, name, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* UiDriver::FindObject(std::string_view name, bool includeInactive) const {
  for (Canvas* canvas : world_.System<EventSystem>().canvases()) {
    if (GameObject* found = FindIn(canvas->transform(), name, includeInactive)) return found;
  }
  return nullptr;
}

Vec2 UiDriver::ScreenCentre(const Component& element) {
  if (const RectTransform* rect = element.GetComponent<RectTransform>()) return rect->ScreenRect().center();
  return Vec2(element.transform().position());
}

void UiDriver::Tap(const Component& element, int pointerId) {
  // The centre is measured once, so press and release land on the same point.
  Vec2 centre = ScreenCentre(element);
  world_.input().QueuePointerDown(centre, pointerId);
  world_.input().QueuePointerUp(centre, pointerId);
}

void UiDriver::Press(const Component& element, int pointerId) {
  world_.input().QueuePointerDown(ScreenCentre(element), pointerId);
}

}  // namespace engine
