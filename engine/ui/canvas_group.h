// CanvasGroup: one alpha and two switches shared by a UI subtree (a dimmed, unclickable buy button).
// Groups nest: alphas multiply, interactable and blocksRaycasts hold only when every group above agrees;
// a group with ignoreParentGroups starts the combination afresh. Disabled groups have no effect.
//   interactable off:   controls below ignore presses (and draw with their disabled tint)
//   blocksRaycasts off: graphics below are invisible to the pointer; presses go through to what lies under
#pragma once

#include "engine/core/component.h"

namespace engine {

class Transform;

/// The combined effect of the groups on an element and its ancestors.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  /// Clamped to [0, 1].
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  /// Folds this group into the state of the groups above it.
  CanvasGroupState Apply(CanvasGroupState above) const;
  /// The state for the element at `element`, from the enabled groups on it and its ancestors.
  static CanvasGroupState Resolve(const Transform& element);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
