// Skin: one look of the creature (its own head, eyes, body mesh and tentacles), on the root object of that
// look. The other parts of the creature reach the pieces they animate through the current skin:
// movement turns the head and the tentacle ring, the eyes follow the move direction, the tentacles
// manager drives the tentacle list, upgrades scale the head, and every hit flashes the body (Blink).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/material.h"
#include "game/shared/skin_type.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class Tentacle;

class Skin : public engine::Component {
 public:
  SkinType skinType = SkinType::Default;
  engine::Ref<engine::Transform> headTransform;
  engine::Ref<engine::Transform> tentaclesTransform;
  std::vector<engine::Ref<engine::Transform>> eyes;
  engine::Ref<engine::SkinnedMeshRenderer> renderer;
  /// Shown on the body for the blink after a hit.
  engine::Material blinkMaterial;
  /// In the order count upgrades activate them.
  std::vector<engine::Ref<Tentacle>> tentacles;

  SkinType Type() const { return skinType; }
  /// Null when the look has none.
  engine::Transform* HeadTransform() const { return headTransform.get(); }
  engine::Transform* TentaclesTransform() const { return tentaclesTransform.get(); }
  const std::vector<engine::Ref<engine::Transform>>& Eyes() const { return eyes; }
  const std::vector<engine::Ref<Tentacle>>& Tentacles() const { return tentacles; }
  bool IsBlinking() const { return isBlink; }

  /// Shows blinkMaterial on the body for 0.1 s of game time; a blink already showing is not extended.
  void Blink();

 private:
  void EndBlink();

  bool isBlink = false;
  engine::Material startMaterial;
};

}  // namespace game
