#include "game/enemies/rotation_writer.h"

#include <cstring>

namespace game {
namespace {
// Bit for bit: a value with a zero of the other sign is another value.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void RotationWriter::Write(engine::Transform& transform, engine::Quat rotation) {
  // Anything else may have turned the part since: the skip holds only while the transform keeps ours.
  if (SameBits(rotation, asked_) && Holds(transform)) return;
  transform.SetLocalRotation(rotation);
  asked_ = rotation;
  stored_ = transform.localRotation();
  written_ = true;
  keyed_ = false;
}

bool RotationWriter::SameKey(float key) const {
  return SameBits(key, key_);
}

bool RotationWriter::Holds(const engine::Transform& transform) const {
  return written_ && SameBits(transform.localRotation(), stored_);
}

}  // namespace game
