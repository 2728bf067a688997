// RBActivator: a grabbed vehicle's body falls and tumbles under physics (switched on first if its template
// keeps it off); grabbing its weapon part switches that part's box collider off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class TentacleTarget;

class RBActivator : public engine::Component {
 public:
  engine::Ref<TentacleTarget> tentacleTarget;
  engine::Ref<engine::Rigidbody> physicsBody;
  engine::Ref<TentacleTarget> weaponTentacleTarget;
  engine::Ref<engine::BoxCollider> boxCollider;

 protected:
  void Start() override;
};

}  // namespace game
