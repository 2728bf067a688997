/*
 * Folds a world into one hash by walking its components in the world's order, so a different order
 * gives a different digest.
 */
#include "engine/replay/world_digest.h"

#include <typeinfo>

#include "engine/core/world.h"
#include "engine/replay/fnv_hash.h"

namespace engine {

std::string WorldDigest::Of(const World& world) {
  FnvHash fnv;
  fnv.Value(world.time().frameCount());
  fnv.Value(world.time().time());
  fnv.Text(world.activeScene().name());
  const GameObject* last = nullptr;
  for (const Component* component : world.FindObjectsOfType<Component>()) {
    const GameObject& object = component->gameObject();
    // Name and transform are hashed when the object changes from the previous component's, not
    // once per component.
    if (&object != last) {
      last = &object;
      fnv.Text(object.name());
      const Transform& t = object.transform();
      const Vec3 position = t.position();
      const Quat rotation = t.rotation();
      const Vec3 scale = t.localScale();
      // Hashing the floats one by one keeps any padding in the math types out.
      for (float v : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w,
                      scale.x, scale.y, scale.z})
        fnv.Value(v);
    }
    // The standard leaves this text to the compiler, so digests compare only between builds that
    // name types alike.
    fnv.Text(typeid(*component).name());
    fnv.Value(component->enabled());
  }
  return fnv.Hex();
}

}  // namespace engine
