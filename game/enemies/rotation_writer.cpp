#include "game/enemies/rotation_writer.h"

#include <cstring>

namespace game {
namespace {
// Bit for bit: a rotation with a zero of the other sign is another value to store.
bool SameBits(const engine::Quat& a, const engine::Quat& b) {
  return std::memcmp(&a, &b, sizeof(engine::Quat)) == 0;
}
}  // namespace

void RotationWriter::Write(engine::Transform& transform, engine::Quat rotation) {
  // Anything else may have turned the part since: the skip holds only while the transform keeps ours.
  if (written_ && SameBits(rotation, asked_) && SameBits(transform.localRotation(), stored_)) return;
  transform.SetLocalRotation(rotation);
  asked_ = rotation;
  stored_ = transform.localRotation();
  written_ = true;
}

}  // namespace game
