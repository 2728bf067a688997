/*
 * Maps each object to the UI parts registered for it. Add creates the entry on first use, and
 * Remove drops it once its last part is gone. Only raw pointers are held, so a component must be
 * removed before it is destroyed.
 */
#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  // A repeated Add changes nothing, so the component keeps its earlier place in the list.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

void UiRegistry::Add(RectTransform& rect) {
  At(rect.gameObject()).rect = &rect;
}
void UiRegistry::Add(Graphic& graphic) {
  AddOnce(At(graphic.gameObject()).graphics, graphic);
}
void UiRegistry::Add(CanvasGroup& group) {
  AddOnce(At(group.gameObject()).groups, group);
}

void UiRegistry::Remove(RectTransform& rect) {
  auto it = parts_.find(&rect.gameObject());
  // Add may since have stored another RectTransform for this object; removing the old one must not
  // clear the newer pointer.
  if (it == parts_.end() || it->second.rect != &rect) return;
  it->second.rect = nullptr;
  DropIfEmpty(rect.gameObject());
}

void UiRegistry::Remove(Graphic& graphic) {
  auto it = parts_.find(&graphic.gameObject());
  if (it == parts_.end()) return;
  std::erase(it->second.graphics, &graphic);
  DropIfEmpty(graphic.gameObject());
}

void UiRegistry::Remove(CanvasGroup& group) {
  auto it = parts_.find(&group.gameObject());
  if (it == parts_.end()) return;
  std::erase(it->second.groups, &group);
  DropIfEmpty(group.gameObject());
}

// Erasing the bare entry is what makes Find return null for an object without parts.
void UiRegistry::DropIfEmpty(const GameObject& object) {
  auto it = parts_.find(&object);
  if (it != parts_.end() && !it->second.rect && it->second.graphics.empty() && it->second.groups.empty()) {
    parts_.erase(it);
  }
}

const UiRegistry::Parts* UiRegistry::Find(const GameObject& object) const {
  auto it = parts_.find(&object);
  return it == parts_.end() ? nullptr : &it->second;
}

}  // namespace engine
