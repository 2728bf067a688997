/*
 * Packs a target's components into a function that the template applies to a new instance's root,
 * then spawns copies and hands back their target component.
 */
#include "game/scenes/grabbable_target_template.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/creature/tentacle_target.h"

namespace game {

engine::Template GrabbableTargetTemplate::Make(const Settings& settings) {
  // Settings are copied into the function, since Make() passes a temporary that dies before any
  // instance exists.
  return engine::Template(settings.name, [settings](engine::GameObject& root) {
    root.AddComponent<TentacleTarget>().countAsHuman = settings.countAsHuman;
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    root.AddComponent<engine::SphereCollider>().SetRadius(settings.radius);
    // The default radius of 0.5 gives (1, 1.5, 1), so the drawn shape is stretched upwards
    // compared with the round collider.
    root.AddComponent<engine::MeshRenderer>(
        engine::PrimitiveShape::Capsule,
        engine::Vec3(settings.radius * 2, settings.radius * 3, settings.radius * 2),
        engine::Material{settings.name, {0.9f, 0.8f, 0.6f, 1}, false});
  });
}

TentacleTarget& GrabbableTargetTemplate::Spawn(const engine::Template& source, engine::Vec3 position) {
  engine::GameObject& object = source.Instantiate(position, engine::math::Identity());
  // The result is dereferenced unchecked, so the source must put a TentacleTarget on its root, as
  // Make does.
  return *object.GetComponent<TentacleTarget>();
}

}  // namespace game
