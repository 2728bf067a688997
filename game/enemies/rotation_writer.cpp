#include "game/enemies/rotation_writer.h"

namespace game {

using engine::math::SameBits;

bool RotationWriter::SameKey(float key) const {
  return SameBits(key, key_);
}

// Anything else may have turned the limb since: the skip holds only while the transform keeps ours.
bool RotationWriter::Holds(const engine::Transform& transform) const {
  return SameBits(transform.localRotation(), stored_);
}

void RotationWriter::Stored(const engine::Transform& transform, float key) {
  stored_ = transform.localRotation();
  key_ = key;
  keyed_ = true;
}

}  // namespace game
