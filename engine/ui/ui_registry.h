// The UI parts of each object (its RectTransform, live graphics and live canvas groups), kept up to date
// by those components themselves, so the draw list is collected by one lookup per object instead of a
// search through every component.
//   RectTransform: from Awake to OnDestroy.   Graphic, CanvasGroup: while enabled on an active object.
// Several graphics on one object draw in the order they were enabled.
#pragma once

#include <unordered_map>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

class UiRegistry {
 public:
  struct Parts {
    RectTransform* rect = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
  };

  void Add(RectTransform& rect);
  void Remove(RectTransform& rect);
  void Add(Graphic& graphic);
  void Remove(Graphic& graphic);
  void Add(CanvasGroup& group);
  void Remove(CanvasGroup& group);

  /// Null when the object has no registered part.
  const Parts* Find(const GameObject& object) const;

 private:
  Parts& At(const GameObject& object) { return parts_[&object]; }
  void DropIfEmpty(const GameObject& object);

  std::unordered_map<const GameObject*, Parts> parts_;
};

}  // namespace engine
