/*
 * Combines the canvas groups on an element and its ancestors into one state. Resolve gathers the
 * enabled groups on the way up, then passes a state down through each group's Apply; nothing is
 * cached, so a changed setting shows at the next call.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::OnEnable() {
  world().System<EventSystem>().registry().Add(*this);
}

void CanvasGroup::OnDisable() {
  if (EventSystem* events = world().FindSystem<EventSystem>()) events->registry().Remove(*this);
}

CanvasGroupState CanvasGroup::Apply(CanvasGroupState above) const {
  if (ignoreParentGroups_) above = CanvasGroupState{};
  return {above.alpha * alpha_, above.interactable && interactable_, above.blocksRaycasts && blocksRaycasts_};
}

CanvasGroupState CanvasGroup::Resolve(const Transform& element) {
  // Collect the groups from the element up to the first that ignores its parents, then fold top-down.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &element; t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      groups.push_back(group);
      // Only a flag, so the other groups on this same object are still collected before the climb
      // ends.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
  CanvasGroupState state;
  // Reversed to start from the outermost object: alpha 0.5 above 0.4 gives 0.2.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    state = (*it)->Apply(state);
  return state;
}

}  // namespace engine
